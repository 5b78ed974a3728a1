// The case loop: a count, then that many pairs of input value and wanted
// result; a count of 0 ends the stream.
#include "stackgen.h"

int64_t N;
int64_t v[5];
int64_t r[5];
Push vt[5];
Push rt[5];

int run(int in, int out) {
  N = 0;
  std::memset(v, 0, sizeof v);
  std::memset(r, 0, sizeof r);
  reader_start(in);
  writer_start(out);

  // A count that is not a number, 0, or beyond the tables ends the run.
  while (get(&N) && N != 0 && N <= 5) {
    // A failed read leaves the case's remaining entries as they were; the
    // case is still written, and the next count ends the run.
    for (int64_t i = 0; i < N; ++i) {
      get(&v[i]);
      get(&r[i]);
    }
    for (int64_t i = 0; i < N; ++i) {
      number(&vt[i], v[i]);
      number(&rt[i], r[i]);
    }
    room();
    if (N == 1) {
      line("POP");
      push(rt[0]);
    } else {
      egesz();
    }
    line("END\n");
  }
  flush();
  return read_failed() || write_failed() ? 1 : 0;
}
