// The interpolation program: the sum over the points of r[i] times the
// product of (x - v[j]) / (v[i] - v[j]) for every j other than i, each factor
// its own quotient, so every product is exactly 1 or 0 at a listed input.
//
// Each layer is a template on the count n, a compile-time copy of N, and on
// w, the bytes that each push copies. Its loops are unrolled whole (the
// pragmas, which g++ and clang both follow), so that every i and j is a
// constant, j == i is decided when compiling, and the emitter takes no
// branch of its own.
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
// case loop.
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
void of_count() {
  if (longest <= kShortPush)
    egesz<n, kShortPush>();
  else
    egesz<n, sizeof(Push::text)>();
}

}  // namespace

void egesz() {
  static_assert(kPoints == 5, "a case below for each count from 2 to kPoints");
  switch (N) {
    case 2:
      return of_count<2>();
    case 3:
      return of_count<3>();
    case 4:
      return of_count<4>();
    case 5:
      return of_count<5>();
    default:  // a negative count: the program pushes no point's line
      return egesz<0, kShortPush>();
  }
}
