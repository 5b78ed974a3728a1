// Runs the stackgen binary as a user would, with its standard streams
// arranged by the test, and bounds every wait so that a hang fails a test
// instead of stalling the suite.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace process {

struct Streams {
  int in = -1;   // standard input; -1 leaves it closed
  int out = -1;  // standard output; -1 leaves it closed
  int err = -1;  // standard error; -1 leaves it closed
  bool ignore_sigpipe = false;
  std::vector<std::string> args{};  // the arguments after the program's name
};
pid_t start(const Streams& s);

struct Exit {
  bool timed_out = false;
  int status = 0;        // as waitpid gives it
  long peak_rss_kb = 0;  // run_piped only: stackgen's peak resident memory
};
Exit wait(pid_t pid, int seconds);
// True when the process ended by itself with the given exit status.
bool exited(const Exit& e, int code);

// A run on the given input, stdout and stderr captured.
struct Result {
  std::string out, err;
  Exit exit;
};
Result run(const std::string& input, int seconds = 20, const std::vector<std::string>& args = {});
// A run on the given descriptors, which it closes, standard error captured;
// standard output is read back from the start only with capture_out.
Result run_fds(int in, int out, bool capture_out, int seconds = 20,
               const std::vector<std::string>& args = {});
// The same with standard input and output opened from paths, standard output
// not read back; an empty stdout_path leaves standard output closed.
Result run_paths(const std::string& stdin_path, const std::string& stdout_path, int seconds = 20);

// A run whose input feed writes into a pipe, from another thread, and whose
// output is handed to take as it comes. feed gets the pipe's descriptor and
// should stop when a write fails: stackgen may end before its input does.
// With packets, standard input is a packet socket instead, whose every read
// takes exactly what one send sent.
Exit run_piped(const std::function<void(int)>& feed,
               const std::function<void(std::string_view)>& take, int seconds,
               bool packets = false);

}  // namespace process
