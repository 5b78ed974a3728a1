// Streams for feeding stackgen and reading back what it wrote, shared by the
// tests and the fuzz target.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace streams {

// A file descriptor whose contents are the given bytes, read from the start.
int file_with(std::string_view bytes);
// Everything in a file descriptor, from the start.
std::string contents(int fd);
// Everything in the file at path; empty if it cannot be read.
std::string contents(const std::filesystem::path& path);
// Writes all of bytes to fd, however many writes it takes; false if one
// failed (the reader left).
bool write_all(int fd, std::string_view bytes);
// Sends the input over a packet socket in pieces of 1 to 7 bytes, one
// packet each, so that every read of the other end takes exactly one piece;
// false if a send failed (the reader left).
bool send_in_pieces(int fd, std::string_view input);

}  // namespace streams
