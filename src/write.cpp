// Line writer: a private buffer written with write(2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "stackgen.h"

Output out;
char obuf[kOutMark + kProgramMax];

void number(Push* p, int64_t x) {
  char* text = push_start(p);
  char* end = std::to_chars(text, p->text + sizeof p->text, x).ptr;
  push_end(p, static_cast<size_t>(end - text));
}

// Into a pipe, its default 64 KiB makes the writer and the reader take turns
// every few writes; a pipe of 1 MiB lets each run on.
void widen_pipe(int fd) {
#ifdef F_SETPIPE_SZ
  constexpr int kPipe = 1 << 20;  // the default of /proc/sys/fs/pipe-max-size
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode) && fcntl(fd, F_GETPIPE_SZ) < kPipe)
    (void)fcntl(fd, F_SETPIPE_SZ, kPipe);  // best effort: on failure the size stays
#else
  (void)fd;
#endif
}

void room() {
  if (out.len > kOutMark) flush();
}

bool flush() {
  for (size_t at = 0; !out.write_error && at < out.len;) {
    ssize_t n = write(out.fd, obuf + at, out.len - at);
    if (n > 0) {
      at += static_cast<size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      // A write that takes nothing would be retried for ever: it fails as a
      // full device does.
      int error = n == 0 ? ENOSPC : errno;
      std::fprintf(stderr, "stackgen: write error: %s\n", std::strerror(error));
      out.write_error = true;
    }
  }
  out.len = 0;  // after a failure the lines still to come are dropped here
  return !out.write_error;
}
