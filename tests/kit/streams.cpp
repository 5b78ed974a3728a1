/*
 * Puts bytes behind a descriptor, collects what a descriptor or file holds, and pushes bytes out
 * to a pipe or socket. file_with throws when it fails, while the two senders return false. A
 * descriptor from file_with can also serve as a program's output and be read back with contents.
 */
#include "streams.h"

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace streams {

int file_with(std::string_view bytes) {
  int fd = memfd_create("stackgen-test", MFD_CLOEXEC);
  if (fd < 0) throw std::runtime_error("memfd_create failed");
  for (size_t at = 0; at < bytes.size();) {
    ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
    if (n <= 0) throw std::runtime_error("write to memfd failed");
    at += static_cast<size_t>(n);
  }
  // The writes left the offset at the end, where a reader would find nothing.
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string contents(int fd) {
  std::string s;
  char buf[1 << 16];
  for (off_t at = 0;;) {
    // pread leaves the descriptor's own offset alone; an error ends the string as end of file
    // does.
    ssize_t n = pread(fd, buf, sizeof buf, at);
    if (n <= 0) return s;
    s.append(buf, static_cast<size_t>(n));
    at += n;
  }
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool send_in_pieces(int fd, std::string_view input) {
  // Pieces run 1, 2, 3 up to 7 and start over, so 10 bytes go as 1, 2, 3 and 4.
  for (size_t at = 0, piece = 1; at < input.size(); at += piece, piece = piece % 7 + 1)
    if (send(fd, input.data() + at, std::min(piece, input.size() - at), MSG_NOSIGNAL) < 0)
      return false;
  return true;
}

}  // namespace streams
