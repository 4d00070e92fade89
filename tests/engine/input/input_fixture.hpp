#pragma once
// A headless engine with the platform's subsystems (input and audio) installed.
#include <initializer_list>
#include <vector>

#include "engine/app/platform.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "tests/support/test_world.hpp"

class InputTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(eng::install_platform(*engine));
  }
  // Runs one frame whose platform events are exactly these.
  void frame_with(std::initializer_list<eng::InputEvent> events) {
    for (const auto& e : events) eng::Input::inject(e);
    frames(1);
  }
  size_t warnings_containing(const std::string& part) const {
    size_t n = 0;
    for (const auto& e : eng::Log::captured())
      n += e.level == eng::LogLevel::Warning && e.message.find(part) != std::string::npos;
    return n;
  }
};
