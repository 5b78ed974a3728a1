// A small exact stack machine for the programs stackgen writes, and checks of
// stackgen's output built on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace machine {

// ADD, SUB and MUL are exact modulo 2^128, so a result that fits in 64 bits
// comes out exact however large the products it passes through; every DIV of
// a written program has a numerator and divisor within 65 bits, exact here.
__extension__ typedef unsigned __int128 Word;

struct Point {
  int64_t x;  // input value
  int64_t y;  // wanted result
};

// What a program left when run from one input: the fault that stopped it,
// empty when it reached END, and the stack as it then stood.
struct Outcome {
  std::string fault;
  std::vector<Word> stack;
};

// Runs one program, its lines up to and including END, started with x alone
// on the stack.
Outcome execute(std::string_view program, int64_t x);

// Splits output into its programs, each up to and including its END line;
// the fault is empty unless a line is outside the vocabulary, a program is
// not closed by END and one empty line, or anything follows the last one.
struct Programs {
  std::string fault;
  std::vector<std::string_view> programs;
};
Programs split(std::string_view output);

// Empty when the program, run from each point's input, ends with that
// point's wanted result alone; otherwise what went wrong.
std::string check(std::string_view program, const std::vector<Point>& points);

}  // namespace machine
