// stackgen: writes, for each case of points read from standard input, a
// stack-machine program that maps every listed input to its wanted result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The current case, as read. Only the driver writes these; entries at or
// beyond the count keep what an earlier case left in them.
extern int64_t N;     // the count
extern int64_t v[5];  // input values
extern int64_t r[5];  // wanted results

// A push line, "NUM x" and a line feed, made once as x is read and copied
// wherever the program pushes x.
struct Push {
  char text[32];
  size_t len;
};
extern Push vt[5];  // the push lines of v
extern Push rt[5];  // the push lines of r

// Line writer. Lines go to a private buffer that reaches the output when it
// fills, before every read that may wait for input, and at the end. The
// position is an index into a known array, so that the compiler sees that
// writing a line cannot move it and keeps it in a register.
inline constexpr size_t kOutMark = 256 << 10;  // room() writes the buffer out past this
inline constexpr size_t kProgramMax = 8192;    // 207 lines of at most 25 bytes, and copy slack
extern char obuf[kOutMark + kProgramMax];
extern size_t olen;  // bytes in obuf

// Writes a fixed line, given with its line feed: line("SWP\n").
template <size_t n>
inline void line(const char (&text)[n]) {
  std::memcpy(obuf + olen, text, n - 1);
  olen += n - 1;
}

// Writes a push line made by number() or by the reader.
inline void push(const Push& p) {
  std::memcpy(obuf + olen, p.text, sizeof p.text);
  olen += p.len;
}

void number(Push* p, int64_t x);  // makes the push line of x
void room();                      // makes room for a whole program
bool flush();                     // false once the output has failed
void writer_start(int fd);
bool write_failed();

// Emitter: the interpolation program of the current case, for a count other
// than 0 and 1.
void egesz();
void tag(int64_t i);
void eh(int64_t i);
void eh_part(int64_t i, int64_t j);

// Reads cases from input and writes their programs to output, from a fresh
// state as at the start of a process. Returns the exit status.
int run(int input, int output);
