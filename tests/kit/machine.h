// A small stack machine for the programs stackgen writes, and checks of
// stackgen's output built on it. Its numbers are exact integers of any size,
// or, in its 64-bit mode, what 64-bit two's-complement hardware gives.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace machine {

// The 64-bit limbs of a magnitude, lowest first: up to 768 bits, far more
// than any written program needs, kept in place so that copies are cheap.
class Limbs {
 public:
  static constexpr size_t kMost = 12;
  explicit Limbs(size_t n = 0);  // n zero limbs; std::overflow_error past kMost
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  uint64_t& operator[](size_t i) { return d_[i]; }
  uint64_t operator[](size_t i) const { return d_[i]; }
  uint64_t back() const { return d_[n_ - 1]; }
  void pop_back() { --n_; }
  bool operator==(const Limbs& o) const;

 private:
  std::array<uint64_t, kMost> d_{};
  size_t n_ = 0;
};

// An exact integer: a sign and a magnitude. Arithmetic that needs more limbs
// than Limbs holds throws std::overflow_error.
class Int {
 public:
  Int(int64_t x = 0);
  friend Int operator+(const Int& a, const Int& b);
  friend Int operator-(const Int& a, const Int& b);
  friend Int operator*(const Int& a, const Int& b);
  // The quotient rounded toward zero, or toward minus infinity; false when
  // b is 0 or a magnitude needs more than 128 bits.
  friend bool divide(const Int& a, const Int& b, bool floor, Int* q);
  friend bool operator==(const Int& a, const Int& b) = default;

  int bits() const;         // of the magnitude: 0 for 0, 64 for -2^63
  int64_t wrapped() const;  // the value modulo 2^64, as two's complement

 private:
  bool neg_ = false;
  Limbs mag_;  // no high zero limb; empty for 0
  void trim();
};

struct Mode {
  bool wrap64 = false;  // ADD, SUB, MUL wrap modulo 2^64; DIV faults on -2^63 / -1
  bool floor = false;   // DIV rounds toward minus infinity, not toward zero
};

struct Point {
  int64_t x;  // input value
  int64_t y;  // wanted result
};

// What a program left when run from one input: the fault that stopped it,
// empty when it reached END, the stack as it then stood, and what the run
// asked of the machine on the way.
struct Outcome {
  std::string fault;
  std::vector<Int> stack;
  size_t depth = 0;  // the most entries the stack held
  int bits = 0;      // the largest magnitude of any entry, in bits
};

// Runs one program, its lines up to and including END, started with x alone
// on the stack.
Outcome execute(std::string_view program, int64_t x, Mode mode = {});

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
std::string check(std::string_view program, const std::vector<Point>& points, Mode mode = {});

}  // namespace machine
