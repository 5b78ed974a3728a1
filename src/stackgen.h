// stackgen: writes, for each case of points read from standard input, a
// stack-machine program that maps every listed input to its wanted result.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The current case, as read. Only the driver writes these; entries at or
// beyond the count keep what an earlier case left in them. The emitter pushes
// the lines made from v and r as they were read (vt, rt), so nothing reads
// v and r back: they stay as the case's values in their plain form.
inline constexpr int64_t kPoints = 5;  // the most points a case may have
extern int64_t N;                      // the count
extern int64_t v[kPoints];             // input values
extern int64_t r[kPoints];             // wanted results

// A push line, "NUM x" and a line feed, made once as x is read and copied
// wherever the program pushes x.
struct Push {
  char text[32];
  size_t len;
};
extern Push vt[kPoints];  // the push lines of v
extern Push rt[kPoints];  // the push lines of r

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

// The largest program, its 9n² - 4n lines and the terminator's two, all of
// the longest kind, then the rest of the whole Push::text its last push copies.
static_assert((9 * kPoints * kPoints - 4 * kPoints + 2) * kLineMax + sizeof(Push::text) <=
              kProgramMax);
static_assert(kLineMax <= sizeof(Push::text));
inline constexpr size_t kShortPush = 16;  // a push line of up to 16 bytes is short
static_assert(kShortPush <= sizeof(Push::text));

// Writes a fixed line, given with its line feed: line("SWP\n"). With
// _FORTIFY_SOURCE, g++ 12 leaves each fortified memcpy a store of its own,
// where std::copy_n lets it merge consecutive lines into wider stores: the
// binary's four-byte stores of a constant went from 572 to 198, and a mixed
// case from 700 instructions to 662. clang 14's count is 868 either way.
template <size_t n>
inline void line(const char (&text)[n]) {
  std::copy_n(text, n - 1, obuf + out.len);
  out.len += n - 1;
}

// Writes a push line made by number() or by the reader, copying w bytes of
// its text: all of it, or a single store of kShortPush bytes where every
// push line of the case fits them. On the mixed input, whose numbers are
// short, that took 0.94 to 0.95 of the time of copying whole texts.
template <size_t w = sizeof(Push::text)>
inline void push(const Push& p) {
  static_assert(w == kShortPush || w == sizeof p.text);
  std::memcpy(obuf + out.len, p.text, w);
  out.len += p.len;
}

void number(Push* p, int64_t x);  // makes the push line of x
void widen_pipe(int fd);          // grows fd's pipe, if it is one
void room();                      // makes room for a whole program
bool flush();                     // false once the output has failed

// Emitter: the interpolation program of the current case, for a count n
// other than 0 and 1 (egesz<0, w> serves a negative count), its push lines
// copied w bytes each (see push). The instances built: n of 0 and 2 to 5,
// w of kShortPush and sizeof(Push::text).
template <int64_t n, size_t w>
void egesz();
template <int64_t n, size_t w>
inline void tag(int64_t i);
template <int64_t n, size_t w>
inline void eh(int64_t i);
template <size_t w>
inline void eh_part(int64_t i, int64_t j);

// Reads cases from input and writes their programs to output, from a fresh
// state as at the start of a process. Returns the exit status.
int run(int input, int output);
