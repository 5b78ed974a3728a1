// Reader: a buffer filled by read(2), and an exact signed 64-bit decimal
// parser. A number cut by the buffer's end goes on in the next fill.
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "stackgen.h"

namespace {

constexpr size_t kInSize = 64 << 10;
// One more byte for the sentinel at *end: it is no space, sign or digit, so
// every scan stops there, and p == end tells it from a NUL of the input.
unsigned char buf[kInSize + 1];
const unsigned char* pos = buf;  // the next unread byte
const unsigned char* end = buf;
int fd = 0;
bool eof;     // the input is exhausted, or its reading failed
bool done;    // a read converted nothing: so does every later one
bool failed;  // reading the input failed

bool space(unsigned c) { return c == ' ' || c - '\t' < 5; }

// Reads more input into the buffer; false at the end of the input. All output
// decided so far goes out first, so a peer waiting for it is not kept waiting.
bool fill() {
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

bool fail() {
  done = true;
  return false;
}

}  // namespace

bool get(int64_t* x) {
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

  // Up to 19 significant digits cannot wrap; a 20th is out of range.
  uint64_t m = 0;
  int digits = 0;
  do {
    for (unsigned d; (d = *p - '0') < 10; ++p) {
      if (++digits > 19) return fail();
      m = m * 10 + d;
    }
  } while (refilled(p));
  if (!zeros && digits == 0) return fail();
  if (m > uint64_t{INT64_MAX} + neg) return fail();

  pos = p;
  *x = static_cast<int64_t>(neg ? 0 - m : m);
  return true;
}

void reader_start(int in) {
  fd = in;
  pos = end = buf;
  buf[0] = 0;
  eof = done = failed = false;
}

bool read_failed() { return failed; }
