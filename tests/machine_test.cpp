// The oracle must catch what it is there to catch, and compute what it
// claims to: exact integers, both roundings, and 64-bit hardware.
#include "machine.h"

#include <gtest/gtest.h>

#include <random>

#include "samples.h"

namespace {

using machine::Int;
using machine::Mode;
using samples::kWorked;

// At input 1 the program adds (1 - 3) / (1 - 3) * 10 = 10 and (1 - 1) / (3 - 1) * 20 = 0. At input
// 3 it gives 20, so wanting 21 shows that a wrong result is noticed.
TEST(Machine, RunsTheWorkedExample) {
  EXPECT_EQ(machine::check(kWorked, {{1, 10}, {3, 20}}), "");
  EXPECT_NE(machine::check(kWorked, {{1, 10}, {3, 21}}), "");
}

TEST(Machine, ReportsFaults) {
  const Mode exact, wrap64{.wrap64 = true};
  struct {
    const char* program;
    Mode mode;
    const char* fault;
  } rows[] = {
      {"POP\nPOP\nEND\n", exact, "stack underflow at POP"},
      {"SWP\nEND\n", exact, "stack underflow at SWP"},
      {"NUM 0\nDIV\nEND\n", exact, "division by zero"},
      {"NUM 01\nEND\n", exact, "bad line 'NUM 01'"},
      {"NOP\nEND\n", exact, "bad line 'NOP'"},
      {"NUM 1\n", exact, "no END"},
      {"NUM -1\nDIV\nEND\n", wrap64, "-2^63 / -1"},
      {"DUP\nMUL\nDUP\nMUL\nDUP\nDIV\nEND\n", exact, "DIV beyond 128 bits"},
      {"DUP\nMUL\nDUP\nMUL\nDUP\nMUL\nDUP\nMUL\nEND\n", exact, "a value too large for the machine"},
  };
  // Each row starts from -2^63, the one 64-bit input whose quotient by -1 overflows. Squaring it
  // twice gives 2^252, too wide for DIV; a fourth squaring would give 2^1008, past the 768 bits a
  // magnitude holds.
  for (const auto& row : rows)
    EXPECT_EQ(machine::execute(row.program, INT64_MIN, row.mode).fault, row.fault) << row.program;
}

TEST(Machine, DividesTowardZeroOrTowardMinusInfinity) {
  // -8 / 2 is exact, so flooring must leave it at -4 and not move it to -5; the other rows pair
  // each sign of a with each sign of b.
  struct {
    int64_t a, b, toward_zero, floor;
  } rows[] = {{-7, 2, -3, -4}, {7, -2, -3, -4}, {-8, 2, -4, -4}, {7, 2, 3, 3}, {-7, -2, 3, 3}};
  for (const auto& row : rows) {
    std::string program = "NUM " + std::to_string(row.b) + "\nDIV\nEND\n";
    EXPECT_EQ(machine::check(program, {{row.a, row.toward_zero}}), "") << row.a << "/" << row.b;
    EXPECT_EQ(machine::check(program, {{row.a, row.floor}}, {.floor = true}), "")
        << row.a << "/" << row.b;
  }
}

TEST(Machine, IsExactBeyond64BitsOrWrapsAsHardwareDoes) {
  // (-2^63)^2 * 4 is 2^128: exact, or 0 modulo 2^64. -2^63 / -1 is 2^63,
  // which fits no 64-bit result.
  const char* square_times_4 = "DUP\nMUL\nNUM 4\nMUL\nEND\n";
  machine::Outcome o = machine::execute(square_times_4, INT64_MIN);
  ASSERT_EQ(o.fault, "");
  EXPECT_EQ(o.stack[0].bits(), 129);
  EXPECT_EQ(o.bits, 129);
  EXPECT_EQ(machine::check(square_times_4, {{INT64_MIN, 0}}, {.wrap64 = true}), "");
  EXPECT_EQ(machine::check("NUM 1\nADD\nEND\n", {{INT64_MAX, INT64_MIN}}, {.wrap64 = true}), "");
  EXPECT_NE(machine::check("NUM 1\nADD\nEND\n", {{INT64_MAX, INT64_MIN}}), "");
  o = machine::execute("NUM -1\nDIV\nEND\n", INT64_MIN);
  EXPECT_EQ(o.fault, "");
  EXPECT_EQ(o.stack[0].bits(), 64);
  // The exact quotient is 2^63, which matches the wanted -2^63 in magnitude but not in sign.
  EXPECT_NE(machine::check("NUM -1\nDIV\nEND\n", {{INT64_MIN, INT64_MIN}}), "");
}

TEST(Machine, IntArithmeticHoldsAcrossLimbs) {
  std::mt19937_64 rng(11);
  // Shifting by 0 to 63 bits mixes short and full-width operands, so that products take up to two
  // limbs and products of products up to four.
  auto any = [&] { return static_cast<int64_t>(rng() >> (rng() % 64)) * (rng() % 2 ? 1 : -1); };
  for (int k = 0; k < 20000; ++k) {
    int64_t a = any(), b = any(), c = any(), d = any();
    Int ab = Int(a) * b, cd = Int(c) * d;
    // The same four factors in two groupings carry differently on the way, yet must agree.
    EXPECT_EQ(ab * cd, Int(a) * c * (Int(b) * d));
    EXPECT_EQ(ab + cd - ab, cd);
    EXPECT_EQ(ab - cd + cd, ab);
    // Unsigned multiplication wraps modulo 2^64, where signed overflow would be undefined.
    EXPECT_EQ((ab * cd).wrapped(), static_cast<int64_t>(static_cast<uint64_t>(a) * b * c * d));
    EXPECT_EQ((ab - cd).wrapped(),
              static_cast<int64_t>(static_cast<uint64_t>(a) * b - static_cast<uint64_t>(c) * d));
    EXPECT_LE((ab * cd).bits(), Int(a).bits() + Int(b).bits() + Int(c).bits() + Int(d).bits());
  }
}

TEST(Machine, MeasuresDepthAndSize) {
  machine::Outcome o = machine::execute("DUP\nDUP\nMUL\nMUL\nEND\n", -(int64_t{1} << 40));
  // Both DUPs run before the first MUL, so three copies stand at once.
  EXPECT_EQ(o.depth, 3u);
  EXPECT_EQ(o.bits, 121);  // (2^40)^3 is 2^120
}

TEST(Machine, SplitsOnlyWellFormedOutput) {
  EXPECT_EQ(machine::split("POP\nNUM 1\nEND\n\nNUM 0\nEND\n\n").programs.size(), 2u);
  // After END's own empty line, a further one begins a new program and is judged as a line of it.
  // +1 and -0 fail because %lld writes 1 and 0.
  struct {
    const char* output;
    const char* fault;
  } rows[] = {
      {"POP\nEND\n", "END not followed by an empty line"},
      {"POP\nEND\n\nPOP\n", "a program without END at the end"},
      {"POP\nEND\n\n\n", "line outside the vocabulary: ''"},
      {"NUM +1\nEND\n\n", "line outside the vocabulary: 'NUM +1'"},
      {"NUM -0\nEND\n\n", "line outside the vocabulary: 'NUM -0'"},
      {"POP \nEND\n\n", "line outside the vocabulary: 'POP '"},
      {"POP\nEND", "unterminated last line"},
  };
  for (const auto& row : rows) EXPECT_EQ(machine::split(row.output).fault, row.fault);
}

}  // namespace
