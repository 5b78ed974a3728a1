// Exact output bytes for small inputs, through the real binary.
#include <gtest/gtest.h>

#include <string>

#include "process.h"

namespace {

using namespace std::string_literals;

// The worked example: points (1, 10) and (3, 20).
const std::string kWorked =
    "DUP\nNUM 0\n"
    "SWP\nNUM 1\n"
    "SWP\nNUM 3\nSUB\nNUM 1\nNUM 3\nSUB\nDIV\nMUL\n"
    "NUM 10\nMUL\nADD\n"
    "SWP\nNUM 1\n"
    "SWP\nNUM 1\nSUB\nNUM 3\nNUM 1\nSUB\nDIV\nMUL\n"
    "NUM 20\nMUL\nADD\n"
    "END\n\n";

// The same 30 lines for any two points.
std::string two(const std::string& v0, const std::string& r0, const std::string& v1,
                const std::string& r1) {
  // Folds one quotient into the running product. SWP lifts the input x over the product so far,
  // the two SUBs give x - vj and vi - vj, and DIV and MUL multiply the quotient in. With vi = 1
  // and vj = 3, an input of 1 gives -2 / -2 = 1 and an input of 3 gives 0 / -2 = 0.
  auto factor = [](const std::string& vi, const std::string& vj) {
    return "SWP\nNUM " + vj + "\nSUB\nNUM " + vi + "\nNUM " + vj + "\nSUB\nDIV\nMUL\n";
  };
  // Each parenthesised part is one point's term: start a product at 1, apply the factor, scale by
  // the result, add to the sum. One DUP is enough for two points: the first term uses up the copy
  // and the second the original input, so that only the sum is left at END.
  return "DUP\nNUM 0\n" + ("SWP\nNUM 1\n" + factor(v0, v1) + "NUM " + r0 + "\nMUL\nADD\n") +
         ("SWP\nNUM 1\n" + factor(v1, v0) + "NUM " + r1 + "\nMUL\nADD\n") + "END\n\n";
}

// A single point needs no arithmetic: POP drops the input, whatever it is, and the result is
// pushed as a constant.
std::string one(const std::string& r0) { return "POP\nNUM " + r0 + "\nEND\n\n"; }

// Has no POP, so the input stays on the stack beneath the 0.
const std::string kNegative = "NUM 0\nEND\n\n";
const std::string kMin = "-9223372036854775808";
const std::string kMax = "9223372036854775807";

// The name becomes part of a gtest test name, so it must be unique in the table and hold only
// letters and digits.
struct Golden {
  const char* name;
  // A std::string and not a char pointer, so that the NulEndsRun row keeps the bytes after its
  // NUL.
  std::string input;
  std::string output;
};

// Expected outputs also show what an unfilled entry holds: 0 at the start ("1 5" gives 0), later
// the value of an earlier case. After points 1 10 3 20, the cut case 2 5 6 x is written with 5 6
// and the old 3 20.
const Golden kGolden[] = {
    // The formats.
    {"WorkedExample", "2\n1 10\n3 20\n0\n", kWorked},
    {"SinglePoint", "1\n7 42\n0\n", one("42")},
    {"SinglePointNegativeResult", "1\n7 -42\n0\n", one("-42")},
    {"NegativeCountThenSingle", "-3\n1\n2 0\n0\n", kNegative + one("0")},
    {"NegativeCountReadsNoPairs", "-1 1 5 6 0", kNegative + one("6")},
    {"ProgramsFollowEachOther", "1 7 42 2 1 10 3 20 1 0 0 0", one("42") + kWorked + one("0")},
    {"TwoPointsTemplateMatchesWorked", "2 1 10 3 20 0", two("1", "10", "3", "20")},

    // Where the run ends.
    {"ZeroAlone", "0\n", ""},
    {"EmptyInput", "", ""},
    {"WordFirst", "hello 1 5 6 0", ""},
    {"NothingReadAfterZero", "1 5 6 0 1 5 7 0", one("6")},
    {"EndOfInputAtCount", "1 5 6\n", one("6")},
    {"EndOfInputInLastNumber", "1 5 6", one("6")},
    {"EndOfInputInPairKeepsZero", "1 5", one("0")},
    {"EndOfInputInCaseKeepsEarlier", "1 5 6 1 7", one("6") + one("6")},
    {"EndOfInputInTwoPointCase", "2 1 10 3", two("1", "10", "3", "0")},
    {"EndOfInputAfterSign", "1 5 6 1 7 -", one("6") + one("6")},
    {"LoneSignIsFinal", "2 1 10 - 5 6 0", two("1", "10", "0", "0")},
    {"LonePlusIsFinal", "1 5 + 7 0", one("0")},
    {"WordMidCaseKeepsEarlierEntries", "2 1 10 3 20 2 5 6 x 9 0",
     kWorked + two("5", "6", "3", "20")},
    {"WordRightAfterNumber", "1 5 6abc 1 5 7 0", one("6")},
    {"NulEndsRun", "1 5 6\0 1 5 7 0"s, one("6")},
    {"CountAboveFiveEnds", "1 5 6 6 1 2 3 4 5 6 7 8 9 10 11 12 0", one("6")},
    {"HugeCountEnds", "9223372036854775807 1 2 3 4", ""},
    {"CountOutOfRangeEnds", "9223372036854775808 1 5 6 0", ""},

    // Numbers: separators, signs, zeros and the 64-bit range.
    {"EverySeparator", "1\t5\v6\f1\r7 8\r\n1\n\n9\n \n10 0", one("6") + one("8") + one("10")},
    {"PlusSignAndLeadingZeros", "+1 +05 -0006 00001 0 +0 0", one("-6") + one("0")},
    {"MinusZero", "1 5 -0 -0", one("0")},
    {"Extremes", "1 0 " + kMin + " 1 0 " + kMax + " 0", one(kMin) + one(kMax)},
    {"ExtremesWithZeros", "1 0 -0000000000000000000000009223372036854775808 0", one(kMin)},
    {"ExtremePoints", "2 " + kMin + " " + kMax + " " + kMax + " " + kMin + " 0",
     two(kMin, kMax, kMax, kMin)},
    {"AboveMaxIsNotANumber", "1 5 9223372036854775808 1 5 6 0", one("0")},
    {"BelowMinIsNotANumber", "1 5 -9223372036854775809 1 5 6 0", one("0")},
    {"TwentyDigitsDoNotWrap", "1 5 18446744073709551622 1 5 6 0", one("0")},
    {"DoubleSignIsNotANumber", "1 5 --6 0", one("0")},
};

class GoldenTest : public testing::TestWithParam<Golden> {};

// Exit status 0 and an empty stderr are required of every row, malformed input included: bad input
// shows only in where the output stops.
TEST_P(GoldenTest, WritesExactBytes) {
  const Golden& g = GetParam();
  process::Result r = process::run(g.input);
  EXPECT_TRUE(process::exited(r.exit, 0));
  EXPECT_EQ(r.out, g.output);
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, GoldenTest, testing::ValuesIn(kGolden),
                         [](const testing::TestParamInfo<Golden>& p) { return p.param.name; });

}  // namespace
