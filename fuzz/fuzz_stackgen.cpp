// Fuzz target: any bytes as standard input, through the same run() that main
// calls. Checks that the output is a series of well-formed programs, that the
// test stack machine gets every case's wanted results from them, that the
// count and the tables hold the values read, that the output does not depend
// on how the input is cut into reads, and that a stream cut after a whole
// case writes a prefix of the whole stream's output.
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "machine.h"
#include "stackgen.h"
#include "streams.h"

namespace {

void check(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_stackgen: %s\n", what.c_str());
  std::abort();
}

// The reading rules, written plainly: numbers separated by the six white
// space characters; a failed read is final.
struct Reader {
  std::string_view s;
  size_t at = 0;
  bool done = false;

  static bool space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  bool get(int64_t* x) {
    if (done) return false;
    while (at < s.size() && space(s[at])) ++at;
    size_t i = at;
    bool neg = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t first = i;
    while (i < s.size() && digit(s[i])) ++i;
    size_t nonzero = first;
    while (nonzero + 1 < i && s[nonzero] == '0') ++nonzero;
    std::string text(neg ? "-" : "");
    text += s.substr(nonzero, i - nonzero);
    int64_t value;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (i == first || ec != std::errc() || end != text.data() + text.size()) {
      done = true;
      return false;
    }
    *x = value;
    at = i;
    return true;
  }
};

struct Case {
  int64_t n;
  std::vector<machine::Point> points;
  bool whole;  // every read of the case converted a number
  size_t end;  // where its last number ends
};

// The count and the tables as a run leaves them.
struct Tables {
  int64_t n = 0, x[kPoints] = {}, y[kPoints] = {};
};

// The cases that the stream holds, with the tables as the case loop leaves
// them: a case cut short keeps the entries of the case before it.
std::vector<Case> cases_of(std::string_view input, Tables* t) {
  std::vector<Case> cases;
  Reader in{input};
  *t = Tables{};
  while (in.get(&t->n) && t->n != 0 && t->n <= kPoints) {
    for (int64_t i = 0; i < t->n; ++i) {
      in.get(&t->x[i]);
      in.get(&t->y[i]);
    }
    Case c{t->n, {}, !in.done, in.at};
    for (int64_t i = 0; i < t->n; ++i) c.points.push_back({t->x[i], t->y[i]});
    cases.push_back(c);
  }
  return cases;
}

// A memory file emptied for reuse: making one per run costs more than a run.
int empty_file(int* fd) {
  if (*fd < 0) *fd = memfd_create("stackgen-fuzz", MFD_CLOEXEC);
  check(*fd >= 0 && ftruncate(*fd, 0) == 0 && lseek(*fd, 0, SEEK_SET) == 0, "memfd failed");
  return *fd;
}

// Sends inputs in pieces from one thread that serves the whole fuzzing run:
// starting a thread for each input took longer than the rest of its checks.
class PieceSender {
 public:
  PieceSender() {
    std::thread([this] { serve(); }).detach();
  }

  // Starts sending input over fd, which is closed once it is sent or a send
  // failed; input must outlive the next finish().
  void start(int fd, std::string_view input) {
    std::lock_guard lock(m_);
    fd_ = fd;
    input_ = input;
    cv_.notify_all();
  }
  // Waits until the input started last is sent and its descriptor closed.
  void finish() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [this] { return fd_ < 0; });
  }

 private:
  [[noreturn]] void serve() {
    std::unique_lock lock(m_);
    for (;;) {
      cv_.wait(lock, [this] { return fd_ >= 0; });
      int fd = fd_;
      std::string_view input = input_;
      lock.unlock();
      streams::send_in_pieces(fd, input);  // stops early if run() stops reading
      close(fd);
      lock.lock();
      fd_ = -1;
      cv_.notify_all();
    }
  }

  std::mutex m_;
  std::condition_variable cv_;
  int fd_ = -1;  // the socket being written to; -1 when idle
  std::string_view input_;
};

// run() on the input, its output captured. With pieces, the input comes
// through a socket that hands each read exactly one piece of 1 to 7 bytes.
std::string output_of(std::string_view input, bool pieces) {
  static int in_file = -1, out_file = -1;
  static PieceSender* sender = new PieceSender;  // never destroyed: its thread runs to the end
  int sink = empty_file(&out_file), status;
  if (!pieces) {
    int in = empty_file(&in_file);
    check(write(in, input.data(), input.size()) == static_cast<ssize_t>(input.size()),
          "write to memfd failed");
    lseek(in, 0, SEEK_SET);
    status = run(in, sink);
  } else {
    int sv[2];
    check(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) == 0, "socketpair failed");
    sender->start(sv[1], input);
    status = run(sv[0], sink);
    shutdown(sv[0], SHUT_RDWR);  // lets the sender finish should run() stop early
    sender->finish();
    close(sv[0]);
  }
  check(status == 0, "exit status " + std::to_string(status));
  return streams::contents(sink);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string whole = output_of(input, false);

  machine::Programs written = machine::split(whole);
  check(written.fault.empty(), written.fault);
  Tables tables;
  std::vector<Case> cases = cases_of(input, &tables);
  // Nothing in the output shows the values read, only their text: check them.
  check(N == tables.n, "count " + std::to_string(N) + ", read " + std::to_string(tables.n));
  for (size_t i = 0; i < std::size(tables.x); ++i)
    check(v[i] == tables.x[i] && r[i] == tables.y[i], "table entry " + std::to_string(i));
  check(written.programs.size() == cases.size(),
        "programs: " + std::to_string(written.programs.size()) +
            ", cases: " + std::to_string(cases.size()));
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    std::string_view program = written.programs[k];
    std::string at = "case " + std::to_string(k) + ": ";
    if (c.n < 0) {
      check(program == "NUM 0\nEND\n", at + "negative count");
      continue;
    }
    bool distinct = true;
    for (size_t i = 0; i < c.points.size(); ++i)
      for (size_t j = 0; j < i; ++j) distinct = distinct && c.points[i].x != c.points[j].x;
    if (distinct) {
      std::string fault = machine::check(program, c.points);
      check(fault.empty(), at + fault);
    }
  }

  check(output_of(input, true) == whole, "output depends on how the input is cut into reads");
  for (size_t k = cases.size(); k-- > 0;) {
    if (!cases[k].whole) continue;
    std::string cut = output_of(input.substr(0, cases[k].end), false);
    check(whole.compare(0, cut.size(), cut) == 0 && cut.size() > 0,
          "a stream cut after a whole case does not write a prefix of the whole output");
    break;
  }
  return 0;
}
