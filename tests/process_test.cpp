// The I/O rules, through the real binary: failures to read or write are
// reported and never pass as success, and output keeps pace with input.
#include "process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "samples.h"
#include "streams.h"

namespace {

std::string many_cases(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "5 1 2 3 4 5 6 7 8 9 10\n";
  return s + "0\n";
}

// A file of input for the tests that open standard input by path.
std::string input_file(const std::string& bytes) {
  char path[] = "/tmp/stackgen-test-XXXXXX";
  int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  return path;
}

TEST(WriteError, FullDeviceExitsOneWithTheReason) {
  for (int cases : {1, 1000}) {  // a single write at the end, and many
    std::string in = input_file(many_cases(cases));
    process::Result r = process::run_paths(in, "/dev/full");
    unlink(in.c_str());
    EXPECT_TRUE(process::exited(r.exit, 1)) << cases;
    EXPECT_EQ(r.err, "stackgen: write error: No space left on device\n");
  }
}

TEST(WriteError, FullDeviceStopsTheReadingAtOnce) {
  // An endless input, as from `yes '1 5 6'`: a stackgen that read on after
  // the failed write would never end.
  process::Result r = process::run_fed(
      [](int fd) {
        std::string lines;
        for (int i = 0; i < 10000; ++i) lines += "1 5 6\n";
        while (write(fd, lines.data(), lines.size()) > 0) {
        }
      },
      open("/dev/full", O_WRONLY | O_CLOEXEC));
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.err, "stackgen: write error: No space left on device\n");
}

// Sets an environment variable for the processes started while it lives.
class Setenv {
 public:
  Setenv(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  ~Setenv() { unsetenv(name_); }

 private:
  const char* name_;
};

TEST(WriteError, AWriteThatTakesNothingIsAFullDevice) {
  Setenv preload("LD_PRELOAD", STACKGEN_WRITE_NOTHING);
  // g++'s sanitizer runtime would insist on coming first.
  Setenv asan("ASAN_OPTIONS", "verify_asan_link_order=0");
  process::Result r = process::run("1 5 6 0\n");
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.err, "stackgen: write error: No space left on device\n");
}

TEST(WriteError, ClosedOutputFailsOnlyWhenThereIsOutput) {
  std::string with = input_file("1 5 6 0\n"), without = input_file("0\n");
  process::Result r = process::run_paths(with, "");
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.err, "stackgen: write error: Bad file descriptor\n");

  r = process::run_paths(without, "");
  EXPECT_TRUE(process::exited(r.exit, 0));
  EXPECT_EQ(r.err, "");
  unlink(with.c_str());
  unlink(without.c_str());
}

TEST(ReadError, DirectoryAsInputExitsOneWithTheReason) {
  int dir = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  process::Result r = process::run_fds(dir, streams::file_with(""), true);
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "stackgen: read error: Is a directory\n");
}

TEST(NonBlocking, AStreamThatWouldBlockIsAnError) {
  // Standard input: a non-blocking pipe whose writer has sent nothing yet.
  int p[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC | O_NONBLOCK), 0);
  process::Result r = process::run_fds(p[0], streams::file_with(""), true);
  close(p[1]);
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "stackgen: read error: Resource temporarily unavailable\n");

  // Standard output: a non-blocking pipe that nobody reads, too small for
  // the programs of the input.
  ASSERT_EQ(pipe2(p, O_CLOEXEC | O_NONBLOCK), 0);
  r = process::run_fds(streams::file_with(many_cases(2000)), p[1], false);
  close(p[0]);
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.err, "stackgen: write error: Resource temporarily unavailable\n");
}

// A descriptor that reads the given bytes, then fails: one end of a stream
// socket whose other end was closed with bytes sent to it unread, so that
// the read after the bytes reports a reset connection.
int failing_after(const std::string& bytes) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return -1;
  bool sent = write(sv[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              write(sv[0], "x", 1) == 1;
  close(sv[1]);
  return sent ? sv[0] : -1;
}

TEST(ReadError, InsideACaseWritesTheCutCaseThenExitsOne) {
  const std::string reset = "stackgen: read error: Connection reset by peer\n";
  int in = failing_after("1 5 6\n2 1 10 3");
  ASSERT_GE(in, 0);
  process::Result r = process::run_fds(in, streams::file_with(""), true);
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.out, samples::one("6") + samples::two("1", "10", "3", "0"));
  EXPECT_EQ(r.err, reset);

  // The cut case cannot be written either: both reasons, in that order.
  in = failing_after("2 1 10 3");
  ASSERT_GE(in, 0);
  r = process::run_fds(in, open("/dev/full", O_WRONLY | O_CLOEXEC), false);
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.err, reset + "stackgen: write error: No space left on device\n");
}

// Reads from fd until the text ends with want's length of bytes or the peer
// is silent for five seconds.
std::string read_until(int fd, size_t want) {
  std::string got;
  char buf[4096];
  while (got.size() < want) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) != 1) break;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

TEST(Interactive, EachProgramComesBeforeTheNextCaseIsSent) {
  int to[2], from[2];
  ASSERT_EQ(pipe2(to, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(from, O_CLOEXEC), 0);
  int err = streams::file_with("");
  pid_t pid = process::start({to[0], from[1], err});
  close(to[0]);
  close(from[1]);

  const std::string single = "POP\nNUM 6\nEND\n\n";
  ASSERT_EQ(write(to[1], "1 5 6\n", 6), 6);
  EXPECT_EQ(read_until(from[0], single.size()), single);
  ASSERT_EQ(write(to[1], "1 5 -7\n", 7), 7);
  EXPECT_EQ(read_until(from[0], single.size() + 1), "POP\nNUM -7\nEND\n\n");
  ASSERT_EQ(write(to[1], "0\n", 2), 2);
  close(to[1]);
  EXPECT_EQ(read_until(from[0], 1), "");
  EXPECT_TRUE(process::exited(process::wait(pid, 20), 0));
  close(from[0]);
  close(err);
}

// Runs stackgen on one case with a pipe as standard output; the pipe's size
// after the run.
int pipe_size_after_run(int p[2]) {
  process::Result r = process::run_fds(streams::file_with("1 5 6 0"), p[1], false);
  EXPECT_TRUE(process::exited(r.exit, 0));
  EXPECT_EQ(read_until(p[0], 16), samples::one("6"));
  int size = fcntl(p[0], F_GETPIPE_SZ);
  close(p[0]);
  return size;
}

TEST(Output, GrowsAPipeToOneMebibyte) {
  int p[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  EXPECT_EQ(pipe_size_after_run(p), 1 << 20);
}

TEST(Output, NeverShrinksAPipe) {
  int p[2];
  ASSERT_EQ(pipe2(p, O_CLOEXEC), 0);
  if (fcntl(p[1], F_SETPIPE_SZ, 4 << 20) < 0) {
    close(p[0]);
    close(p[1]);
    GTEST_SKIP() << "a pipe of 4 MiB needs CAP_SYS_RESOURCE, or more in /proc/sys/fs/pipe-max-size";
  }
  EXPECT_EQ(pipe_size_after_run(p), 4 << 20);
}

TEST(Reading, InputInSmallPiecesReadsAsAWhole) {
  // Numbers, separators and cases cut at every place a read can end.
  const char* spellings[] = {"-9223372036854775808",
                             "+0007",
                             "9223372036854775807",
                             "-1",
                             "000000000000000000000000000000000000000042",
                             "-0",
                             "12",
                             "+3"};
  std::string input;
  for (int i = 0; i < 400; ++i) {
    int n = 1 + i % 5;
    input += std::to_string(n) + (i % 3 ? "\n" : " \t ");
    for (int k = 0; k < 2 * n; ++k) input += std::string(spellings[(i + k) % 8]) + " \r\n"[k % 3];
  }
  input += "0\n";
  process::Result whole = process::run(input);
  ASSERT_TRUE(process::exited(whole.exit, 0));

  std::string pieced;
  bool fed = false;
  process::Exit e = process::run_piped([&](int fd) { fed = streams::send_in_pieces(fd, input); },
                                       [&](std::string_view chunk) { pieced += chunk; }, 20, true);
  EXPECT_TRUE(fed);
  EXPECT_TRUE(process::exited(e, 0));
  EXPECT_EQ(pieced, whole.out);
}

// stackgen writes into a pipe whose reader takes one byte and leaves.
process::Exit reader_leaves(bool ignore_sigpipe, std::string* err_text) {
  int from[2];
  if (pipe2(from, O_CLOEXEC) != 0) return {};
  int in = streams::file_with(many_cases(2000)), err = streams::file_with("");
  pid_t pid = process::start({in, from[1], err, ignore_sigpipe});
  close(from[1]);
  char c;
  (void)!read(from[0], &c, 1);
  close(from[0]);
  process::Exit e = process::wait(pid, 20);
  *err_text = streams::contents(err);
  close(in);
  close(err);
  return e;
}

TEST(WriteError, ReaderLeavingEndsTheRun) {
  std::string err;
  process::Exit e = reader_leaves(false, &err);
  EXPECT_FALSE(e.timed_out);
  EXPECT_TRUE(WIFSIGNALED(e.status) && WTERMSIG(e.status) == SIGPIPE);
  EXPECT_EQ(err, "");

  e = reader_leaves(true, &err);
  EXPECT_TRUE(process::exited(e, 1));
  EXPECT_EQ(err, "stackgen: write error: Broken pipe\n");
}

}  // namespace
