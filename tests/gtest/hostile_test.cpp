// Hostile streams through the real binary: whatever a pipe brings, stackgen
// neither crashes nor hangs nor grows, and the programs before the fault
// stand, byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <string_view>

#include "machine.h"
#include "process.h"
#include "samples.h"
#include "stackgen.h"
#include "streams.h"

namespace {

using samples::one;
using streams::write_all;

// Seeded valid cases that span many input buffers and end with the case
// (7, 8), so that what follows knows what the tables hold.
std::string valid_cases() {
  std::mt19937_64 rng(7);
  std::string s;
  for (int i = 0; i < 20000; ++i) {
    size_t n = 1 + rng() % kPoints;
    s += std::to_string(n);
    for (size_t k = 0; k < n; ++k) {
      int64_t x = static_cast<int64_t>(rng() >> (2 + rng() % 62)) + static_cast<int64_t>(k);
      s += ' ' + std::to_string(rng() % 2 ? x : -x);
      s += ' ' + std::to_string(static_cast<int64_t>(rng()));
    }
    s += "\n";
  }
  return s + "1 7 8\n";
}

std::string random_bytes(size_t n, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng());
  return s;
}

struct Stream {
  const char* name;
  std::string tail;      // what follows the valid cases
  std::string programs;  // what stackgen writes for it
};

TEST(Hostile, WhatFollowsValidCasesLeavesTheirProgramsStanding) {
  const std::string valid = valid_cases();
  process::Result reference = process::run(valid + "0\n");
  ASSERT_TRUE(process::exited(reference.exit, 0));
  machine::Programs programs = machine::split(reference.out);
  ASSERT_EQ(programs.fault, "");
  ASSERT_EQ(programs.programs.size(), 20001u);

  const std::string digits(10000, '9'), zeros(10000, '0');
  std::string spaces;
  for (size_t i = 0; spaces.size() < (10 << 20); ++i) spaces += " \t\n\v\f\r"[i % 6];
  const Stream streams[] = {
      {"Word", "x 1 5 6 0", ""},
      {"NulBytes", std::string(1000, '\0') + "1 5 6 0", ""},
      {"BinaryGarbage", std::string("x") + random_bytes(1 << 20, 1), ""},
      {"TenThousandDigitCount", digits + " 1 5 6 0", ""},
      {"TenThousandDigitValue", "1 5 6 1 7 " + digits + " 1 5 7 0", one("6") + one("6")},
      {"TenThousandZerosThenDigits", "1 5 " + zeros + "42 0", one("42")},
      {"TenMegabytesOfWhiteSpace", spaces + "1 5 6" + spaces + "0", one("6")},
      {"HugeCount", "9223372036854775807 1 2 3 4 5 6 0", ""},
      {"EndsInsideANumber", "1 5 -4", one("-4")},
      {"EndsInsideAPair", "1 5", one("8")},
      {"EndsInsideACase", "1", one("8")},
  };
  for (const Stream& s : streams) {
    SCOPED_TRACE(s.name);
    process::Result r = process::run(valid + s.tail, 60);
    EXPECT_TRUE(process::exited(r.exit, 0));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(samples::difference(r.out, reference.out + s.programs), "");
  }
}

TEST(Hostile, HugeCountOnAnEndlessPipeEndsAtOnce) {
  std::string taken;
  bool refused = false;
  process::Exit e = process::run_piped(
      [&](int fd) {
        std::string head = "9223372036854775807 1 2 3 4 5 6 7 8\n", more(1 << 16, '5');
        if (write(fd, head.data(), head.size()) < 0) return;
        for (int i = 0; i < (1 << 14); ++i)  // up to 1 GiB, should it read on
          if (write(fd, more.data(), more.size()) < 0) return void(refused = true);
      },
      [&](std::string_view chunk) { taken += chunk; }, 60);
  EXPECT_TRUE(process::exited(e, 0));
  EXPECT_EQ(taken, "");
  EXPECT_TRUE(refused);
}

// Hands all of bytes to the pipe fd by reference (vmsplice), so that only
// the reader copies them: they must stay as they are until it has read
// them. false if a call failed (the reader left).
bool give_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    iovec piece{const_cast<char*>(bytes.data()), bytes.size()};
    ssize_t n = vmsplice(fd, &piece, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

TEST(SlowHostile, ANumberOfTwoToThe32DigitsIsOutOfRange) {
  // 2^32 + 1 digits: a digit count that wrapped at 32 bits would see two,
  // read 7 and go on to the next case. The zeros, given by reference,
  // outlive the run, which ends only once stackgen has ended.
  const std::string zeros(1 << 20, '0');
  std::string taken;
  process::Exit e = process::run_piped(
      [&zeros](int fd) {
        if (!write_all(fd, "1 5 1") || !give_all(fd, std::string_view(zeros).substr(1))) return;
        for (int i = 1; i < (1 << 12); ++i)
          if (!give_all(fd, zeros)) return;
        write_all(fd, "7 1 5 6 0\n");
      },
      [&](std::string_view chunk) { taken += chunk; }, 240);
  EXPECT_TRUE(process::exited(e, 0));
  EXPECT_EQ(taken, one("0"));
}

// Pipes through stackgen `blocks` copies of a block of cases and checks the
// output as it comes; returns the peak resident memory in KiB.
long pipe_blocks(long blocks) {
  std::string block, program;
  for (int i = 0; i < 1000; ++i) block += "1 5 -6\n";
  block += "2 1 10 3 20\n";
  process::Result expect = process::run(block + "0\n");
  EXPECT_TRUE(process::exited(expect.exit, 0));
  program = expect.out;

  size_t at = 0, total = 0;
  bool same = true;
  process::Exit e = process::run_piped(
      [&](int fd) {
        for (long b = 0; b < blocks; ++b)
          if (!write_all(fd, block)) return;
        write_all(fd, "0\n");
      },
      [&](std::string_view chunk) {
        total += chunk.size();
        while (!chunk.empty() && same) {
          size_t n = std::min(chunk.size(), program.size() - at);
          same = chunk.substr(0, n) == std::string_view(program).substr(at, n);
          at = (at + n) % program.size();
          chunk.remove_prefix(n);
        }
      },
      300);
  EXPECT_TRUE(process::exited(e, 0));
  EXPECT_TRUE(same);
  EXPECT_EQ(total, program.size() * static_cast<size_t>(blocks));
  return e.peak_rss_kb;
}

TEST(Hostile, HundredMegabytesThroughAPipeInFlatMemory) {
  // stackgen allocates nothing, so ten times the input shows flat memory as
  // well as any larger multiple would.
  long blocks = (100L << 20) / 7012 + 1;  // 7012 bytes a block: 100 MiB of input
  long small = pipe_blocks(blocks / 10), large = pipe_blocks(blocks);
  // Some 15 million cases, and not a MiB more memory than a tenth of them:
  // what differs between the two is page-level noise.
  EXPECT_GT(small, 0);
  EXPECT_LE(large, small + 1024) << "peak RSS " << small << " KiB at 10 MiB, " << large
                                 << " KiB at 100 MiB";
}

}  // namespace
