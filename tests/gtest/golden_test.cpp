// Exact output bytes through the real binary: a table of small inputs for
// the formats and the reading rules. The golden files of three to five
// points, which pin the order of every line, are tests of their own
// (scripts/golden.cmake).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "process.h"
#include "samples.h"

namespace {

using namespace std::string_literals;
using samples::kNegative;
using samples::kWorked;
using samples::one;
using samples::two;
const std::string kMin = "-9223372036854775808";
const std::string kMax = "9223372036854775807";

// For numbers of 1 to 19 digits, both signs: a single-point case with the
// number as its result, and two-point cases with it as an input value and as
// a result beside short ones, and the programs they give. Every way a
// number's digits fall into words, and push lines of every length, 6 to 25
// bytes, each the longest of its case.
std::pair<std::string, std::string> digits_of_every_length() {
  std::string in, out, digits;
  for (int n = 1; n <= 19; ++n) {
    digits += static_cast<char>('0' + (n % 9 + 1));
    for (const std::string& x : {digits, "-" + digits}) {
      in += "1 5 " + x + "\n2 " + x + " 1 0 2\n2 1 3 0 " + x + "\n";
      out += one(x) + two(x, "1", "0", "2") + two("1", "3", "0", x);
    }
  }
  return {in + "0\n", out};
}
const auto kEveryLength = digits_of_every_length();

struct Golden {
  const char* name;
  std::string input;
  std::string output;
};

// How a failing row names itself.
void PrintTo(const Golden& g, std::ostream* os) {
  *os << g.name << ", input " << testing::PrintToString(g.input);
}

const Golden kGolden[] = {
    // The formats.
    {"WorkedExample", "2\n1 10\n3 20\n0\n", kWorked},
    {"SinglePoint", "1\n7 42\n0\n", one("42")},
    {"SinglePointNegativeResult", "1\n7 -42\n0\n", one("-42")},
    {"NegativeCountThenSingle", "-3\n1\n2 0\n0\n", kNegative + one("0")},
    {"NegativeCountReadsNoPairs", "-1 1 5 6 0", kNegative + one("6")},
    {"ProgramsFollowEachOther", "1 7 42 2 1 10 3 20 1 0 0 0", one("42") + kWorked + one("0")},
    {"TwoPointsOnOneLine", "2 1 10 3 20 0", two("1", "10", "3", "20")},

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
    {"WordRightAfterCount", "2x 1 10 3 20 0", two("0", "0", "0", "0")},
    {"SignRightAfterDigitsStartsTheNextNumber", "1 5 10-3 0", one("10") + kNegative},
    {"UnfilledEntryKeepsACaseBeforeThePrevious", "2 1 10 3 20 1 5 6 2 7 8 x",
     kWorked + one("6") + two("7", "8", "3", "20")},
    // A byte 0xB0 to 0xB9 less '0' looks like a digit but for its high bit:
    // in the word that holds a number's fifth digit, and in a later one.
    {"HighByteAfterFiveDigits", "1 5 12345\xb0 1 6 7 0", one("12345")},
    {"HighByteAfterThirteenDigits", "1 5 1234567890123\xb9 1 6 7 0", one("1234567890123")},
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
    {"TwentyDigitsOfZerosAndOne", "1 5 00000000000000000001 0", one("1")},
    {"DigitsOfEveryLength", kEveryLength.first, kEveryLength.second},
    {"NumberCutByAWordAfterEightDigits", "1 5 12345678x 1 5 6 0", one("12345678")},
    {"DoubleSignIsNotANumber", "1 5 --6 0", one("0")},
};

class GoldenTest : public testing::TestWithParam<Golden> {};

TEST_P(GoldenTest, WritesExactBytes) {
  const Golden& g = GetParam();
  process::Result r = process::run(g.input);
  EXPECT_TRUE(process::exited(r.exit, 0));
  EXPECT_EQ(samples::difference(r.out, g.output), "");
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, GoldenTest, testing::ValuesIn(kGolden),
                         [](const testing::TestParamInfo<Golden>& p) { return p.param.name; });

// stackgen takes no options and reads no file: with any arguments it writes
// the bytes of a run without them. The file named holds other cases.
TEST(Arguments, AreIgnored) {
  const std::string golden = STACKGEN_GOLDEN_DIR;
  const std::vector<std::string> argument_lists[] = {
      {"--help"}, {"-"}, {golden + "/three_points.in"}, {"--", "x"}, {"-h", "--version", "5"},
  };
  for (const std::vector<std::string>& args : argument_lists) {
    SCOPED_TRACE(testing::PrintToString(args));
    process::Result r = process::run("2 1 10 3 20 0\n", 20, args);
    EXPECT_TRUE(process::exited(r.exit, 0));
    EXPECT_EQ(samples::difference(r.out, kWorked), "");
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
