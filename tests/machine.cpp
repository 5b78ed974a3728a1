#include "machine.h"

#include <charconv>

namespace machine {
namespace {

__extension__ typedef __int128 Signed;

// The value of a push line's number, if it is written as "%lld" writes it.
bool canonical(std::string_view s, int64_t* x) {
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

Outcome execute(std::string_view program, int64_t x) {
  Outcome o;
  std::vector<Word>& s = o.stack;
  s.push_back(static_cast<Word>(x));
  while (!program.empty()) {
    size_t nl = program.find('\n');
    std::string_view line = program.substr(0, nl);
    program.remove_prefix(nl == std::string_view::npos ? program.size() : nl + 1);

    int64_t n;
    if (line == "END") return o;
    if (line.substr(0, 4) == "NUM " && canonical(line.substr(4), &n)) {
      s.push_back(static_cast<Word>(n));
      continue;
    }
    size_t need = line == "POP" || line == "DUP" ? 1 : 2;
    if (!mnemonic(line)) return o.fault = "bad line '" + std::string(line) + "'", o;
    if (s.size() < need) return o.fault = "stack underflow at " + std::string(line), o;
    Word b = s.back();
    if (line == "POP") {
      s.pop_back();
    } else if (line == "DUP") {
      s.push_back(b);
    } else if (line == "SWP") {
      std::swap(s[s.size() - 1], s[s.size() - 2]);
    } else {
      s.pop_back();
      Word& a = s.back();
      if (line == "ADD") a += b;
      if (line == "SUB") a -= b;
      if (line == "MUL") a *= b;
      if (line == "DIV") {
        if (b == 0) return o.fault = "division by zero", o;
        // Exact, truncated; -1 is spelled out as it is the one divisor that
        // could overflow.
        a = static_cast<Signed>(b) == -1
                ? 0 - a
                : static_cast<Word>(static_cast<Signed>(a) / static_cast<Signed>(b));
      }
    }
  }
  o.fault = "no END";
  return o;
}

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

std::string check(std::string_view program, const std::vector<Point>& points) {
  for (const Point& pt : points) {
    Outcome o = execute(program, pt.x);
    std::string at = "at input " + std::to_string(pt.x) + ": ";
    if (!o.fault.empty()) return at + o.fault;
    if (o.stack.size() != 1) return at + std::to_string(o.stack.size()) + " entries left";
    if (o.stack[0] != static_cast<Word>(pt.y))
      return at + "wrong result, wanted " + std::to_string(pt.y);
  }
  return "";
}

}  // namespace machine
