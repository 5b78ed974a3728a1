/*
 * Runs stackgen as a child process on given descriptors and returns its exit state with the text
 * it wrote. Input text and captured output sit in memory files, so the child cannot stall on a
 * full pipe. Output is read back only after the wait, when it is complete.
 */
#include "process.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <stdexcept>

namespace process {

int file_with(const std::string& bytes) {
  int fd = memfd_create("stackgen-test", MFD_CLOEXEC);
  if (fd < 0) throw std::runtime_error("memfd_create failed");
  for (size_t at = 0; at < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n <= 0) throw std::runtime_error("write to memfd failed");
    at += static_cast<size_t>(n);
  }
  // The child shares this offset; left at the end, its first read would find no input.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string contents(int fd) {
  std::string s;
  char buf[1 << 16];
  for (off_t at = 0;;) {
    // Reads from 0 whatever the shared offset, which the child's writes have moved.
    ssize_t n = pread(fd, buf, sizeof buf, at);
    if (n <= 0) return s;
    s.append(buf, static_cast<size_t>(n));
    at += n;
  }
}

pid_t start(const Streams& s) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  // In the child: only async-signal-safe calls until exec.
  const int fds[3] = {s.in, s.out, s.err};
  for (int target = 0; target < 3; ++target) {
    // A negative entry leaves that stream closed. dup2 drops close-on-exec on the copy but does
    // nothing when both numbers match, so that case clears the flag itself.
    if (fds[target] < 0)
      close(target);
    else if (fds[target] != target)
      dup2(fds[target], target);
    else
      fcntl(target, F_SETFD, 0);
  }
  // An ignored signal stays ignored across exec.
  signal(SIGPIPE, s.ignore_sigpipe ? SIG_IGN : SIG_DFL);
  execl(STACKGEN_BIN, "stackgen", static_cast<char*>(nullptr));
  _exit(127);
}

Exit wait(pid_t pid, int seconds) {
  Exit e;
  rusage ru{};
  timespec nap{0, 1000000};
  for (long waited = 0;; ++waited) {
    pid_t got = wait4(pid, &e.status, WNOHANG, &ru);
    if (got == pid) break;
    if (got < 0 && errno != EINTR) throw std::runtime_error("wait4 failed");
    // Rounds last about a millisecond, so a limit of 20 allows some 20000; after the kill the loop
    // goes on until the child is reaped.
    if (waited > seconds * 1000L && !e.timed_out) {
      kill(pid, SIGKILL);
      e.timed_out = true;
    }
    nanosleep(&nap, nullptr);
  }
  e.peak_rss_kb = ru.ru_maxrss;
  return e;
}

namespace {

// Runs stackgen on the given streams, then reads back what it wrote to the
// captured ones and closes them all.
Result finish(int in, int out, bool capture_out, int err, int seconds) {
  Result r;
  r.exit = wait(start({in, out, err}), seconds);
  if (capture_out) r.out = contents(out);
  r.err = contents(err);
  for (int fd : {in, out, err})
    if (fd >= 0) close(fd);
  return r;
}

}  // namespace

Result run(const std::string& input, int seconds) {
  return finish(file_with(input), file_with(""), true, file_with(""), seconds);
}

Result run_paths(const std::string& stdin_path, const std::string& stdout_path, int seconds) {
  int in = open(stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
  int out = stdout_path.empty() ? -1 : open(stdout_path.c_str(), O_WRONLY | O_CLOEXEC);
  if (in < 0 || (!stdout_path.empty() && out < 0)) throw std::runtime_error("open failed");
  return finish(in, out, false, file_with(""), seconds);
}

}  // namespace process
