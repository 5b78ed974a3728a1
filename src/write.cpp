// Line writer: a private buffer written with write(2).
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "stackgen.h"

char out[kOutMark + kProgramMax];
size_t outn;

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
  if (outn > kOutMark) flush();
}

bool flush() {
  for (size_t at = 0; !failed && at < outn;) {
    ssize_t n = write(fd, out + at, outn - at);
    if (n >= 0) {
      at += static_cast<size_t>(n);
    } else if (errno != EINTR) {
      std::fprintf(stderr, "stackgen: write error: %s\n", std::strerror(errno));
      failed = true;
    }
  }
  outn = 0;  // after a failure the lines still to come are dropped here
  return !failed;
}

void writer_start(int to) {
  fd = to;
  failed = false;
  outn = 0;
}

bool write_failed() { return failed; }
