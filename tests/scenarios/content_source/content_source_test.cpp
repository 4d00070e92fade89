// The game reads every content file through SDL's file abstraction, the way a
// phone reads them from the APK's assets. Here the content folder is given
// under a path that does not exist, and only the content opener knows where
// the files really are: a loader that opened a content file by its path
// would find nothing, and the run would report it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/app/platform.hpp"
#include "engine/io/content_stream.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "tests/support/test_world.hpp"

namespace {

const std::string kVirtual = "/nonexistent-street-cards-content";

class ContentSource : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::string real = std::string(GAME_SOURCE_DIR);
    eng::files::set_content_opener([this, real](const std::string& path, std::string& why) {
      // Files outside the content (the system's font) open where they are.
      bool content = path.rfind(kVirtual, 0) == 0;
      std::string file = content ? real + path.substr(kVirtual.size()) : path;
      auto rw = eng::files::open_content_default(file, why);
      if (rw) ++opened[std::filesystem::path(file).extension().string()];
      return rw;
    });
    std::string data = kVirtual + "/data";
    eng::files::set_data_path(data);
    engine.reset();
    engine = std::make_unique<eng::Engine>(config);
    eng::load_layers_file(data + "/layers.json");
    eng::PrefabLibrary::set_folder(data + "/templates");
    ASSERT_TRUE(eng::install_platform(*engine));
    world().set_scene_folder(data + "/scenes");
  }
  void TearDown() override {
    eng::files::set_content_opener({});
    WorldTest::TearDown();
  }
  std::map<std::string, int> opened;  // by extension
};

TEST_F(ContentSource, TheFightSceneLoadsPlaysAndDrawsFromTheOpenerAlone) {
  world().load_scene_now("Game");
  frames(240);
  for (auto& s : world().subsystems()) s->render();  // textures and fonts load when drawn
  frames(1);
  for (auto& e : eng::Log::captured())
    if (e.level >= eng::LogLevel::Warning)
      EXPECT_EQ(e.message.find(kVirtual), std::string::npos) << e.message;
  for (const char* kind : {".json", ".png"})
    EXPECT_GT(opened[kind], 0) << "no " << kind << " file came through the opener";
  EXPECT_GT(opened[".ttf"] + opened[".ttc"], 0) << "no font came through the opener";
  EXPECT_GT(opened[".wav"] + opened[".ogg"], 0) << "no sound came through the opener";
}

}  // namespace
