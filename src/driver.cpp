// The case reader and driver. Standard input is a stream of signed 64-bit
// decimal numbers: a count, then that many pairs of input value and wanted
// result, case after case; a count of 0 ends the stream.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "stackgen.h"

int64_t N;
int64_t v[kPoints];
int64_t r[kPoints];
Push vt[kPoints];
Push rt[kPoints];
size_t longest;

namespace {

// The input buffer, filled by read(2). After the data comes the sentinel at
// *end: it is no space, sign or digit, so every scan stops there, and
// p == end tells it from a NUL of the input. Then slack, so that a number's
// text is copied as one block of fixed size, and a word of eight bytes can be
// read from any place up to the sentinel.
constexpr size_t kInSize = 64 << 10;
// The bytes copied of a number's text: at least the longest that the reader
// copies, a sign and 19 digits (20), rounded up to whole words.
constexpr size_t kCopy = 24;
static_assert(kCopy >= 20 && kNumberAt + kCopy <= sizeof(Push::text));
static_assert(1 + kCopy >= 8);
unsigned char buf[kInSize + 1 + kCopy];

// buf[kInSize] is 0 for good: reads stop short of it, and the sentinel
// written after the data is 0 too.
constexpr const unsigned char* kNothing = buf + kInSize;

struct Input {
  int fd = 0;
  const unsigned char* pos = kNothing;  // the next unread byte
  const unsigned char* end = kNothing;  // the sentinel after the data
  // No number is left to read: the input is exhausted, or could not be read,
  // or a read met something that is not a number. pos is then at end.
  bool ended = false;
  bool read_error = false;
};
Input in;

// Space, tab, line feed, vertical tab, form feed and carriage return.
constexpr auto kSpace = [] {
  std::array<bool, 256> s{};
  for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) s[static_cast<unsigned char>(c)] = true;
  return s;
}();
bool space(unsigned char c) { return kSpace[c]; }

// Reads more input into the buffer; false at the end of the input. All output
// decided so far goes out first, so a peer waiting for it is not kept waiting.
// Out of line, as it runs once a buffer: inlined, it would crowd the case loop.
[[gnu::noinline]] bool fill() {
  if (in.ended || !flush()) return false;  // once the output fails, reading stops
  ssize_t n;
  do {
    n = read(in.fd, buf, kInSize);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) {
    if (n < 0) {
      std::fprintf(stderr, "stackgen: read error: %s\n", std::strerror(errno));
      in.read_error = true;
    }
    in.ended = true;
    return false;
  }
  in.pos = buf;
  in.end = buf + n;
  buf[n] = 0;
  return true;
}

// At the end of the buffer, moves p to freshly read input; false if p is not
// at the end or there is no more input (p then stays at the end).
bool refilled(const unsigned char*& p) {
  if (p != in.end || !fill()) return false;
  p = in.pos;
  return true;
}

// A read that converts nothing is final: every later read stops at once.
bool fail() {
  in.ended = true;
  in.pos = in.end;
  return false;
}

// Reads a number from anywhere: across refills, through any run of zeros.
// Out of line, as it serves only numbers cut by the buffer's end and unusual
// spellings: inlined, it would crowd the case loop.
[[gnu::noinline]] bool get_any(int64_t* x, Push* text) {
  if (in.ended) return false;
  const unsigned char* p = in.pos;
  do {
    while (space(*p)) ++p;
  } while (refilled(p));

  bool neg = *p == '-';
  if (neg || *p == '+') ++p;  // a sign last in the buffer: the loops below refill
  bool zeros = false;
  do {
    for (; *p == '0'; ++p) zeros = true;
  } while (refilled(p));

  // Up to 19 significant digits cannot wrap; with more, m is not used. The
  // count stops at 20, out of range at any length, so that no run of digits
  // wraps it, whatever the width of size_t.
  uint64_t m = 0;
  size_t digits = 0;
  do {
    const unsigned char* first = p;
    for (uint64_t d; (d = *p - uint64_t{'0'}) < 10; ++p) m = m * 10 + d;
    digits = std::min(digits + static_cast<size_t>(p - first), size_t{20});
  } while (refilled(p));
  if (!zeros && digits == 0) return fail();
  if (digits > 19 || m > uint64_t{INT64_MAX} + neg) return fail();

  in.pos = p;
  *x = static_cast<int64_t>(neg ? 0 - m : m);
  if (text) number(text, *x);
  return true;
}

// Eight digits a load, for long numbers: a word of input holds eight
// characters, the first in its low byte, and a few multiplications turn eight
// digits into their value, in fewer instructions than eight steps of a digit
// loop. Where words are not in that order, a digit loop does it;
// STACKGEN_DIGIT_LOOP forces the loop, so that CI tests it on a machine whose
// words are in order.
#ifdef STACKGEN_DIGIT_LOOP
constexpr bool kWordsInOrder = false;
#else
constexpr bool kWordsInOrder = std::endian::native == std::endian::little;
#endif
constexpr uint64_t kEach = 0x0101010101010101;  // a one in every byte

// The eight bytes from p, each XORed with '0': a digit becomes its value, 0 to
// 9, and every other byte a value of 10 or more. Unlike a subtraction of '0'
// from the whole word, the XOR lends no borrow from one byte to the next.
uint64_t digits8(const unsigned char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  return w ^ kEach * '0';
}

// The high bit of each byte of d (bytes as digits8 leaves them) that is no
// digit, and no other bit. Adding 0x76 to a byte's low seven bits carries
// into its high bit exactly where they are 10 or more, and never out of the
// byte; OR-ing d in flags the bytes whose own high bit is set.
uint64_t nondigits(uint64_t d) { return (((d & kEach * 0x7F) + kEach * 0x76) | d) & kEach * 0x80; }
bool all_digits(uint64_t d) { return nondigits(d) == 0; }
// How many of the bytes of d are digits before the first that is not.
unsigned digit_count(uint64_t d) {
  return static_cast<unsigned>(std::countr_zero(nondigits(d))) / 8;
}

// The value of the eight digits of d, as digits8 leaves them, the first in
// the low byte: neighbours are joined in pairs, then fours, then all eight.
uint64_t value8(uint64_t d) {
  d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FF;
  d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFF;
  return (d * 10000 + (d >> 32)) & 0xFFFFFFFF;
}

// The value of the first n (1 to 8) digits of d: moved to the top, the
// bytes below them are leading zeros.
uint64_t value_of(uint64_t d, unsigned n) { return value8(d << (64 - 8 * n)); }
constexpr uint64_t kTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Reads the next number into *x and, unless text is null, its push line into
// *text; false, leaving both as they were, from the first read that converts
// nothing on.
//
// Read here: a number whole in the buffer and written as %lld writes it (no
// plus, no leading zero, no minus zero, at most 19 digits, so m cannot wrap),
// whose push line is then a copy of its own text. Everything else goes to
// get_any from the start.
[[gnu::always_inline]] inline bool get(int64_t* x, Push* text) {
  const unsigned char* p = in.pos;
  while (space(*p)) ++p;
  const unsigned char* token = p;
  bool neg = *p == '-';
  const unsigned char* first = p + neg;
  uint64_t m = 0;
  // The first four digits a byte a step, as short numbers are; then a long
  // one's next eight at a load where a word holds only digits, and the rest
  // of it from the word after. Two words, with no loop: a number that fills
  // both has 20 digits or more, out of range, and goes to get_any below.
  const unsigned char* fifth = first + 4;
  for (p = first; p != fifth && *p - uint64_t{'0'} < 10; ++p) m = m * 10 + (*p - uint64_t{'0'});
  if (p == fifth) {
    if (kWordsInOrder) {
      uint64_t d = digits8(p);
      if (all_digits(d)) {
        m = m * 100000000 + value8(d);
        p += 8;
        d = digits8(p);
      }
      unsigned n = digit_count(d);
      if (n > 0) m = m * kTen[n] + value_of(d, n);
      p += n;
    } else {
      for (; *p - uint64_t{'0'} < 10; ++p) m = m * 10 + (*p - uint64_t{'0'});
    }
  }
  size_t digits = static_cast<size_t>(p - first);
  // Up to 18 digits always fit: the exact test is only for the rest. No
  // digit at all is caught there too, as digits - 1 wraps to SIZE_MAX.
  if (p == in.end || digits - 1 >= 18 || *first == '0') {
    if (p == in.end || digits - 1 >= 19 || m > uint64_t{INT64_MAX} + neg ||
        (*first == '0' && (digits > 1 || neg)))
      return get_any(x, text);
  }

  in.pos = p;
  uint64_t minus = 0 - uint64_t{neg};              // all ones for a minus sign,
  *x = static_cast<int64_t>((m ^ minus) - minus);  // which negates without a branch
  if (text) {
    std::memcpy(push_start(text), token, kCopy);
    push_end(text, static_cast<size_t>(p - token));
  }
  return true;
}

// Reads the pairs of a case of n points and writes its program: n from 1 to
// kPoints, or 0 for a negative count, which reads no pair. A failed read
// leaves the case's remaining entries as they were; the case is still
// written, and the next count ends the run.
template <int64_t n>
void one_case() {
  size_t most = 0;
#pragma GCC unroll kPoints
  for (int64_t i = 0; i < n; ++i) {
    get(&v[i], &vt[i]);
    get(&r[i], &rt[i]);
    most = std::max({most, vt[i].len, rt[i].len});
  }
  longest = most;
  room();
  if constexpr (n == 1) {
    line("POP\n");
    push(rt[0]);
  } else {
    kEgesz[n]();
  }
  line("END\n\n");
}

// The case of each count, from 0 to kPoints: the one branch a case takes on
// its count chooses both how many pairs are read and which program is written.
template <size_t... n>
constexpr std::array<void (*)(), sizeof...(n)> cases(std::index_sequence<n...>) {
  return {&one_case<static_cast<int64_t>(n)>...};
}
constexpr auto kCases = cases(std::make_index_sequence<kPoints + 1>());

}  // namespace

int run(int input, int output) {
  // A fresh state, as at the start of a process.
  in = Input{.fd = input};
  out = Output{.fd = output};
  widen_pipe(output);
  N = 0;
  longest = 0;
  for (int64_t i = 0; i < kPoints; ++i) {
    v[i] = r[i] = 0;
    number(&vt[i], 0);
    number(&rt[i], 0);
  }

  // A count that is not a number, 0, or beyond the tables ends the run.
  while (get(&N, nullptr) && N != 0 && N <= kPoints)
    kCases[static_cast<size_t>(std::max(N, int64_t{0}))]();
  flush();
  return in.read_error || out.write_error ? 1 : 0;
}
