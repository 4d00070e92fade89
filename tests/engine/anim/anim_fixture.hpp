#pragma once
// A headless world with the animation subsystem and a scratch content folder
// that tests can write skeleton and controller files into.
#include <fstream>
#include <string>

#include "engine/anim/animation_system.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/io/files.hpp"
#include "engine/time/time.hpp"
#include "tests/support/test_world.hpp"

class AnimTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    eng::install_animation(world());
    eng::SkeletonLibrary::clear();
    eng::AnimatorLibrary::clear();
  }
  void TearDown() override {
    eng::SkeletonLibrary::clear();
    eng::AnimatorLibrary::clear();
    WorldTest::TearDown();
  }
  // Writes a content file into the scratch folder and makes it the content folder.
  void write_content(const std::string& path, const std::string& text) {
    std::string dir = temp_dir() + "/content";
    std::string full = dir + "/" + path;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary) << text;
    eng::files::set_data_path(dir);
  }
  static constexpr float kFrame = 1.0f / 60.0f;  // the headless frame time
};
