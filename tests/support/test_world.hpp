#pragma once
// A fresh world per test with the clocks and ids reset and the log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"

namespace testing_support {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs whole frames of the real frame loop.
  void frames(int n) { engine->step(n); }
  // Runs frames until done() or max frames; true when done() came true.
  bool run_until(const std::function<bool()>& done, int max = 600) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  eng::World& world() { return engine->world(); }
  // A scratch folder named after the running test (emptied when the test starts).
  std::string temp_dir();
  // A fresh engine with the current config (for tests that change the frame time).
  void restart();

  std::unique_ptr<eng::Engine> engine;
  eng::RunConfig config;
};

// The repository's data/ folder.
std::string content_dir();
// The tests' own scenes and templates (tests/fixtures).
std::string fixtures_dir();
// True when some captured log message contains text; with level, only at that level.
bool log_has(std::string_view text);
bool log_has(std::string_view text, eng::LogLevel level);
// Writes text to a file (creating folders); returns the path.
std::string write_file(const std::string& path, const std::string& text);
// A whole file ("" when it cannot be read).
std::string read_file(const std::string& path);
// The game executable of this build.
std::string game_binary();

}  // namespace testing_support
