// Line writer: a private buffer written with write(2).
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "stackgen.h"

char obuf[kOutMark + kProgramMax];
size_t olen;

namespace {

int fd = 1;
bool failed;

}  // namespace

void number(Push* p, int64_t x) {
  std::memcpy(p->text, "NUM ", 4);
  char* e = std::to_chars(p->text + 4, p->text + sizeof p->text, x).ptr;
  *e = '\n';
  p->len = static_cast<size_t>(e + 1 - p->text);
}

void room() {
  if (olen > kOutMark) flush();
}

bool flush() {
  for (size_t at = 0; !failed && at < olen;) {
    ssize_t n = write(fd, obuf + at, olen - at);
    if (n >= 0) {
      at += static_cast<size_t>(n);
    } else if (errno != EINTR) {
      std::fprintf(stderr, "stackgen: write error: %s\n", std::strerror(errno));
      failed = true;
    }
  }
  olen = 0;  // after a failure the lines still to come are dropped here
  return !failed;
}

void writer_start(int to) {
  fd = to;
  failed = false;
  olen = 0;
}

bool write_failed() { return failed; }
