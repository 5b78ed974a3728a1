// The case reader and driver. Standard input is a stream of signed 64-bit
// decimal numbers: a count, then that many pairs of input value and wanted
// result, case after case; a count of 0 ends the stream.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "stackgen.h"

int64_t N;
int64_t v[5];
int64_t r[5];
Push vt[5];
Push rt[5];

namespace {

// The input buffer, filled by read(2). After the data comes the sentinel at
// *end: it is no space, sign or digit, so every scan stops there, and
// p == end tells it from a NUL of the input. Then slack, so that a number's
// text is copied as one block of fixed size.
constexpr size_t kInSize = 64 << 10;
constexpr size_t kCopy = 24;
unsigned char buf[kInSize + 1 + kCopy];
const unsigned char* pos = buf;  // the next unread byte
const unsigned char* end = buf;
int fd = 0;
bool eof;     // the input is exhausted, or reading it failed
bool done;    // a read converted nothing: so does every later one
bool failed;  // reading the input failed

// Space, tab, line feed, vertical tab, form feed and carriage return.
constexpr auto kSpace = [] {
  std::array<bool, 256> s{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) s[c] = true;
  return s;
}();
bool space(unsigned char c) { return kSpace[c]; }

// Reads more input into the buffer; false at the end of the input. All output
// decided so far goes out first, so a peer waiting for it is not kept waiting.
[[gnu::noinline]] bool fill() {
  if (eof || !flush()) return false;  // once the output fails, reading stops
  ssize_t n;
  do {
    n = read(fd, buf, kInSize);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    if (n < 0) {
      std::fprintf(stderr, "stackgen: read error: %s\n", std::strerror(errno));
      failed = true;
    }
    eof = true;
    return false;
  }
  pos = buf;
  end = buf + n;
  buf[n] = 0;
  return true;
}

// At the end of the buffer, moves p to freshly read input; false if p is not
// at the end or there is no more input (p then stays at the end).
bool refilled(const unsigned char*& p) {
  if (p != end || !fill()) return false;
  p = pos;
  return true;
}

// A failed read is final: the position moves to the sentinel, where get
// finds no number and hands over to get_any, which stops at done.
bool fail() {
  done = true;
  pos = end;
  return false;
}

// Reads a number from anywhere: across refills, through any run of zeros.
[[gnu::noinline]] bool get_any(int64_t* x, Push* text) {
  if (done) return false;
  const unsigned char* p = pos;
  do {
    while (space(*p)) ++p;
  } while (refilled(p));

  bool neg = *p == '-';
  if (neg || *p == '+') {
    ++p;
    refilled(p);
  }
  bool zeros = false;
  do {
    for (; *p == '0'; ++p) zeros = true;
  } while (refilled(p));

  // Up to 19 significant digits cannot wrap; with more, m is not used.
  uint64_t m = 0;
  ptrdiff_t digits = 0;
  do {
    const unsigned char* first = p;
    for (uint64_t d; (d = *p - uint64_t{'0'}) < 10; ++p) m = m * 10 + d;
    digits += p - first;
  } while (refilled(p));
  if (!zeros && digits == 0) return fail();
  if (digits > 19 || m > uint64_t{INT64_MAX} + neg) return fail();

  pos = p;
  *x = static_cast<int64_t>(neg ? 0 - m : m);
  number(text, *x);
  return true;
}

// Reads the next number into *x and its push line into *text; false, leaving
// both as they were, from the first read that converts nothing on.
//
// Read here: a number whole in the buffer and written as %lld writes it (no
// plus, no leading zero, no minus zero, at most 19 digits, so m cannot wrap),
// whose push line is then a copy of its own text. Everything else goes to
// get_any from the start.
inline bool get(int64_t* x, Push* text) {
  const unsigned char* p = pos;
  while (space(*p)) ++p;
  const unsigned char* token = p;
  bool neg = *p == '-';
  const unsigned char* first = p + neg;
  uint64_t m = 0;
  for (p = first; *p - uint64_t{'0'} < 10; ++p) m = m * 10 + (*p - uint64_t{'0'});
  size_t digits = static_cast<size_t>(p - first);
  // Up to 18 digits always fit: the exact test is only for the rest.
  if (p == end || digits - 1 >= 18 || *first == '0') {
    if (p == end || digits - 1 >= 19 || m > uint64_t{INT64_MAX} + neg ||
        (*first == '0' && (digits > 1 || neg)))
      return get_any(x, text);
  }

  pos = p;
  uint64_t minus = 0 - uint64_t{neg};              // all ones for a minus sign,
  *x = static_cast<int64_t>((m ^ minus) - minus);  // which negates without a branch
  size_t len = static_cast<size_t>(p - token);
  std::memcpy(text->text, "NUM ", 4);
  std::memcpy(text->text + 4, token, kCopy);
  text->text[4 + len] = '\n';
  text->len = 5 + len;
  return true;
}

}  // namespace

int run(int input, int output) {
  // A fresh state, as at the start of a process.
  N = 0;
  for (int i = 0; i < 5; ++i) {
    v[i] = r[i] = 0;
    number(&vt[i], 0);
    number(&rt[i], 0);
  }
  fd = input;
  pos = end = buf;
  buf[0] = 0;
  eof = done = failed = false;
  writer_start(output);

  // A count that is not a number, 0, or beyond the tables ends the run.
  Push count;  // its text is not used
  while (get(&N, &count) && N != 0 && N <= 5) {
    // A failed read leaves the case's remaining entries as they were; the
    // case is still written, and the next count ends the run.
    for (int64_t i = 0; i < N; ++i) {
      get(&v[i], &vt[i]);
      get(&r[i], &rt[i]);
    }
    room();
    if (N == 1) {
      line("POP\n");
      push(rt[0]);
    } else {
      egesz();
    }
    line("END\n\n");
  }
  flush();
  return failed || write_failed() ? 1 : 0;
}
