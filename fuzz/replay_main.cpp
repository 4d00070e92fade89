// Built without libFuzzer, a fuzz target is a plain program: it feeds every
// file of the folders (or the files) it is given to the target once, so the
// committed corpus (seeds and past crashes) is replayed by the test suite.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.hpp"

namespace {

bool replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    fs::path p = argv[i];
    if (fs::is_directory(p)) {
      for (const auto& e : fs::directory_iterator(p))
        if (e.is_regular_file()) files.push_back(e.path());
    } else {
      files.push_back(p);
    }
  }
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "usage: %s FOLDER|FILE...: nothing to replay\n", argv[0]);
    return 2;
  }
  int bad = 0;
  for (const auto& f : files) {
    // Printed first: if the input crashes, the log names it.
    std::printf("%s\n", f.string().c_str());
    std::fflush(stdout);
    if (!replay(f)) ++bad;
  }
  std::printf("replayed %zu inputs\n", files.size() - bad);
  return bad == 0 ? 0 : 1;
}
