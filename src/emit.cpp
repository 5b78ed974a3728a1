// The interpolation program: the sum over the points of r[i] times the
// product of (x - v[j]) / (v[i] - v[j]) for every j other than i, each factor
// its own quotient, so every product is exactly 1 or 0 at a listed input.
#include "stackgen.h"

// Leaves, in place of x, the sum of the terms; for a count below 1, x with 0
// above it.
void egesz() {
  for (int64_t i = 1; i < N; ++i) line("DUP\n");
  line("NUM 0\n");
  for (int64_t i = 0; i < N; ++i) {
    line("SWP\n");
    tag(i);
    line("ADD\n");
  }
}

// Leaves, in place of x, term i: basis product i times r[i].
void tag(int64_t i) {
  eh(i);
  push(rt[i]);
  line("MUL\n");
}

// Leaves, in place of x, basis product i.
void eh(int64_t i) {
  for (int64_t k = 2; k < N; ++k) line("DUP\n");
  line("NUM 1\n");
  for (int64_t j = 0; j < N; ++j) {
    if (j == i) continue;
    line("SWP\n");
    eh_part(i, j);
    line("MUL\n");
  }
}

// Leaves, in place of x, the factor (x - v[j]) / (v[i] - v[j]).
void eh_part(int64_t i, int64_t j) {
  push(vt[j]);
  line("SUB\n");
  push(vt[i]);
  push(vt[j]);
  line("SUB\n");
  line("DIV\n");
}
