// A program with a fault of each kind the sanitizers are there to catch,
// the one its argument names: heap, global or undefined. Built as the
// suite is, it shows that a sanitized build is sanitized.
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

int global_table[4];
// volatile: the compiler cannot see the faults coming. The overflows read
// through memcpy, which AddressSanitizer checks and UndefinedBehaviorSanitizer
// (which would report them first as a bad index or object size) does not.
volatile int past_the_end = 4;
volatile size_t int_size = sizeof(int);  // a call to memcpy, not a load in its place
volatile int one = 1;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "heap") == 0) {
    int* table = new int[4]();
    int x;
    std::memcpy(&x, table + past_the_end, int_size);
    delete[] table;
    return x;
  }
  if (std::strcmp(argv[1], "global") == 0) {
    int x;
    std::memcpy(&x, global_table + past_the_end, int_size);
    return x;
  }
  if (std::strcmp(argv[1], "undefined") == 0) {
    int x = INT_MAX;
    x += one;
    std::printf("%d\n", x);
    return 0;
  }
  return 2;
}
