// The interpolation program: the sum over the points of r[i] times the
// product of (x - v[j]) / (v[i] - v[j]) for every j other than i, each factor
// its own quotient, so every product is exactly 1 or 0 at a listed input.
//
// Each layer is a template on the count n, a compile-time copy of N, and on
// w, the bytes that each push copies. Its loops are unrolled whole (the
// pragmas, which g++ and clang both follow), so that every i and j is a
// constant, j == i is decided when compiling, and the emitter takes no
// branch of its own.
#include <array>
#include <utility>

#include "stackgen.h"

namespace {

// A push line of up to kShortPush bytes is short: where every push line of
// a case is, each is copied in one store of that many bytes.
constexpr size_t kShortPush = 16;

template <int64_t n, size_t w>
void tag(int64_t i);
template <int64_t n, size_t w>
void eh(int64_t i);
template <size_t w>
void eh_part(int64_t i, int64_t j);

// Leaves, in place of x, the sum of the terms; for a count below 1, x with 0
// above it. Out of line, so that the instances are not all inlined into the
// driver's functions for each count.
template <int64_t n, size_t w>
[[gnu::noinline]] void egesz() {
  for (int64_t i = 1; i < n; ++i) line("DUP\n");
  line("NUM 0\n");
#pragma GCC unroll kPoints
  for (int64_t i = 0; i < n; ++i) {
    line("SWP\n");
    tag<n, w>(i);
    line("ADD\n");
  }
}

// Leaves, in place of x, term i: basis product i times r[i]. Inlined by
// force, as eh is, so that no compiler calls either out of line.
template <int64_t n, size_t w>
[[gnu::always_inline]] inline void tag(int64_t i) {
  eh<n, w>(i);
  push<w>(rt[i]);
  line("MUL\n");
}

// Leaves, in place of x, basis product i.
template <int64_t n, size_t w>
[[gnu::always_inline]] inline void eh(int64_t i) {
  for (int64_t k = 2; k < n; ++k) line("DUP\n");
  line("NUM 1\n");
#pragma GCC unroll kPoints
  for (int64_t j = 0; j < n; ++j) {
    if (j == i) continue;
    line("SWP\n");
    eh_part<w>(i, j);
    line("MUL\n");
  }
}

// Leaves, in place of x, the factor (x - v[j]) / (v[i] - v[j]). Inline, so
// that its pushes read the push lines of constant entries.
template <size_t w>
inline void eh_part(int64_t i, int64_t j) {
  push<w>(vt[j]);
  line("SUB\n");
  push<w>(vt[i]);
  push<w>(vt[j]);
  line("SUB\n");
  line("DIV\n");
}

// egesz<n, w> with the narrowest w that holds every push line of the case.
template <int64_t n>
void egesz() {
  if constexpr (n == 0)  // a negative count: the program pushes no point's line
    egesz<0, kShortPush>();
  else if (longest <= kShortPush)
    egesz<n, kShortPush>();
  else
    egesz<n, sizeof(Push::text)>();
}

// The instance of each count, from 0 to kPoints; 1 has none.
template <size_t... n>
constexpr std::array<Program, sizeof...(n)> instances(std::index_sequence<n...>) {
  return {(n == 1 ? nullptr : &egesz<static_cast<int64_t>(n)>)...};
}

}  // namespace

const std::array<Program, kPoints + 1> kEgesz = instances(std::make_index_sequence<kPoints + 1>());
