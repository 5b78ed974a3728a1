// Preloaded into stackgen by a test: every write to standard output takes
// nothing and reports no error, as a device may; other writes go through.
#include <sys/syscall.h>
#include <unistd.h>

extern "C" ssize_t write(int fd, const void* buf, size_t n) {
  if (fd == 1) return 0;
  return syscall(SYS_write, fd, buf, n);
}
