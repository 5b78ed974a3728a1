// Preloaded into stackgen by the tests, so that its system calls on standard
// input and output behave as real systems' sometimes do. STACKGEN_SHIM says
// how:
//   write-nothing  every write takes nothing and reports no error, as a device may
//   short-writes   every write takes at most 300 bytes, and every seventh
//                  fails with EINTR before it takes any
//   eintr-read     the first read fails with EINTR
//   eintr-write    the first write fails with EINTR
//   pipe-4mib      standard output reports a pipe of 4 MiB, and a request to
//                  set its size is written to standard error
// Other calls, and other descriptors, go to the system as they are.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

bool mode(const char* name) {
  const char* m = std::getenv("STACKGEN_SHIM");
  return m && std::strcmp(m, name) == 0;
}

long reads, writes;  // calls on standard input and on standard output so far

ssize_t interrupted() {
  errno = EINTR;
  return -1;
}

}  // namespace

extern "C" ssize_t read(int fd, void* buf, size_t n) {
  if (fd == 0 && reads++ == 0 && mode("eintr-read")) return interrupted();
  return syscall(SYS_read, fd, buf, n);
}

extern "C" ssize_t write(int fd, const void* buf, size_t n) {
  if (fd == 1) {
    long call = writes++;
    if (mode("write-nothing")) return 0;
    if (call == 0 && mode("eintr-write")) return interrupted();
    if (mode("short-writes")) {
      if (call % 7 == 3) return interrupted();
      n = std::min(n, static_cast<size_t>(1 + call * 37 % 300));
    }
  }
  return syscall(SYS_write, fd, buf, n);
}

extern "C" int fcntl(int fd, int cmd, ...) {
  va_list args;
  va_start(args, cmd);
  long arg = va_arg(args, long);  // an integer, a pointer or nothing: a long holds each
  va_end(args);
  if (fd == 1 && mode("pipe-4mib")) {
    if (cmd == F_GETPIPE_SZ) return 4 << 20;
    if (cmd == F_SETPIPE_SZ) {
      const char note[] = "shim: F_SETPIPE_SZ on a pipe of 4 MiB\n";
      syscall(SYS_write, 2, note, sizeof note - 1);
    }
  }
  return static_cast<int>(syscall(SYS_fcntl, fd, cmd, arg));
}
