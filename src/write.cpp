// Line writer: a private buffer written with write(2).
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "stackgen.h"

namespace {

// Large enough that a write costs little per byte, small enough to stay in
// cache; a whole program always fits after the mark.
constexpr size_t kOutSize = 256 << 10;
char buf[kOutSize + kProgramMax];
int fd = 1;
bool failed;

}  // namespace

char* outp = buf;

void number(Push* p, int64_t x) {
  std::memcpy(p->text, "NUM ", 4);
  char* e = std::to_chars(p->text + 4, p->text + sizeof p->text, x).ptr;
  *e = '\n';
  p->len = static_cast<size_t>(e + 1 - p->text);
}

void room() {
  if (outp > buf + kOutSize) flush();
}

bool flush() {
  const char* p = buf;
  while (!failed && p < outp) {
    ssize_t n = write(fd, p, static_cast<size_t>(outp - p));
    if (n >= 0) {
      p += n;
    } else if (errno != EINTR) {
      std::fprintf(stderr, "stackgen: write error: %s\n", std::strerror(errno));
      failed = true;
    }
  }
  outp = buf;  // after a failure the lines still to come are dropped here
  return !failed;
}

void writer_start(int out) {
  fd = out;
  failed = false;
  outp = buf;
}

bool write_failed() { return failed; }
