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
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "samples.h"
#include "stackgen.h"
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
  // 16 MiB of input, as from `yes '1 5 6'`: a stackgen that read on after
  // the failed write would read it all.
  std::string lines;
  while (lines.size() < (16 << 20)) lines += "1 5 6\n";
  int in = streams::file_with(lines), offset = dup(in);  // dup shares the file offset
  process::Result r = process::run_fds(in, open("/dev/full", O_WRONLY | O_CLOEXEC), false);
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.err, "stackgen: write error: No space left on device\n");
  EXPECT_LE(lseek(offset, 0, SEEK_CUR), 1 << 20) << "input read after the failed write";
  close(offset);
}

// Sets an environment variable for the processes started while it lives,
// then puts back what it was.
class Setenv {
 public:
  Setenv(const char* name, const std::string& value) : name_(name) {
    if (const char* was = std::getenv(name)) was_ = was;
    setenv(name, value.c_str(), 1);
  }
  ~Setenv() {
    if (was_)
      setenv(name_, was_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> was_;
};

// While it lives, stackgen runs with the system calls of kit/shim.cpp, in
// the given mode. Only a test of a suite whose name starts with Preloaded
// may use it, each such suite a Preloaded fixture: a static stackgen takes
// no preloaded library, and its build has no shim, so those tests say so.
// glibc splits LD_PRELOAD at spaces, and the build's folder may have one:
// the shim is preloaded through a descriptor of it that stackgen inherits.
class Shim {
 public:
  explicit Shim(const char* mode)
      : preload_("LD_PRELOAD", "/proc/self/fd/" + std::to_string(descriptor())),
        mode_("STACKGEN_SHIM", mode),
        // g++'s sanitizer runtime would insist on coming first.
        asan_("ASAN_OPTIONS", with_asan_option("verify_asan_link_order=0")) {
    std::string suite = testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    EXPECT_EQ(suite.rfind("Preloaded", 0), 0u)
        << "the shim preloaded in " << suite << ", whose name does not start with Preloaded";
  }

 private:
  static int descriptor() {
    static const int fd = open(STACKGEN_SHIM, O_RDONLY);  // inherited: no O_CLOEXEC
    EXPECT_GE(fd, 0) << STACKGEN_SHIM;
    return fd;
  }
  static std::string with_asan_option(const std::string& option) {
    const char* was = std::getenv("ASAN_OPTIONS");
    return was && *was ? std::string(was) + ":" + option : option;
  }
  Setenv preload_, mode_, asan_;
};

class Preloaded : public testing::Test {
 protected:
  void SetUp() override {
    if (std::string_view(STACKGEN_SHIM).empty())
      GTEST_SKIP() << "left out of this build: " STACKGEN_NO_SHIM;
  }
};
using PreloadedWriteError = Preloaded;
using PreloadedSystemCalls = Preloaded;
using PreloadedOutput = Preloaded;

TEST_F(PreloadedWriteError, AWriteThatTakesNothingIsAFullDevice) {
  Shim shim("write-nothing");
  process::Result r = process::run("1 5 6 0\n");
  EXPECT_TRUE(process::exited(r.exit, 1));
  EXPECT_EQ(r.err, "stackgen: write error: No space left on device\n");
}

// A stream of reads, each a fill of the output buffer and then one kind of
// program: cases of the most points whose programs bring the buffer up to
// its mark without passing it, then more than the buffer's slack of programs
// for negative counts, or single points, or each count up to the most, each
// kind in turn.
struct Stream {
  std::vector<std::string> reads;
  std::string input, output;
};

Stream every_kind() {
  std::mt19937_64 rng(3);
  // Values of 1 to 19 digits, or of 1 or 2 where short, so that the fill
  // takes few bytes of input.
  auto text = [&rng](bool short_values) {
    uint64_t m = rng() >> (short_values ? 58 : rng() % 64);
    return std::to_string(static_cast<int64_t>(rng() % 2 ? m : 0 - m));
  };
  // A case of n points (n < 0: a negative count) and its program.
  auto make = [&text](int n, bool short_values = false) {
    samples::Texts points;
    std::string in = std::to_string(n);
    for (int k = 0; k < n; ++k) {
      points.emplace_back(text(short_values), text(short_values));
      in += " " + points.back().first + " " + points.back().second;
    }
    return std::pair(in + "\n", samples::program(points));
  };
  Stream s;
  for (int round = 0; round < 3; ++round) {
    for (int n = -1; n <= kPoints; ++n) {
      if (n == 0) continue;
      std::string read;
      for (size_t written = 0;;) {
        auto [in, out] = make(kPoints, true);
        if (written + out.size() > kOutMark) break;
        written += out.size();
        read += in;
        s.output += out;
      }
      for (size_t written = 0; written < 2 * kProgramMax;) {
        auto [in, out] = make(n);
        written += out.size();
        read += in;
        s.output += out;
      }
      s.reads.push_back(read);
      s.input += read;
    }
  }
  s.reads.back() += "0\n";
  s.input += "0\n";
  return s;
}
const Stream kEveryKind = every_kind();

TEST(Output, EveryKindOfProgramFindsRoomInTheBuffer) {
  // Each read whole in the reader's buffer, so that no read empties the
  // output buffer between the fill and the programs that follow it.
  std::string out;
  process::Exit e = process::run_piped(
      [](int fd) {
        for (const std::string& read : kEveryKind.reads)
          if (read.size() > (32 << 10) || send(fd, read.data(), read.size(), MSG_NOSIGNAL) < 0)
            return;
      },
      [&out](std::string_view chunk) { out += chunk; }, 60, true);
  EXPECT_TRUE(process::exited(e, 0));
  EXPECT_EQ(samples::difference(out, kEveryKind.output), "");
}

// Programs that fill the output buffer to exactly the mark past which room()
// writes it out, read at once so that nothing is written out before, and
// then the largest program there is: kPoints points, every number of 20
// characters. The buffer must hold that program whole beyond the mark.
TEST(Output, TheLargestProgramFitsInABufferFilledToTheMark) {
  std::string in, want;
  auto add = [&in, &want](const samples::Texts& points) {
    in += std::to_string(points.size());
    for (const auto& [x, y] : points) in += " " + x + " " + y;
    in += "\n";
    want += samples::program(points);
  };
  samples::Texts most;  // short numbers, to fill in few cases
  for (int i = 1; i <= kPoints; ++i) most.emplace_back(std::to_string(i), "0");
  while (kOutMark - want.size() > 2000) add(most);
  // Then single points, whose programs are a fixed part and their result's
  // text of 1 to 20 characters: the last one or two land on the mark.
  const size_t fixed = samples::one("").size();
  while (want.size() < kOutMark) {
    size_t left = kOutMark - want.size();
    size_t len = left <= fixed + 20 ? left - fixed : left >= 2 * fixed + 21 ? 20 : 1;
    add({{"1", len == 20 ? "-" + std::string(19, '1') : std::string(len, '1')}});
  }
  ASSERT_EQ(want.size(), kOutMark);
  samples::Texts largest;
  for (int i = 0; i < kPoints; ++i)
    largest.emplace_back("-922337203685477580" + std::to_string(i),
                         "-100000000000000000" + std::to_string(i));
  add(largest);
  in += "0\n";
  ASSERT_LE(in.size(), size_t{32} << 10);  // one read takes it all

  process::Result r = process::run(in);
  EXPECT_TRUE(process::exited(r.exit, 0)) << r.err;
  EXPECT_EQ(samples::difference(r.out, want), "");
}

TEST_F(PreloadedSystemCalls, ShortAndInterruptedCallsChangeNoByte) {
  for (const char* mode : {"short-writes", "eintr-read", "eintr-write"}) {
    SCOPED_TRACE(mode);
    Shim shim(mode);
    process::Result r = process::run(kEveryKind.input);
    EXPECT_TRUE(process::exited(r.exit, 0));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(samples::difference(r.out, kEveryKind.output), "");
  }
}

// Whether a program started with standard output closed finds it still
// closed: a library preloaded into every process (faketime's, say) may open
// a file that takes descriptor 1 before main.
bool closed_output_stays_closed() {
  pid_t pid = fork();
  if (pid == 0) {
    close(1);
    execl("/bin/sh", "sh", "-c", "[ ! -e /proc/self/fd/1 ]", static_cast<char*>(nullptr));
    _exit(127);
  }
  return process::exited(process::wait(pid, 20), 0);
}

TEST(WriteError, ClosedOutputFailsOnlyWhenThereIsOutput) {
  if (!closed_output_stays_closed())
    GTEST_SKIP() << "this environment opens a file into a closed standard output "
                    "before main (a preloaded library?), so it cannot stay closed";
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

  const std::string first = samples::one("6"), second = samples::one("-7");
  ASSERT_EQ(write(to[1], "1 5 6\n", 6), 6);
  EXPECT_EQ(read_until(from[0], first.size()), first);
  ASSERT_EQ(write(to[1], "1 5 -7\n", 7), 7);
  EXPECT_EQ(read_until(from[0], second.size()), second);
  ASSERT_EQ(write(to[1], "0\n", 2), 2);
  close(to[1]);
  EXPECT_EQ(read_until(from[0], 1), "");
  EXPECT_TRUE(process::exited(process::wait(pid, 20), 0));
  close(from[0]);
  close(err);
}

// Runs stackgen on one case with a new pipe as standard output; the pipe's
// size before the run and after it.
std::pair<int, int> pipe_sizes() {
  int p[2];
  if (pipe2(p, O_CLOEXEC) != 0) return {-1, -1};
  int before = fcntl(p[0], F_GETPIPE_SZ);
  process::Result r = process::run_fds(streams::file_with("1 5 6 0"), p[1], false);
  EXPECT_TRUE(process::exited(r.exit, 0));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(read_until(p[0], 16), samples::one("6"));
  int after = fcntl(p[0], F_GETPIPE_SZ);
  close(p[0]);
  return {before, after};
}

TEST(Output, GrowsAPipeToOneMebibyte) {
  std::ifstream limit("/proc/sys/fs/pipe-max-size");
  long most = 0;
  if (limit >> most && most < (1 << 20))
    GTEST_SKIP() << "/proc/sys/fs/pipe-max-size is " << most
                 << ": a pipe of 1 MiB needs CAP_SYS_RESOURCE here";
  EXPECT_EQ(pipe_sizes().second, 1 << 20);
}

TEST_F(PreloadedOutput, NeverShrinksAPipe) {
  // A pipe over 1 MiB needs CAP_SYS_RESOURCE: the shim reports one of
  // 4 MiB, and says so on standard error where stackgen asks to set it.
  Shim shim("pipe-4mib");
  auto [before, after] = pipe_sizes();
  EXPECT_EQ(after, before);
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
    int n = 1 + i % kPoints;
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
