// Runs the fuzz target once on every file of the folders given, for builds
// without libFuzzer. Exits 1 when a folder holds no file, or when an input
// takes more than 10 seconds: every input of the corpus takes milliseconds,
// so one that takes seconds hangs.
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr unsigned kSeconds = 10;
std::string hang;  // what to say should the input being run hang

void hung(int) {
  (void)!write(2, hang.data(), hang.size());
  _exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGALRM, hung);
  for (int i = 1; i < argc; ++i) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
      hang = "fuzz_replay: more than " + std::to_string(kSeconds) + " seconds on " +
             entry.path().string() + "\n";
      std::string bytes = streams::contents(entry.path());
      alarm(kSeconds);
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      alarm(0);
      ++files;
    }
    std::printf("%s: %d inputs\n", argv[i], files);
    if (files == 0) return 1;
  }
  return 0;
}
