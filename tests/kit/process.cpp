#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <thread>
#include <vector>

#include "streams.h"

namespace process {

using streams::contents;
using streams::file_with;

pid_t start(const Streams& s) {
  // A stackgen built for another CPU runs under the build's emulator.
  std::vector<const char*> argv = {STACKGEN_EMULATOR STACKGEN_BIN};
  for (const std::string& arg : s.args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid != 0) return pid;
  // In the child: only async-signal-safe calls until exec.
  const int fds[3] = {s.in, s.out, s.err};
  for (int target = 0; target < 3; ++target) {
    if (fds[target] < 0)
      close(target);
    else if (fds[target] != target)
      dup2(fds[target], target);
    else
      fcntl(target, F_SETFD, 0);
  }
  signal(SIGPIPE, s.ignore_sigpipe ? SIG_IGN : SIG_DFL);
  execv(argv[0], const_cast<char* const*>(argv.data()));
  _exit(127);
}

Exit wait(pid_t pid, int seconds) {
  seconds *= STACKGEN_TIMEOUT_FACTOR;  // an emulated stackgen runs slower
  Exit e;
  timespec nap{0, 1000000};
  for (long waited = 0;; ++waited) {
    pid_t got = waitpid(pid, &e.status, WNOHANG);
    if (got == pid) break;
    if (got < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
    if (waited > seconds * 1000L && !e.timed_out) {
      kill(pid, SIGKILL);
      e.timed_out = true;
    }
    nanosleep(&nap, nullptr);
  }
  return e;
}

bool exited(const Exit& e, int code) {
  return !e.timed_out && WIFEXITED(e.status) && WEXITSTATUS(e.status) == code;
}

Result run_fds(int in, int out, bool capture_out, int seconds,
               const std::vector<std::string>& args) {
  Result r;
  int err = file_with("");
  r.exit = wait(start({.in = in, .out = out, .err = err, .args = args}), seconds);
  if (capture_out) r.out = contents(out);
  r.err = contents(err);
  for (int fd : {in, out, err})
    if (fd >= 0) close(fd);
  return r;
}

Result run(const std::string& input, int seconds, const std::vector<std::string>& args) {
  return run_fds(file_with(input), file_with(""), true, seconds, args);
}

Result run_paths(const std::string& stdin_path, const std::string& stdout_path, int seconds) {
  int in = open(stdin_path.c_str(), O_RDONLY | O_CLOEXEC);
  int out = stdout_path.empty() ? -1 : open(stdout_path.c_str(), O_WRONLY | O_CLOEXEC);
  if (in < 0 || (!stdout_path.empty() && out < 0)) throw std::runtime_error("open failed");
  return run_fds(in, out, false, seconds);
}

namespace {

// The peak resident memory of the program the process runs now. Unlike the
// peak that wait4 reports, it leaves out the forked test process's own.
long high_water_kb(pid_t pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
  long kb = 0;
  char line[256];
  while (f && std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld", &kb) == 1) break;
  if (f) std::fclose(f);
  return kb;
}

// The reading end of a pipe, or with packets of a packet socket, whose
// writing end the feeder thread feeds and then closes.
int fed(const std::function<void(int)>& feed, bool packets, std::thread* feeder) {
  signal(SIGPIPE, SIG_IGN);  // a write to a stackgen that has ended fails instead
  int in[2];
  int made =
      packets ? socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, in) : pipe2(in, O_CLOEXEC);
  if (made != 0) throw std::runtime_error("pipe failed");
  // A pipe of 1 MiB, where the system allows it, takes a large feed in far
  // fewer turns than the default 64 KiB.
  if (!packets) (void)fcntl(in[1], F_SETPIPE_SZ, 1 << 20);
  *feeder = std::thread([&feed, fd = in[1]] {
    feed(fd);
    close(fd);
  });
  return in[0];
}

}  // namespace

Exit run_piped(const std::function<void(int)>& feed,
               const std::function<void(std::string_view)>& take, int seconds, bool packets) {
  std::thread feeder;
  int in = fed(feed, packets, &feeder);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  int err = file_with("");
  pid_t pid = start({in, out[1], err});
  close(in);
  close(out[1]);

  std::vector<char> buf(1 << 20);
  long peak = 0;
  timespec begin;
  clock_gettime(CLOCK_MONOTONIC, &begin);
  for (;;) {
    pollfd p{out[0], POLLIN, 0};
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    int limit = seconds * STACKGEN_TIMEOUT_FACTOR;
    if (now.tv_sec - begin.tv_sec > limit || poll(&p, 1, 1000 * limit) != 1) break;
    ssize_t n = read(out[0], buf.data(), buf.size());
    if (n <= 0) break;
    take(std::string_view(buf.data(), static_cast<size_t>(n)));
    peak = std::max(peak, high_water_kb(pid));
  }
  Exit e = wait(pid, seconds);  // kills it if it is still there
  e.peak_rss_kb = peak;
  close(out[0]);
  feeder.join();
  close(err);
  return e;
}

}  // namespace process
