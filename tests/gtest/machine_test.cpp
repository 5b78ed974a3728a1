// The oracle must catch what it is there to catch, and compute what it
// claims to: exact integers, both roundings, and 64-bit hardware.
#include "machine.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "samples.h"

namespace {

using machine::Int;
using machine::Mode;
using samples::kWorked;

// The second check is the control: at input 3 the program gives 0 * 10 + 1 * 20 = 20, so a wanted
// 21 must be reported.
TEST(Machine, RunsTheWorkedExample) {
  EXPECT_EQ(machine::check(kWorked, {{1, 10}, {3, 20}}), "");
  EXPECT_NE(machine::check(kWorked, {{1, 10}, {3, 21}}), "");
}

TEST(Machine, ReportsFaults) {
  const Mode exact, wrap64{.wrap64 = true};
  // Each program starts with INT64_MIN as its only stack entry. That is why a first POP succeeds
  // and a second underflows, and why a lone NUM -1 and DIV overflows in 64 bits. Each DUP and MUL
  // squares the top: 2^126, then 2^252, which is already too wide for DIV, and 2^1008 after four.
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
  for (const auto& row : rows)
    EXPECT_EQ(machine::execute(row.program, INT64_MIN, row.mode).fault, row.fault) << row.program;
}

// The checker, the comparison and the splitter are the judges of every other
// test: each way a program or an output can be wrong, with what it says.
TEST(Machine, ChecksEachWayAProgramCanBeWrong) {
  // An empty said means the program is accepted. Points are tried in order and the message names
  // the input that failed: the constant 7 passes at input 1 and is reported at input 2. A right
  // value on top is not enough, since DUP leaves 5 twice and is still refused.
  struct {
    const char* program;
    std::vector<machine::Point> points;
    const char* said;
  } rows[] = {
      {"POP\nNUM 5\nEND\n", {{1, 5}, {2, 5}}, ""},
      {"DUP\nEND\n", {{5, 5}}, "at input 5: 2 entries left"},
      {"POP\nEND\n", {{5, 5}}, "at input 5: 0 entries left"},
      {"POP\nNUM 6\nEND\n", {{5, 5}}, "at input 5: wrong result, wanted 5"},
      {"POP\nNUM 7\nEND\n", {{1, 7}, {2, 8}}, "at input 2: wrong result, wanted 8"},
      {"POP\nPOP\nEND\n", {{5, 5}}, "at input 5: stack underflow at POP"},
      {"NUM 1\n", {{5, 5}}, "at input 5: no END"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(machine::check(row.program, row.points), row.said) << row.program;
}

// Lines count from 1, bytes from 0, and the total is the length of the wanted text, as the row
// with too much output shows: byte 4 of 4. A missing empty line is reported as wanted '', which
// keeps it apart from the end of the output.
TEST(Machine, ComparesOutputsByteForByte) {
  struct {
    const char* got;
    const char* want;
    const char* said;
  } rows[] = {
      {"POP\nEND\n\n", "POP\nEND\n\n", ""},
      {"NUM 3\nSUB\n", "NUM 4\nSUB\n", "line 1 (byte 4 of 10): 'NUM 3', wanted 'NUM 4'"},
      {"SWP\nSUB\nDIV\n", "SWP\nDIV\nSUB\n", "line 2 (byte 4 of 12): 'SUB', wanted 'DIV'"},
      {"POP\n", "POP\nEND\n", "line 2 (byte 4 of 8): the end of the output, wanted 'END'"},
      {"POP\nEND\n", "POP\n", "line 2 (byte 4 of 4): 'END', wanted the end of the output"},
      {"END\n", "END\n\n", "line 2 (byte 4 of 5): the end of the output, wanted ''"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(samples::difference(row.got, row.want), row.said) << row.got;
}

TEST(Machine, DividesTowardZeroOrTowardMinusInfinity) {
  // The two roundings differ only where the signs differ and the division leaves a remainder: -7 /
  // 2 is -3 or -4, while -8 / 2 and -7 / -2 come out the same either way.
  struct {
    int64_t a, b, toward_zero, floor;
  } rows[] = {{-7, 2, -3, -4}, {7, -2, -3, -4}, {-8, 2, -4, -4}, {7, 2, 3, 3}, {-7, -2, 3, 3}};
  for (const auto& row : rows) {
    // The input a is the dividend and already on the stack; the pushed b, on top, is the divisor.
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
  // Fatal, because the next line reads stack[0], which a faulted run need not have left.
  ASSERT_EQ(o.fault, "");
  EXPECT_EQ(o.stack[0].bits(), 129);
  // The widest value met during the run, which here is the final one: the square before it, 2^126,
  // takes 127 bits.
  EXPECT_EQ(o.bits, 129);
  EXPECT_EQ(machine::check(square_times_4, {{INT64_MIN, 0}}, {.wrap64 = true}), "");
  EXPECT_EQ(machine::check("NUM 1\nADD\nEND\n", {{INT64_MAX, INT64_MIN}}, {.wrap64 = true}), "");
  // Without wrap64 the sum is 2^63, which must not pass for INT64_MIN although their low 64 bits
  // are equal.
  EXPECT_NE(machine::check("NUM 1\nADD\nEND\n", {{INT64_MAX, INT64_MIN}}), "");
  o = machine::execute("NUM -1\nDIV\nEND\n", INT64_MIN);
  EXPECT_EQ(o.fault, "");
  EXPECT_EQ(o.stack[0].bits(), 64);
  // The same distinction for division: the exact quotient is +2^63, not the -2^63 it would wrap
  // to.
  EXPECT_NE(machine::check("NUM -1\nDIV\nEND\n", {{INT64_MIN, INT64_MIN}}), "");
}

TEST(Machine, IntArithmeticHoldsAcrossLimbs) {
  std::mt19937_64 rng(11);
  // The random shift of 0 to 63 bits varies the magnitude, so that short values turn up as often
  // as full-width ones; the last factor picks a sign.
  auto any = [&] { return static_cast<int64_t>(rng() >> (rng() % 64)) * (rng() % 2 ? 1 : -1); };
  for (int k = 0; k < 20000; ++k) {
    int64_t a = any(), b = any(), c = any(), d = any();
    // The left operand is made an Int first, so the product is formed in Int and cannot overflow
    // int64_t.
    Int ab = Int(a) * b, cd = Int(c) * d;
    // The same four factors grouped in two ways, so that carries between limbs arise at different
    // steps but must end in the same value of up to 256 bits.
    EXPECT_EQ(ab * cd, Int(a) * c * (Int(b) * d));
    EXPECT_EQ(ab + cd - ab, cd);
    EXPECT_EQ(ab - cd + cd, ab);
    // The reference works in uint64_t, where overflow is defined as reduction modulo 2^64, the
    // result wrapped() has to match.
    EXPECT_EQ((ab * cd).wrapped(), static_cast<int64_t>(static_cast<uint64_t>(a) * b * c * d));
    EXPECT_EQ((ab - cd).wrapped(),
              static_cast<int64_t>(static_cast<uint64_t>(a) * b - static_cast<uint64_t>(c) * d));
    // A product is never wider than its factors' widths together: 3 * 3 = 9 takes 4 bits, 2 + 2.
    EXPECT_LE((ab * cd).bits(), Int(a).bits() + Int(b).bits() + Int(c).bits() + Int(d).bits());
  }
}

// The exact quotients of products of two 64-bit values, up to 128 bits
// each way, worked out apart from the machine.
TEST(Machine, DividesProductsExactly) {
  // Sign and magnitude: the value is high * 2^64 + low, negated if neg is set. For a negative
  // inexact quotient the floor's magnitude is therefore one larger, as in the second row, which
  // ends in a and then b.
  struct Quotient {
    bool neg;
    uint64_t high, low;
  };
  struct {
    int64_t a, b, c, d;  // (a * b) / (c * d)
    Quotient toward_zero, floor;
  } rows[] = {
      {INT64_MIN,
       INT64_MIN,
       3,
       1,
       {false, 0x1555555555555555, 0x5555555555555555},
       {false, 0x1555555555555555, 0x5555555555555555}},
      {INT64_MIN,
       INT64_MAX,
       3,
       1,
       {true, 0x1555555555555555, 0x2aaaaaaaaaaaaaaa},
       {true, 0x1555555555555555, 0x2aaaaaaaaaaaaaab}},
      {INT64_MAX,
       INT64_MAX,
       -INT64_MAX,
       1,
       {true, 0, 0x7fffffffffffffff},
       {true, 0, 0x7fffffffffffffff}},
      {INT64_MIN,
       INT64_MAX,
       4294967297,
       2147483647,
       {true, 0, 0x8000000080000000},
       {true, 0, 0x8000000080000001}},
      {123456789012345678,
       -987654321098765432,
       1000000007,
       998244353,
       {true, 0, 0x1b1f41ea8c75e47},
       {true, 0, 0x1b1f41ea8c75e48}},
      {4611686018427400249, 7, 4611686018427387905, 1, {false, 0, 7}, {false, 0, 7}},
      {5, 7, INT64_MIN, INT64_MIN, {false, 0, 0}, {false, 0, 0}},
      {INT64_MIN, 3, 2, 1, {true, 0, 0xc000000000000000}, {true, 0, 0xc000000000000000}},
  };
  // A 64-bit half as an Int, and 2^64.
  auto half = [](uint64_t h) { return Int(static_cast<int64_t>(h >> 1)) * 2 + Int(h & 1); };
  // 2^64 fits no int64_t, so it is built as 2^32 * 2^32.
  const Int k2to64 = Int(int64_t{1} << 32) * Int(int64_t{1} << 32);
  for (const auto& row : rows) {
    for (bool floor : {false, true}) {
      const Quotient& want = floor ? row.floor : row.toward_zero;
      Int magnitude = half(want.high) * k2to64 + half(want.low);
      Int q;
      // Fatal, since q is worth comparing only if the division succeeded.
      ASSERT_TRUE(divide(Int(row.a) * row.b, Int(row.c) * row.d, floor, &q));
      EXPECT_EQ(q, want.neg ? Int(0) - magnitude : magnitude)
          << row.a << " * " << row.b << " / " << row.c << " * " << row.d
          << (floor ? ", floor" : "");
    }
  }
}

TEST(Machine, MeasuresDepthAndSize) {
  machine::Outcome o = machine::execute("DUP\nDUP\nMUL\nMUL\nEND\n", -(int64_t{1} << 40));
  // The entry holding the input counts: two DUPs on top of it make 3.
  EXPECT_EQ(o.depth, 3u);
  EXPECT_EQ(o.bits, 121);  // (2^40)^3 is 2^120
}

// The splitter accepts only the exact spelling of a line, so a plus sign, a negative zero, a
// trailing space or one empty line too many is a fault and not skipped.
TEST(Machine, SplitsOnlyWellFormedOutput) {
  EXPECT_EQ(machine::split("POP\nNUM 1\nEND\n\nNUM 0\nEND\n\n").programs.size(), 2u);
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
