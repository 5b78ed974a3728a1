// Line writer: a private buffer written with write(2).
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "stackgen.h"

Output out;
char obuf[kOutMark + kProgramMax];

void number(Push* p, int64_t x) {
  std::memcpy(p->text, "NUM ", 4);
  char* e = std::to_chars(p->text + 4, p->text + sizeof p->text, x).ptr;
  *e = '\n';
  p->len = static_cast<size_t>(e + 1 - p->text);
}

void room() {
  if (out.len > kOutMark) flush();
}

bool flush() {
  for (size_t at = 0; !out.write_error && at < out.len;) {
    ssize_t n = write(out.fd, obuf + at, out.len - at);
    if (n >= 0) {
      at += static_cast<size_t>(n);
    } else if (errno != EINTR) {
      std::fprintf(stderr, "stackgen: write error: %s\n", std::strerror(errno));
      out.write_error = true;
    }
  }
  out.len = 0;  // after a failure the lines still to come are dropped here
  return !out.write_error;
}
