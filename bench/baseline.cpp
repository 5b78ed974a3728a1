// The same functions written the straightforward way, with scanf and
// printf: the yardstick for stackgen's speed, and a second source of the
// output bytes for well-formed input.
#include <cstdint>
#include <cstdio>

namespace {

constexpr long long kPoints = STACKGEN_POINTS;  // stackgen.h's, as the build reads it
long long N, v[kPoints], r[kPoints];

void eh_part(long long i, long long j) {
  std::printf("NUM %lld\n", v[j]);
  std::puts("SUB");
  std::printf("NUM %lld\n", v[i]);
  std::printf("NUM %lld\n", v[j]);
  std::puts("SUB");
  std::puts("DIV");
}

void eh(long long i) {
  for (long long k = 2; k < N; ++k) std::puts("DUP");
  std::puts("NUM 1");
  for (long long j = 0; j < N; ++j) {
    if (j == i) continue;
    std::puts("SWP");
    eh_part(i, j);
    std::puts("MUL");
  }
}

void tag(long long i) {
  eh(i);
  std::printf("NUM %lld\n", r[i]);
  std::puts("MUL");
}

void egesz() {
  for (long long i = 1; i < N; ++i) std::puts("DUP");
  std::puts("NUM 0");
  for (long long i = 0; i < N; ++i) {
    std::puts("SWP");
    tag(i);
    std::puts("ADD");
  }
}

}  // namespace

int main() {
  while (std::scanf("%lld", &N) == 1 && N != 0 && N <= kPoints) {
    // As in stackgen, a failed pair read leaves the entries as they were.
    for (long long i = 0; i < N; ++i) (void)!std::scanf("%lld %lld", &v[i], &r[i]);
    if (N == 1) {
      std::puts("POP");
      std::printf("NUM %lld\n", r[0]);
    } else {
      egesz();
    }
    std::puts("END\n");
  }
}
