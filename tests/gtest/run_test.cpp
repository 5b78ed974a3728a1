// run(), which main calls once a process and the fuzz target again and
// again in one, starts each run from a fresh state: whatever an earlier
// run left behind (a failed write or read, input it did not read, a case
// cut off, the tables) changes nothing of the next.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "samples.h"
#include "stackgen.h"
#include "streams.h"

namespace {

using samples::one;
using samples::two;

struct Result {
  std::string out;
  int status;
};

// run() from the descriptor in, which it closes, its output read back;
// output to out instead where one is given.
Result run_on(int in, int out = -1) {
  int sink = out >= 0 ? out : streams::file_with("");
  Result r;
  r.status = run(in, sink);
  r.out = out >= 0 ? "" : streams::contents(sink);
  close(in);
  close(sink);
  return r;
}
Result run_on(const std::string& input) { return run_on(streams::file_with(input)); }

TEST(Run, EachRunStartsAfresh) {
  struct {
    const char* what;
    int in, out;       // the first run's descriptors; -1: output read back
    const char* then;  // the second run's input
    std::string want;  // and what it writes
  } rows[] = {
      {"after a failed write", streams::file_with("1 5 6 0\n"),
       open("/dev/full", O_WRONLY | O_CLOEXEC), "1 5 7 0\n", one("7")},
      {"after a failed read", open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC), -1, "1 5 7 0\n",
       one("7")},
      {"after a run that left input unread", streams::file_with("1 5 6 0 1 7 8 0\n"), -1,
       "1 5 9 0\n", one("9")},
      {"after a run that ended inside a case", streams::file_with("2 1 10 3"), -1, "1 5 9 0\n",
       one("9")},
      // The entries a case does not fill are as at the start: 0.
      {"after a run that filled the tables", streams::file_with("2 1 10 3 20 0"), -1, "2 1",
       two("1", "0", "0", "0")},
      {"after a run that filled the tables", streams::file_with("2 1 10 3 20 0"), -1, "1 5",
       one("0")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_GE(row.in, 0);
    run_on(row.in, row.out);
    Result r = run_on(row.then);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(samples::difference(r.out, row.want), "");
  }
}

TEST(Run, ReportsWhatFailedInItsOwnRun) {
  EXPECT_EQ(run_on(streams::file_with("1 5 6 0\n"), open("/dev/full", O_WRONLY | O_CLOEXEC)).status,
            1);
  EXPECT_EQ(run_on(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC)).status, 1);
  EXPECT_EQ(run_on("1 5 6 0\n").status, 0);
}

}  // namespace
