// stackgen: writes, for each case of points read from standard input, a
// stack-machine program that maps every listed input to its wanted result.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

//
// write.cpp
//

// A push line, "NUM ", the number's text and a line feed, made once as the
// number is read and copied wherever the program pushes it.
struct Push {
  char text[32];
  size_t len;
};
inline constexpr size_t kNumberAt = 4;  // the number's text follows "NUM "

// Starts the push line *p; returns where the number's text goes.
inline char* push_start(Push* p) {
  std::memcpy(p->text, "NUM ", kNumberAt);
  return p->text + kNumberAt;
}
// Ends the push line *p after a number's text of len bytes.
inline void push_end(Push* p, size_t len) {
  p->text[kNumberAt + len] = '\n';
  p->len = kNumberAt + len + 1;
}

// Line writer. Lines go to a private buffer that reaches the output when it
// fills, before every read that may wait for input, and at the end. The
// position is an index into a known array, so that the compiler sees that
// writing a line cannot move it and keeps it in a register.
struct Output {
  int fd = 1;
  size_t len = 0;            // bytes waiting in obuf
  bool write_error = false;  // a write failed: nothing more goes out
};
extern Output out;

inline constexpr size_t kLineMax = 25;         // "NUM -9223372036854775808\n"
inline constexpr size_t kOutMark = 256 << 10;  // room() writes the buffer out past this
inline constexpr size_t kProgramMax = 8192;    // room() leaves this much for a program
extern char obuf[kOutMark + kProgramMax];
static_assert(kLineMax <= sizeof(Push::text));

// Writes a fixed line, given with its line feed: line("SWP\n"). std::copy_n,
// not memcpy: under _FORTIFY_SOURCE each memcpy stays a store of its own,
// where the copies of consecutive lines merge into wider stores.
template <size_t n>
inline void line(const char (&text)[n]) {
  std::copy_n(text, n - 1, obuf + out.len);
  out.len += n - 1;
}

// Writes the push line p, copying w bytes of its text: all of it, or fewer
// where the caller knows that every push line it writes fits them, so that
// one store of constant size copies a short line. The copy goes through
// 16-byte values, not memcpy: clang keeps a memcpy whole until it makes
// machine code, and then loads the line anew at every push, where a value
// is loaded once and kept in a register across the pushes of a program.
template <size_t w = sizeof(Push::text)>
inline void push(const Push& p) {
  static_assert(w <= sizeof p.text && w % 16 == 0);
  using Chunk [[gnu::vector_size(16), gnu::aligned(1), gnu::may_alias]] = char;
  for (size_t at = 0; at < w; at += 16)
    *reinterpret_cast<Chunk*>(obuf + out.len + at) = *reinterpret_cast<const Chunk*>(p.text + at);
  out.len += p.len;
}

void number(Push* p, int64_t x);  // makes the push line of x
void widen_pipe(int fd);          // grows fd's pipe, if it is one
void room();                      // makes room for a whole program
bool flush();                     // false once the output has failed

//
// driver.cpp
//

// The current case, as read. Only the driver writes these; entries at or
// beyond the count keep what an earlier case left in them. The emitter pushes
// the lines made from v and r as they were read (vt, rt) and reads no value
// of v and r: they stay as the case's values in their plain form, which the
// fuzz target checks against its own reading of the input.
inline constexpr int64_t kPoints = 5;  // the most points a case may have
extern int64_t N;                      // the count
extern int64_t v[kPoints];             // input values
extern int64_t r[kPoints];             // wanted results
extern Push vt[kPoints];               // the push lines of v
extern Push rt[kPoints];               // the push lines of r
extern size_t longest;                 // the length of the case's longest push line

// The largest program, its 9n² - 4n lines and the terminator's two, all of
// the longest kind, then the rest of the whole Push::text its last push copies.
static_assert((9 * kPoints * kPoints - 4 * kPoints + 2) * kLineMax + sizeof(Push::text) <=
              kProgramMax);

// Reads cases from input and writes their programs to output, from a fresh
// state as at the start of a process. Returns the exit status.
int run(int input, int output);

//
// emit.cpp
//

// The writers of the current case's interpolation program, one for each
// count: kEgesz[n] for n from 2 to kPoints, kEgesz[0] for a negative count,
// whose program pushes no point's line. A single point's program is the
// driver's: kEgesz[1] is null.
using Program = void (*)();
extern const std::array<Program, kPoints + 1> kEgesz;
