// The machine as oracle: every program stackgen writes for seeded random
// cases, run at every listed input, must end with that input's result alone,
// and its bytes must be those the format fixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "machine.h"
#include "process.h"
#include "samples.h"
#include "stackgen.h"

namespace {

using machine::Point;

// Values from the whole range, from near its ends, and small ones, so that
// both the extreme differences and the common short numbers are covered.
int64_t value(std::mt19937_64& rng) {
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  int64_t near = static_cast<int64_t>(rng() % 16);
  switch (rng() % 4) {
    case 0:
      return static_cast<int64_t>(rng());
    case 1:
      return rng() % 2 ? kMin + near : kMax - near;
    case 2:
      return static_cast<int64_t>(rng() % 2001) - 1000;
    default:
      return static_cast<int64_t>(rng() >> (rng() % 64)) * (rng() % 2 ? 1 : -1);
  }
}

// Whether no point of the case has the input x.
bool fresh(const std::vector<Point>& c, int64_t x) {
  return std::none_of(c.begin(), c.end(), [x](const Point& p) { return p.x == x; });
}

std::vector<std::vector<Point>> random_cases(uint64_t seed, int count) {
  std::mt19937_64 rng(seed);
  std::vector<std::vector<Point>> cases;
  while (static_cast<int>(cases.size()) < count) {
    std::vector<Point> c;
    size_t n = 1 + rng() % kPoints;
    while (c.size() < n) {
      int64_t x = value(rng);
      if (fresh(c, x)) c.push_back({x, value(rng)});
    }
    cases.push_back(c);
  }
  return cases;
}

// Most numbers as %lld writes them; some with a plus sign or leading zeros,
// which the program must still write as %lld writes them.
std::string spell(int64_t x, std::mt19937_64& rng) {
  std::string s = std::to_string(x);
  switch (rng() % 8) {
    case 0:
      return x >= 0 ? "+" + s : s;
    case 1:
      return x < 0 ? "-000" + s.substr(1) : "0" + s;
    default:
      return s;
  }
}

size_t lines(std::string_view program) {
  size_t n = 0;
  for (char c : program) n += c == '\n';
  return n;
}

// The programs stackgen writes for the cases, one per case, each checked
// byte for byte.
std::vector<std::string> programs_for(const std::vector<std::vector<Point>>& cases,
                                      std::mt19937_64& rng) {
  std::string input, want;
  for (const auto& c : cases) {
    input += std::to_string(c.size()) + "\n";
    for (const Point& p : c) input += spell(p.x, rng) + " " + spell(p.y, rng) + "\n";
    want += samples::program(c);
  }
  input += "0\n";
  process::Result r = process::run(input);
  EXPECT_TRUE(process::exited(r.exit, 0));
  EXPECT_EQ(samples::difference(r.out, want), "");
  machine::Programs out = machine::split(r.out);
  EXPECT_EQ(out.fault, "");
  EXPECT_EQ(out.programs.size(), cases.size());
  std::vector<std::string> programs(out.programs.begin(), out.programs.end());
  programs.resize(cases.size());
  return programs;
}

TEST(Oracle, EveryProgramIsExactAtEveryListedInputWhicheverWayDivisionRounds) {
  for (uint64_t seed : {1, 2, 3}) {
    auto cases = random_cases(seed, 1500);
    std::mt19937_64 rng(seed);
    std::vector<std::string> programs = programs_for(cases, rng);
    for (size_t k = 0; k < cases.size(); ++k) {
      size_t n = cases[k].size();
      SCOPED_TRACE("seed " + std::to_string(seed) + ", case " + std::to_string(k));
      EXPECT_EQ(lines(programs[k]), n == 1 ? 3 : 9 * n * n - 4 * n + 1);
      EXPECT_EQ(machine::check(programs[k], cases[k]), "");
      EXPECT_EQ(machine::check(programs[k], cases[k], {.floor = true}), "");
    }
  }
}

// What the programs ask of a machine, as the manual page states it.

TEST(Needs, StackDepthIsFixedByTheCount) {
  std::mt19937_64 rng(4);
  auto cases = random_cases(4, 300);
  std::vector<std::string> programs = programs_for(cases, rng);
  for (size_t k = 0; k < cases.size(); ++k) {
    size_t n = cases[k].size();
    for (const Point& p : cases[k])
      EXPECT_EQ(machine::execute(programs[k], p.x).depth, n == 1 ? 1 : 2 * n + 2) << n;
  }
  process::Result negative = process::run("-4 0");
  EXPECT_EQ(machine::execute(negative.out, 7).depth, 2u);
}

// Two to five points with values near both ends of the range and near each
// other, where differences and quotients are largest.
std::vector<std::vector<Point>> wide_cases(uint64_t seed, int count) {
  std::mt19937_64 rng(seed);
  std::vector<std::vector<Point>> cases;
  const int64_t anchors[] = {INT64_MIN, INT64_MAX, 0};
  while (static_cast<int>(cases.size()) < count) {
    std::vector<Point> c;
    size_t n = 2 + rng() % static_cast<uint64_t>(kPoints - 1);  // 2 to kPoints
    int64_t anchor = anchors[rng() % 3];
    while (c.size() < n) {
      int64_t x = rng() % 2 ? static_cast<int64_t>(static_cast<uint64_t>(anchor) + rng() % 7 - 3)
                            : value(rng);
      if (fresh(c, x)) c.push_back({x, value(rng)});
    }
    cases.push_back(c);
  }
  return cases;
}

TEST(Needs, ValuesStayWithinTheirBound) {
  std::mt19937_64 rng(5);
  auto cases = random_cases(5, 1000), wide = wide_cases(6, 2000);
  cases.insert(cases.end(), wide.begin(), wide.end());
  // Reached nearly: inputs 0, 1, -1 and 2 make three quotients of about
  // 2^63 at the input 2^63 - 1.
  cases.push_back({{0, 1}, {1, 2}, {-1, 3}, {2, 4}, {INT64_MAX, 5}});
  std::vector<std::string> programs = programs_for(cases, rng);
  int most[kPoints + 1] = {};
  for (size_t k = 0; k < cases.size(); ++k) {
    int n = static_cast<int>(cases[k].size());
    // At a listed input: each difference and quotient is below 2^64, and a
    // product holds at most n - 2 factors other than 0 and 1.
    for (const Point& p : cases[k]) {
      int bits = machine::execute(programs[k], p.x).bits;
      EXPECT_LE(bits, 64 * std::max(1, n - 2)) << "case " << k;
      most[n] = std::max(most[n], bits);
    }
    // At any input: n - 1 factors below 2^64, r[i] within 2^63, n terms.
    int64_t x = value(rng);
    EXPECT_LE(machine::execute(programs[k], x).bits, 64 * n + 2) << "case " << k << " at " << x;
  }
  // The bound of 64 (n - 2) bits is close to what a case can reach.
  EXPECT_GE(most[kPoints], 64 * (kPoints - 2) - 7);
  for (int n = 2; n <= kPoints; ++n)
    std::printf("%d points: values of up to %d bits\n", n, most[n]);
}

// True when the program for the case, started at input k, meets -2^63 / -1
// on 64-bit hardware: for listed inputs a, b = a + 1 and v[k] = b + 2^63, all
// modulo 2^64, the factor of basis product a for b is (v[k] - b) / (a - b).
bool traps(const std::vector<Point>& c, size_t k) {
  auto wrap = [](int64_t x, uint64_t add) {
    return static_cast<int64_t>(static_cast<uint64_t>(x) + add);
  };
  for (const Point& a : c)
    for (const Point& b : c)
      if (b.x == wrap(a.x, 1) && c[k].x == wrap(b.x, uint64_t{1} << 63)) return true;
  return false;
}

TEST(Needs, On64BitHardwareOnlyOneShapeOfCaseTraps) {
  std::mt19937_64 rng(8);
  auto cases = random_cases(8, 1000), wide = wide_cases(9, 1000);
  cases.insert(cases.end(), wide.begin(), wide.end());
  // Cases holding a, a + 1 and a + 1 + 2^63, and near misses of them.
  for (int k = 0; k < 400; ++k) {
    uint64_t a = rng(), near = k % 4 == 0 ? rng() % 3 - 1 : 0;
    std::vector<Point> c = {{static_cast<int64_t>(a), value(rng)},
                            {static_cast<int64_t>(a + 1 + (k % 8 == 1)), value(rng)},
                            {static_cast<int64_t>(a + 1 + (uint64_t{1} << 63) + near), value(rng)}};
    for (size_t n = 3 + rng() % 3; c.size() < n;) {
      int64_t x = value(rng);
      if (fresh(c, x)) c.push_back({x, value(rng)});
    }
    std::shuffle(c.begin(), c.end(), rng);
    cases.push_back(c);
  }
  cases.push_back({{0, 5}, {1, 6}, {-INT64_MAX, 7}});  // the manual page's example
  ASSERT_TRUE(traps(cases.back(), 2));
  std::vector<std::string> programs = programs_for(cases, rng);
  int trapped = 0, exact = 0;
  for (bool floor : {false, true})
    for (size_t k = 0; k < cases.size(); ++k)
      for (size_t i = 0; i < cases[k].size(); ++i) {
        const Point& p = cases[k][i];
        machine::Outcome o = machine::execute(programs[k], p.x, {.wrap64 = true, .floor = floor});
        SCOPED_TRACE("case " + std::to_string(k) + " at " + std::to_string(p.x));
        if (traps(cases[k], i)) {
          EXPECT_EQ(o.fault, "-2^63 / -1");
          ++trapped;
        } else {
          EXPECT_EQ(o.fault, "");
          EXPECT_TRUE(o.stack.size() == 1 && o.stack[0] == machine::Int(p.y));
          ++exact;
        }
      }
  EXPECT_GT(trapped, 100);
  EXPECT_GT(exact, 10000);
}

}  // namespace
