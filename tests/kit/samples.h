// Expected output that several test files share, and a comparison that
// says where output differs from it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "machine.h"

namespace samples {

// The program for the points (1, 10) and (3, 20), with its terminator.
inline const std::string kWorked =
    "DUP\nNUM 0\n"
    "SWP\nNUM 1\n"
    "SWP\nNUM 3\nSUB\nNUM 1\nNUM 3\nSUB\nDIV\nMUL\n"
    "NUM 10\nMUL\nADD\n"
    "SWP\nNUM 1\n"
    "SWP\nNUM 1\nSUB\nNUM 3\nNUM 1\nSUB\nDIV\nMUL\n"
    "NUM 20\nMUL\nADD\n"
    "END\n\n";

// The program for one to five points, each value given as %lld writes it:
// input value first, wanted result second; with no points, the program for
// a negative count.
using Texts = std::vector<std::pair<std::string, std::string>>;
inline std::string program(const Texts& p) {
  const size_t n = p.size();
  if (n == 1) return "POP\nNUM " + p[0].second + "\nEND\n\n";
  std::string s;
  for (size_t k = 1; k < n; ++k) s += "DUP\n";
  s += "NUM 0\n";
  for (size_t i = 0; i < n; ++i) {
    s += "SWP\n";
    for (size_t k = 2; k < n; ++k) s += "DUP\n";
    s += "NUM 1\n";
    for (size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      const std::string& vi = p[i].first;
      const std::string& vj = p[j].first;
      s += "SWP\nNUM " + vj + "\nSUB\nNUM " + vi + "\nNUM " + vj + "\nSUB\nDIV\nMUL\n";
    }
    s += "NUM " + p[i].second + "\nMUL\nADD\n";
  }
  return s + "END\n\n";
}

inline std::string program(const std::vector<machine::Point>& points) {
  Texts texts;
  for (const machine::Point& p : points)
    texts.emplace_back(std::to_string(p.x), std::to_string(p.y));
  return program(texts);
}

inline std::string two(const std::string& v0, const std::string& r0, const std::string& v1,
                       const std::string& r1) {
  return program({{v0, r0}, {v1, r1}});
}

// The program for a single point whose wanted result is written r0.
inline std::string one(const std::string& r0) { return program({{"", r0}}); }

inline const std::string kNegative = program(Texts{});

// Empty when got is want; otherwise the first line where they differ, as
// "line 7 (byte 24 of 30): 'NUM 3', wanted 'SUB'", or where one ends early.
inline std::string difference(std::string_view got, std::string_view want) {
  if (got == want) return "";
  size_t at = static_cast<size_t>(
      std::mismatch(got.begin(), got.end(), want.begin(), want.end()).first - got.begin());
  size_t start = got.rfind('\n', at == 0 ? 0 : at - 1);
  start = at == 0 || start == std::string_view::npos ? 0 : start + 1;
  auto line_at = [start](std::string_view s) {
    if (start >= s.size()) return std::string("the end of the output");
    return std::string(1, '\'').append(s.substr(start, s.find('\n', start) - start)).append("'");
  };
  size_t number = 1 + static_cast<size_t>(std::count(got.begin(), got.begin() + start, '\n'));
  // Appended, not joined with + to a literal: g++ at -O3 warns falsely
  // (-Wrestrict) on "literal" + std::string.
  std::string where = "line ";
  where += std::to_string(number);
  where += " (byte " + std::to_string(at) + " of " + std::to_string(want.size()) + "): ";
  return where + line_at(got) + ", wanted " + line_at(want);
}

}  // namespace samples
