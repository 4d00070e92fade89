#pragma once
// A fresh world per test with the clocks and ids reset and the log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"

namespace testing_support {

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs whole frames of the real frame loop.
  void frames(int n) { engine->step(n); }
  eng::World& world() { return engine->world(); }
  // A scratch folder named after the running test.
  std::string temp_dir();

  std::unique_ptr<eng::Engine> engine;
  eng::RunConfig config;
};

// The repository's data/ folder.
std::string content_dir();
// The game executable of this build.
std::string game_binary();

}  // namespace testing_support
