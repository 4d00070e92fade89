#pragma once
// Runs the built game executable as a user would, capturing what it prints.
#include <string>
#include <vector>

namespace testing_support {

struct Outcome {
  int code = -1;       // exit code, or 128 + signal
  std::string output;  // stdout and stderr together
};

#if defined(__unix__) || defined(__APPLE__)
Outcome run_game(const std::vector<std::string>& args);
#endif

}  // namespace testing_support
