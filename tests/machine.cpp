/*
 * Runs stack programs line by line on integers held as a sign and a magnitude, and tells what
 * stopped them or whether they gave the wanted results. Operators pass from execute through Int to
 * helpers that work limb by limb; trim then restores the single form per value that comparison
 * relies on. A magnitude that outgrows its limbs throws, which execute turns into a fault. split
 * accepts the same lines as execute, and check calls execute for one point after another until one
 * fails.
 */
#include "machine.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <stdexcept>

namespace machine {

Limbs::Limbs(size_t n) : n_(n) {
  if (n > kMost) throw std::overflow_error("a value too large for the machine");
}

bool Limbs::operator==(const Limbs& o) const {
  return n_ == o.n_ && std::equal(d_.begin(), d_.begin() + n_, o.d_.begin());
}

namespace {

__extension__ typedef unsigned __int128 U128;

// Neither may have a high zero limb: only then does the one with more limbs have the larger value.
int compare(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

Limbs add(const Limbs& a, const Limbs& b) {
  Limbs s(std::max(a.size(), b.size()) + 1);
  U128 carry = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    carry += U128{i < a.size() ? a[i] : 0} + (i < b.size() ? b[i] : 0);
    s[i] = static_cast<uint64_t>(carry);
    carry >>= 64;
  }
  return s;
}

Limbs subtract(const Limbs& a, const Limbs& b) {  // a >= b
  Limbs d(a.size());
  uint64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    uint64_t bi = i < b.size() ? b[i] : 0;
    d[i] = a[i] - bi - borrow;
    // Equal limbs borrow only if a borrow came in. For 2^64 - 1, limb 0 becomes 2^64 - 1 with a
    // borrow, and limb 1 becomes 1 - 0 - 1 = 0, left for trim to drop.
    borrow = a[i] < bi || (a[i] == bi && borrow) ? 1 : 0;
  }
  return d;
}

Limbs multiply(const Limbs& a, const Limbs& b) {
  Limbs p(a.size() + b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    U128 carry = 0;
    for (size_t j = 0; j < b.size(); ++j) {
      // Fits 128 bits even at its largest: (2^64 - 1)^2 + 2 * (2^64 - 1) = 2^128 - 1.
      carry += U128{a[i]} * b[j] + p[i + j];
      p[i + j] = static_cast<uint64_t>(carry);
      carry >>= 64;
    }
    p[i + b.size()] = static_cast<uint64_t>(carry);
  }
  return p;
}

bool to128(const Limbs& a, U128* m) {
  if (a.size() > 2) return false;
  *m = (a.size() > 1 ? U128{a[1]} << 64 : 0) | (a.empty() ? 0 : a[0]);
  return true;
}

// The value of a push line's number, if it is written as "%lld" writes it.
bool canonical(std::string_view s, int64_t* x) {
  // from_chars accepts 01 and -0, so the number is written out again and compared: 01 comes back
  // as 1 and is refused.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *x);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  char back[24];
  auto out = std::to_chars(back, back + sizeof back, *x).ptr;
  return std::string_view(back, static_cast<size_t>(out - back)) == s;
}

bool mnemonic(std::string_view s) {
  for (std::string_view m : {"POP", "DUP", "SWP", "ADD", "SUB", "MUL", "DIV", "END"})
    if (s == m) return true;
  return false;
}

bool well_formed(std::string_view line) {
  int64_t x;
  return mnemonic(line) || (line.substr(0, 4) == "NUM " && canonical(line.substr(4), &x));
}

}  // namespace

Int::Int(int64_t x) : neg_(x < 0), mag_(x != 0) {
  // Negating in unsigned arithmetic gives -2^63 its magnitude 2^63, which int64_t cannot hold.
  if (x != 0) mag_[0] = neg_ ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
}

// Keeps zero to one form, empty and not negative, so that the memberwise == holds.
void Int::trim() {
  while (!mag_.empty() && mag_.back() == 0) mag_.pop_back();
  if (mag_.empty()) neg_ = false;
}

// With unlike signs the smaller magnitude comes off the larger, as subtract requires, and the sum
// takes the larger one's sign: 3 + -5 gives -(5 - 3).
Int operator+(const Int& a, const Int& b) {
  Int s;
  if (a.neg_ == b.neg_) {
    s.neg_ = a.neg_;
    s.mag_ = add(a.mag_, b.mag_);
  } else if (compare(a.mag_, b.mag_) >= 0) {
    s.neg_ = a.neg_;
    s.mag_ = subtract(a.mag_, b.mag_);
  } else {
    s.neg_ = b.neg_;
    s.mag_ = subtract(b.mag_, a.mag_);
  }
  s.trim();
  return s;
}

Int operator-(const Int& a, const Int& b) {
  Int minus_b = b;
  minus_b.neg_ = !b.neg_;
  minus_b.trim();
  return a + minus_b;
}

Int operator*(const Int& a, const Int& b) {
  Int p;
  p.neg_ = a.neg_ != b.neg_;
  p.mag_ = multiply(a.mag_, b.mag_);
  p.trim();
  return p;
}

bool divide(const Int& a, const Int& b, bool floor, Int* q) {
  U128 n, d;
  if (b.mag_.empty() || !to128(a.mag_, &n) || !to128(b.mag_, &d)) return false;
  U128 m = n / d;
  // Worked out before *q is written, because execute passes the same Int as a and q.
  bool neg = a.neg_ != b.neg_;
  // For -7 / 2, m is 3 with remainder 1 and becomes 4. A remainder means d is at least 2, so m has
  // room to grow.
  if (floor && neg && n % d != 0) ++m;  // toward minus infinity: one further from zero
  *q = Int();
  q->neg_ = neg;
  q->mag_ = Limbs(2);
  q->mag_[0] = static_cast<uint64_t>(m);
  q->mag_[1] = static_cast<uint64_t>(m >> 64);
  q->trim();
  return true;
}

int Int::bits() const {
  // 2^64 has the limbs 0 and 1: 128 less 63 leading zeros is 65 bits.
  return mag_.empty() ? 0 : static_cast<int>(64 * mag_.size()) - std::countl_zero(mag_.back());
}

int64_t Int::wrapped() const {
  uint64_t low = mag_.empty() ? 0 : mag_[0];
  return static_cast<int64_t>(neg_ ? 0 - low : low);
}

Outcome execute(std::string_view program, int64_t x, Mode mode) {
  Outcome o;
  std::vector<Int>& s = o.stack;
  s.push_back(x);
  auto note = [&] {
    o.depth = std::max(o.depth, s.size());
    // The top alone is enough: an entry further down was measured when it was pushed or computed.
    if (!s.empty()) o.bits = std::max(o.bits, s.back().bits());
  };
  note();
  try {  // Int arithmetic throws when a value outgrows Limbs
    while (!program.empty()) {
      size_t nl = program.find('\n');
      std::string_view line = program.substr(0, nl);
      program.remove_prefix(nl == std::string_view::npos ? program.size() : nl + 1);

      int64_t n;
      if (line == "END") return o;
      if (line.substr(0, 4) == "NUM " && canonical(line.substr(4), &n)) {
        s.push_back(n);
        note();
        continue;
      }
      size_t need = line == "POP" || line == "DUP" ? 1 : 2;
      // Comes before the size test, so that an unknown word is reported as such even on a short
      // stack.
      if (!mnemonic(line)) return o.fault = "bad line '" + std::string(line) + "'", o;
      if (s.size() < need) return o.fault = "stack underflow at " + std::string(line), o;
      if (line == "POP") {
        s.pop_back();
      } else if (line == "DUP") {
        s.push_back(s.back());
      } else if (line == "SWP") {
        std::swap(s[s.size() - 1], s[s.size() - 2]);
      } else {
        // Copied, since pop_back destroys the entry; a is then the new top and takes the result in
        // place.
        Int b = s.back();
        s.pop_back();
        Int& a = s.back();
        if (line == "ADD") a = a + b;
        if (line == "SUB") a = a - b;
        if (line == "MUL") a = a * b;
        if (line == "DIV") {
          if (b == Int(0)) return o.fault = "division by zero", o;
          if (mode.wrap64 && a == Int(INT64_MIN) && b == Int(-1)) return o.fault = "-2^63 / -1", o;
          if (!divide(a, b, mode.floor, &a)) return o.fault = "DIV beyond 128 bits", o;
        }
        // A quotient passes through unchanged: in this mode entries fit 64 bits, and the one
        // quotient that would not was stopped above.
        if (mode.wrap64) a = a.wrapped();
      }
      note();
    }
  } catch (const std::overflow_error& e) {
    return o.fault = e.what(), o;
  }
  o.fault = "no END";
  return o;
}

Programs split(std::string_view output) {
  Programs p;
  size_t start = 0, at = 0;
  while (at < output.size()) {
    size_t nl = output.find('\n', at);
    if (nl == std::string_view::npos) return p.fault = "unterminated last line", p;
    std::string_view line = output.substr(at, nl - at);
    if (!well_formed(line)) {
      p.fault = "line outside the vocabulary: '" + std::string(line) + "'";
      return p;
    }
    at = nl + 1;
    if (line != "END") continue;
    p.programs.push_back(output.substr(start, at - start));
    // Where the output ends right after END, substr gives an empty view, so the missing line is a
    // fault and not an exception.
    if (output.substr(at, 1) != "\n") return p.fault = "END not followed by an empty line", p;
    start = ++at;
  }
  if (start != output.size()) p.fault = "a program without END at the end";
  return p;
}

std::string check(std::string_view program, const std::vector<Point>& points, Mode mode) {
  for (const Point& pt : points) {
    Outcome o = execute(program, pt.x, mode);
    std::string at = "at input " + std::to_string(pt.x) + ": ";
    if (!o.fault.empty()) return at + o.fault;
    if (o.stack.size() != 1) return at + std::to_string(o.stack.size()) + " entries left";
    if (!(o.stack[0] == Int(pt.y))) return at + "wrong result, wanted " + std::to_string(pt.y);
  }
  return "";
}

}  // namespace machine
