// How the kit tells the way a process ended: process::exited judges every
// exit status that the suite checks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "process.h"

namespace {

// How a child ends: with an exit status, by a signal, or not at all.
enum class End { kExit0, kExit1, kExit77, kSignal, kHang };

process::Exit ended(End how) {
  pid_t pid = fork();
  if (pid == 0) {
    switch (how) {
      case End::kExit0:
        _exit(0);
      case End::kExit1:
        _exit(1);
      case End::kExit77:
        _exit(77);
      case End::kSignal:
        kill(getpid(), SIGTERM);
        _exit(0);  // not reached: SIGTERM ends it
      case End::kHang:
        for (;;) pause();
    }
  }
  return process::wait(pid, how == End::kHang ? 0 : 20);  // a hang is killed at once
}

TEST(Kit, ExitedTellsEachWayAProcessEnds) {
  struct {
    const char* what;
    End how;
    int code;
    bool exited;
  } rows[] = {
      {"exit 0, asked 0", End::kExit0, 0, true},
      {"exit 0, asked 1", End::kExit0, 1, false},
      {"exit 1, asked 1", End::kExit1, 1, true},
      {"exit 1, asked 0", End::kExit1, 0, false},
      {"exit 77, asked 77", End::kExit77, 77, true},
      {"SIGTERM, asked 0", End::kSignal, 0, false},
      {"SIGTERM, asked its number", End::kSignal, SIGTERM, false},
      {"SIGTERM, asked 128 + its number", End::kSignal, 128 + SIGTERM, false},
      {"a hang, killed, asked 0", End::kHang, 0, false},
      {"a hang, killed, asked SIGKILL's number", End::kHang, SIGKILL, false},
  };
  std::map<End, process::Exit> ends;  // each way once: a hang takes its wait
  for (const auto& row : rows) {
    if (!ends.count(row.how)) ends[row.how] = ended(row.how);
    const process::Exit& e = ends[row.how];
    EXPECT_EQ(process::exited(e, row.code), row.exited) << row.what;
    EXPECT_EQ(e.timed_out, row.how == End::kHang) << row.what;
  }
}

}  // namespace
