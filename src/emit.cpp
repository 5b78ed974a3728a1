// The interpolation program: the sum over the points of r[i] times the
// product of (x - v[j]) / (v[i] - v[j]) for every j other than i, each factor
// its own quotient, so every product is exactly 1 or 0 at a listed input.
//
// Each layer is a template on the count n, a compile-time copy of N, and on
// w, the bytes that each push copies. Its loops are unrolled whole, so that
// every i and j is a constant, j == i is decided when compiling, and the
// emitter takes no branch of its own. Instructions for a case of the mixed
// input (bench/gen.py), g++ 12 and clang 14 alike, are the measure of each
// compiler-specific piece below: the unroll pragma, which both follow, takes
// g++ from 725 to 662 and clang from 912 to 868.
#include "stackgen.h"

// Leaves, in place of x, the sum of the terms; for a count below 1, x with 0
// above it. Out of line: g++ 12 inlined all ten instances into the case
// loop otherwise, at 832 instructions a mixed case; clang 14 does not.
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
// force, as eh is: clang 14 called both out of line otherwise, at 934
// instructions a mixed case; g++ 12 inlines them anyway.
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

// Leaves, in place of x, the factor (x - v[j]) / (v[i] - v[j]). Inline:
// g++ 12 called it out of line otherwise, at 838 instructions a mixed case.
template <size_t w>
inline void eh_part(int64_t i, int64_t j) {
  push<w>(vt[j]);
  line("SUB\n");
  push<w>(vt[i]);
  push<w>(vt[j]);
  line("SUB\n");
  line("DIV\n");
}

template void egesz<0, kShortPush>();
template void egesz<2, kShortPush>();
template void egesz<3, kShortPush>();
template void egesz<4, kShortPush>();
template void egesz<5, kShortPush>();
template void egesz<0, sizeof(Push::text)>();
template void egesz<2, sizeof(Push::text)>();
template void egesz<3, sizeof(Push::text)>();
template void egesz<4, sizeof(Push::text)>();
template void egesz<5, sizeof(Push::text)>();
