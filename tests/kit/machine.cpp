/*
 * Runs the programs of a small stack machine in exact arithmetic and checks their results. check
 * calls execute once for each point, and execute works on a stack of Int, a sign with a magnitude
 * of 64-bit limbs, lowest limb first. split cuts a text of many programs into single ones and
 * holds its lines to the same spelling that execute accepts. Failures come back as text in a fault
 * or a returned string: the overflow_error that Limbs throws is caught in execute.
 */
#include "machine.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <stdexcept>

namespace machine {

// The limit applies to the size asked for, before any trim: add asks for one limb more than its
// longer operand and multiply for both sizes together, so a result that would fit once trimmed can
// still throw.
Limbs::Limbs(size_t n) : n_(n) {
  if (n > kMost) throw std::overflow_error("a value too large for the machine");
}

bool Limbs::operator==(const Limbs& o) const {
  return n_ == o.n_ && std::equal(d_.begin(), d_.begin() + n_, o.d_.begin());
}

namespace {

// A magnitude of up to 128 bits, in the two halves that every target's
// integers hold: 32-bit targets have no 128-bit type.
struct Wide {
  uint64_t hi = 0, lo = 0;
};

bool less(Wide a, Wide b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }
Wide minus(Wide a, Wide b) { return {a.hi - b.hi - (a.lo < b.lo), a.lo - b.lo}; }
Wide shifted_left(Wide a, int k) {  // 0 <= k < 128
  // Apart from the rest because a.lo >> (64 - k) would shift by 64 here, which is undefined.
  if (k == 0) return a;
  if (k >= 64) return {a.lo << (k - 64), 0};
  return {a.hi << k | a.lo >> (64 - k), a.lo << k};
}
int bit_width(Wide a) {
  return a.hi != 0 ? 128 - std::countl_zero(a.hi) : 64 - std::countl_zero(a.lo);
}

// a * b + c + d, which cannot wrap: the low half, and the high half in *high.
uint64_t multiply_add(uint64_t a, uint64_t b, uint64_t c, uint64_t d, uint64_t* high) {
  // The largest result, (2^64 - 1)^2 + 2 * (2^64 - 1), is exactly 2^128 - 1, so two halves always
  // hold it.
  constexpr uint64_t kHalf = 0xFFFFFFFF;
  uint64_t al = a & kHalf, ah = a >> 32, bl = b & kHalf, bh = b >> 32;
  uint64_t ll = al * bl, lh = al * bh, hl = ah * bl, hh = ah * bh;
  uint64_t middle = (ll >> 32) + (lh & kHalf) + (hl & kHalf);  // at most 3 * (2^32 - 1)
  uint64_t low = (middle << 32) | (ll & kHalf);
  uint64_t hi = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
  uint64_t sum = low + c;
  hi += sum < c;
  low = sum + d;
  hi += low < d;
  *high = hi;
  return low;
}

int compare(const Limbs& a, const Limbs& b) {
  // More limbs means a larger value only if neither top limb is zero, which trim ensures.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (size_t i = a.size(); i-- > 0;)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

Limbs add(const Limbs& a, const Limbs& b) {
  Limbs s(std::max(a.size(), b.size()) + 1);
  uint64_t carry = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    uint64_t ai = i < a.size() ? a[i] : 0, bi = i < b.size() ? b[i] : 0;
    uint64_t sum = ai + bi;
    // At most one of the two additions wraps: if ai + bi does, sum is at most 2^64 - 2 and has
    // room for the carry.
    uint64_t out = sum < ai;
    s[i] = sum + carry;
    carry = out + (s[i] < carry);
  }
  return s;
}

Limbs subtract(const Limbs& a, const Limbs& b) {  // a >= b
  Limbs d(a.size());
  uint64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    uint64_t bi = i < b.size() ? b[i] : 0;
    d[i] = a[i] - bi - borrow;
    borrow = a[i] < bi || (a[i] == bi && borrow) ? 1 : 0;
  }
  return d;
}

Limbs multiply(const Limbs& a, const Limbs& b) {
  Limbs p(a.size() + b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    uint64_t carry = 0;
    for (size_t j = 0; j < b.size(); ++j)
      p[i + j] = multiply_add(a[i], b[j], p[i + j], carry, &carry);
    // Earlier rows reached only p[i + b.size() - 1], so this limb is still unused and can be
    // assigned.
    p[i + b.size()] = carry;
  }
  return p;
}

bool to_wide(const Limbs& a, Wide* m) {
  if (a.size() > 2) return false;
  *m = {a.size() > 1 ? a[1] : 0, a.empty() ? 0 : a[0]};
  return true;
}

// The value of a push line's number, if it is written as "%lld" writes it.
bool canonical(std::string_view s, int64_t* x) {
  // from_chars also takes "007" and "-0"; writing the value back and comparing refuses them. *x
  // may be set even when the result is false.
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
  // Negating as unsigned gives INT64_MIN its magnitude of 2^63, where negating x itself would
  // overflow.
  if (x != 0) mag_[0] = neg_ ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
}

// Restores the form that compare and bits rely on: no zero limb at the top, and no minus sign on
// zero.
void Int::trim() {
  while (!mag_.empty() && mag_.back() == 0) mag_.pop_back();
  if (mag_.empty()) neg_ = false;
}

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

// Returns false, with *q untouched, if b is zero or either magnitude needs more than 128 bits. q
// may point to a or b, as it does in execute, so both are read in full before *q is written.
bool divide(const Int& a, const Int& b, bool floor, Int* q) {
  Wide n, d;
  if (b.mag_.empty() || !to_wide(a.mag_, &n) || !to_wide(b.mag_, &d)) return false;
  // Shift and subtract, from d aligned under n's top bit down to d itself.
  Wide m;
  // For 7 / 2, k starts at 1: 7 - 4 leaves 3 and m = 1, then 3 - 2 leaves 1 and m = 3. n ends as
  // the remainder. If n is shorter than d the loop is skipped and the quotient is 0.
  for (int k = bit_width(n) - bit_width(d); k >= 0; --k) {
    Wide part = shifted_left(d, k);
    m = shifted_left(m, 1);
    if (!less(n, part)) {
      n = minus(n, part);
      m.lo |= 1;
    }
  }
  bool neg = a.neg_ != b.neg_;
  // With floor, -7 / 2 has remainder 1 and goes from -3 to -4. A nonzero remainder means d is at
  // least 2, so adding one cannot overflow m.
  if (floor && neg && (n.hi | n.lo) != 0) {  // toward minus infinity: one further from zero
    m.lo += 1;
    m.hi += m.lo == 0;
  }
  *q = Int();
  q->neg_ = neg;
  q->mag_ = Limbs(2);
  q->mag_[0] = m.lo;
  q->mag_[1] = m.hi;
  q->trim();
  return true;
}

int Int::bits() const {
  return mag_.empty() ? 0 : static_cast<int>(64 * mag_.size()) - std::countl_zero(mag_.back());
}

// The value modulo 2^64 read as two's complement: 2^63 becomes INT64_MIN.
int64_t Int::wrapped() const {
  uint64_t low = mag_.empty() ? 0 : mag_[0];
  return static_cast<int64_t>(neg_ ? 0 - low : low);
}

Outcome execute(std::string_view program, int64_t x, Mode mode) {
  Outcome o;
  std::vector<Int>& s = o.stack;
  s.push_back(x);
  // Looking at the top alone is enough for bits: POP and SWP only uncover values that were
  // measured when they were the top.
  auto note = [&] {
    o.depth = std::max(o.depth, s.size());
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
      // Tested before the stack size, so that an unknown line, for which need is 2, is not
      // reported as an underflow.
      if (!mnemonic(line)) return o.fault = "bad line '" + std::string(line) + "'", o;
      if (s.size() < need) return o.fault = "stack underflow at " + std::string(line), o;
      if (line == "POP") {
        s.pop_back();
      } else if (line == "DUP") {
        s.push_back(s.back());
      } else if (line == "SWP") {
        std::swap(s[s.size() - 1], s[s.size() - 2]);
      } else {
        Int b = s.back();
        s.pop_back();
        Int& a = s.back();
        if (line == "ADD") a = a + b;
        if (line == "SUB") a = a - b;
        if (line == "MUL") a = a * b;
        if (line == "DIV") {
          if (b == Int(0)) return o.fault = "division by zero", o;
          // The quotient 2^63 does not fit 64 bits; here it is a fault rather than a wrapped
          // value. Without wrap64 the division goes ahead and gives 2^63.
          if (mode.wrap64 && a == Int(INT64_MIN) && b == Int(-1)) return o.fault = "-2^63 / -1", o;
          if (!divide(a, b, mode.floor, &a)) return o.fault = "DIV beyond 128 bits", o;
        }
        // Reducing after each operation keeps every entry within int64_t in this mode.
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

// start is the first byte of the current program and at the next line to read. In "NUM 6\nEND\n\n"
// the program is the first 10 bytes, its END line included, and start moves to 11, past the empty
// line. On a fault, the programs already found stay in the result.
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
    if (output.substr(at, 1) != "\n") return p.fault = "END not followed by an empty line", p;
    start = ++at;
  }
  if (start != output.size()) p.fault = "a program without END at the end";
  return p;
}

// Returns the first failure, or an empty string if each point leaves exactly one entry, equal to
// its y. An empty list of points passes.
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
