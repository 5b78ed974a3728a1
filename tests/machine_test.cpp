// The oracle must catch what it is there to catch.
#include "machine.h"

#include <gtest/gtest.h>

#include "samples.h"

namespace {

using machine::Point;
using samples::kWorked;

TEST(Machine, RunsTheWorkedExample) {
  EXPECT_EQ(machine::check(kWorked, {{1, 10}, {3, 20}}), "");
  EXPECT_NE(machine::check(kWorked, {{1, 10}, {3, 21}}), "");
}

TEST(Machine, ReportsFaults) {
  struct {
    const char* program;
    const char* fault;
  } rows[] = {
      {"POP\nPOP\nEND\n", "stack underflow at POP"},
      {"SWP\nEND\n", "stack underflow at SWP"},
      {"NUM 0\nDIV\nEND\n", "division by zero"},
      {"NUM 01\nEND\n", "bad line 'NUM 01'"},
      {"NOP\nEND\n", "bad line 'NOP'"},
      {"NUM 1\n", "no END"},
  };
  for (const auto& row : rows) EXPECT_EQ(machine::execute(row.program, 5).fault, row.fault);
}

TEST(Machine, DividesTruncatingAndWrapsProductsModulo2To128) {
  // (-7) / 2 truncates to -3; (2^63)^2 * 4 is 2^128, which wraps to 0.
  EXPECT_EQ(machine::check("NUM -7\nNUM 2\nDIV\nSWP\nPOP\nEND\n", {{0, -3}}), "");
  EXPECT_EQ(machine::check("DUP\nMUL\nNUM 4\nMUL\nEND\n", {{INT64_MIN, 0}}), "");
  // The most negative input divided by -1 is exact at 128 bits; only the
  // 64-bit check of the result sees it does not fit.
  EXPECT_NE(machine::check("NUM -1\nDIV\nEND\n", {{INT64_MIN, INT64_MIN}}), "");
}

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
