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

// The program for a single point whose wanted result is written r0.
inline std::string one(const std::string& r0) { return "POP\nNUM " + r0 + "\nEND\n\n"; }

}  // namespace samples
