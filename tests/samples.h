// Expected output that several test files share.
#pragma once

#include <string>

namespace samples {

// The program for the points (1, 10) and (3, 20), with its terminator.
inline const std::string kWorked =
    "DUP\nNUM 0\n"
    "SWP\nNUM 1\n"
    "SWP\nNUM 3\nSUB\nNUM 1\nNUM 3\nSUB\nDIV\nMUL\n"
    "NUM 10\nMUL\nADD\n"
    "SWP\nNUM 1\n"
    "SWP\nNUM 1\nSUB\nNUM 3\nNUM 1\nSUB\nDIV\nMUL\n"
    "NUM 20\nMUL\nADD\n"
    "END\n\n";

// The program for any two points, each value written as %lld writes it.
inline std::string two(const std::string& v0, const std::string& r0, const std::string& v1,
                       const std::string& r1) {
  auto factor = [](const std::string& vi, const std::string& vj) {
    return "SWP\nNUM " + vj + "\nSUB\nNUM " + vi + "\nNUM " + vj + "\nSUB\nDIV\nMUL\n";
  };
  return "DUP\nNUM 0\n" + ("SWP\nNUM 1\n" + factor(v0, v1) + "NUM " + r0 + "\nMUL\nADD\n") +
         ("SWP\nNUM 1\n" + factor(v1, v0) + "NUM " + r1 + "\nMUL\nADD\n") + "END\n\n";
}

// The program for a single point whose wanted result is written r0.
inline std::string one(const std::string& r0) { return "POP\nNUM " + r0 + "\nEND\n\n"; }

}  // namespace samples
