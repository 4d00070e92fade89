#pragma once
// Runs the built game executable as a user would, capturing what it prints.
#include <string>
#include <vector>

namespace testing_support {

struct Outcome {
  int code = -1;       // exit code, or 128 + signal
  std::string output;  // stdout and stderr together
};

// The words that start the game executable: through the cross build's
// emulator when there is one, then the program itself.
std::vector<std::string> game_command();

#if defined(__unix__) || defined(__APPLE__)
Outcome run_game(const std::vector<std::string>& args);
// Replaces this (forked) process by the game with these arguments; exits 127
// when it cannot start.
[[noreturn]] void exec_game(const std::vector<std::string>& args);
#endif

}  // namespace testing_support
