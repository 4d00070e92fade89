/*
 * Gives each test its own headless engine, a captured log and an empty scratch folder, with
 * helpers to search the log and handle files. Setup builds the engine first, then points the
 * process-wide paths, layers and prefab folder at their places. Teardown destroys the engine
 * before it clears the prefabs, clock and log that outlive it.
 */
#include "tests/support/test_world.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/random.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/time/time.hpp"

namespace testing_support {

void WorldTest::SetUp() {
  // Leftovers of an earlier run (a save file, say) must not leak into this one.
  std::error_code ec;
  // temp_dir() creates the folder it names, so this call removes it and the later one for the
  // persistent path makes it again, empty.
  std::filesystem::remove_all(temp_dir(), ec);
  eng::Log::set_stderr_enabled(false);
  eng::Log::set_capture(true);
  eng::Log::clear_captured();
  eng::Object::reset_ids();
  config.headless = true;
  restart();
  eng::files::set_data_path(content_dir());
  eng::files::set_persistent_data_path(temp_dir());
  eng::load_layers_file(content_dir() + "/layers.json");
  eng::PrefabLibrary::set_folder(content_dir() + "/templates");
}

void WorldTest::restart() {
  // The old engine must be gone before the ids restart; assigning the new one directly would build
  // it while the old one still lived.
  engine.reset();
  eng::Object::reset_ids();
  engine = std::make_unique<eng::Engine>(config);
  world().set_scene_folder(content_dir() + "/scenes");
}

void WorldTest::TearDown() {
  engine.reset();
  eng::PrefabLibrary::clear();
  eng::Time::reset();
  eng::Log::set_capture(false);
  eng::Log::clear_captured();
}

std::string WorldTest::temp_dir() {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "_" + info->name();
  // Parameterised tests have slashes in their names: "Sizes/FitTest" with "Fits/0" becomes the
  // single folder "Sizes_FitTest_Fits_0".
  for (char& c : name)
    if (c == '/') c = '_';
  // Inside this build tree, so two checkouts (or two builds) running their
  // suites at once never wipe each other's scratch files.
  auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test_scratch" / name;
  std::filesystem::create_directories(dir);
  return dir.string();
}

std::string content_dir() { return std::string(GAME_SOURCE_DIR) + "/data"; }
std::string fixtures_dir() { return std::string(GAME_SOURCE_DIR) + "/tests/fixtures"; }

bool log_has(std::string_view text) {
  for (auto& e : eng::Log::captured())
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool log_has(std::string_view text, eng::LogLevel level) {
  for (auto& e : eng::Log::captured())
    if (e.level == level && e.message.find(text) != std::string::npos) return true;
  return false;
}

std::string write_file(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream closes at the end of this statement, so a caller can read the file as
  // soon as it has the path.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
std::string game_binary() { return std::string(GAME_BINARY_DIR) + "/bin/game"; }

}  // namespace testing_support
