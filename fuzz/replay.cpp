// Runs the fuzz target once on every file of the folders given, for builds
// without libFuzzer. Exits 1 when a folder holds no file.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "streams.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
      std::string bytes = streams::contents(entry.path());
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
      ++files;
    }
    std::printf("%s: %d inputs\n", argv[i], files);
    if (files == 0) return 1;
  }
  return 0;
}
