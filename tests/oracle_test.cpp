// The machine as oracle: every program stackgen writes for seeded random
// cases, run at every listed input, must end with that input's result alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "machine.h"
#include "process.h"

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

std::vector<std::vector<Point>> random_cases(uint64_t seed, int count) {
  std::mt19937_64 rng(seed);
  std::vector<std::vector<Point>> cases;
  while (static_cast<int>(cases.size()) < count) {
    std::vector<Point> c;
    size_t n = 1 + rng() % 5;
    while (c.size() < n) {
      int64_t x = value(rng);
      bool fresh = true;
      for (const Point& p : c) fresh = fresh && p.x != x;
      if (fresh) c.push_back({x, value(rng)});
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

TEST(Oracle, EveryProgramIsExactAtEveryListedInput) {
  for (uint64_t seed : {1, 2, 3}) {
    auto cases = random_cases(seed, 1500);
    std::mt19937_64 rng(seed);
    std::string input;
    for (const auto& c : cases) {
      input += std::to_string(c.size()) + "\n";
      for (const Point& p : c) input += spell(p.x, rng) + " " + spell(p.y, rng) + "\n";
    }
    input += "0\n";

    process::Result r = process::run(input);
    ASSERT_TRUE(process::exited(r.exit, 0));
    machine::Programs out = machine::split(r.out);
    ASSERT_EQ(out.fault, "");
    ASSERT_EQ(out.programs.size(), cases.size());
    for (size_t k = 0; k < cases.size(); ++k) {
      size_t n = cases[k].size();
      SCOPED_TRACE("seed " + std::to_string(seed) + ", case " + std::to_string(k));
      EXPECT_EQ(lines(out.programs[k]), n == 1 ? 3 : 9 * n * n - 4 * n + 1);
      EXPECT_EQ(machine::check(out.programs[k], cases[k]), "");
    }
  }
}

}  // namespace
