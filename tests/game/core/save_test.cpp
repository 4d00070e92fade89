// The save file and its manager: the file format, the edge cases of unlocking
// and clearing, damaged and stale files, failed writes, writes killed half-way,
// and callers that find no manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "engine/core/random.hpp"
#include "engine/io/files.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "tests/game/core/core_fixture.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#define SAVE_TESTS_POSIX 1
#endif

using A = Achievement;
using testing_support::write_file;
using Lines = std::vector<std::string>;

namespace {

constexpr const char* kDefaults = R"({"achievements":[],"Bgm_Volume":1.0,"Sxf_Volume":1.0})";

std::string read(const std::string& path) {
  auto t = eng::files::read_all(path);
  return t ? *t : "<missing>";
}

int count_logs(const std::string& message) {
  int n = 0;
  for (auto& e : eng::Log::captured()) n += e.message == message;
  return n;
}

bool any_at_or_above(eng::LogLevel level) {
  for (auto& e : eng::Log::captured())
    if (e.level >= level) return true;
  return false;
}

class SaveFile : public testing_support::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    path = temp_dir() + "/AchiveData";
    bus().AddEvent<A>("spawn_item", eng::Delegate<A>::bind(this, &SaveFile::popup));
  }
  ArchiveData_manager* make_manager() {
    return world().create("ArchiveData_manager")->add_component<ArchiveData_manager>();
  }
  void popup(A a) { popups.push_back(a); }
  std::string path;
  std::vector<A> popups;
};

TEST_F(SaveFile, TheFirstManagerWritesADefaultFileAndSurvivesSceneLoads) {
  int refreshed = 0;
  struct Counter {
    int* n;
    void on() { ++*n; }
  } counter{&refreshed};
  bus().AddEvent("update_Value_text", eng::Delegate<>::bind(&counter, &Counter::on));
  world().load_scene_now("Main_Menu");  // the real menu scene
  EXPECT_EQ(read(path), kDefaults);
  EXPECT_EQ(count_logs("生成新存档"), 1);
  EXPECT_EQ(count_logs("成功读取存档"), 1);
  EXPECT_EQ(refreshed, 1);
  eng::Ref<ArchiveData_manager> first = ArchiveData_manager::Instance;
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->game_object().persistent());

  world().load_scene("Game");
  frames(1);
  EXPECT_TRUE(first) << "kept across the load";
  EXPECT_EQ(ArchiveData_manager::Instance, first);

  // Back to the menu: its manager is a duplicate and does no start-up of its own.
  world().load_scene("Main_Menu");
  frames(2);
  EXPECT_EQ(ArchiveData_manager::Instance, first);
  EXPECT_EQ(world().find_objects_of_type<ArchiveData_manager>().size(), 1u);
  EXPECT_EQ(count_logs("成功读取存档"), 1);
  EXPECT_EQ(refreshed, 1);
  int menus = 0;
  for (auto* go : world().objects()) menus += go->name() == "ArchiveData_manager";
  EXPECT_EQ(menus, 2) << "the duplicate's object stays (without its component)";
}

TEST_F(SaveFile, TheFileIsCompactJsonInFieldOrder) {
  auto* m = make_manager();
  m->Set_Achievement(A::头顶尖尖);
  m->Set_Achievement(A::摇摆拳王);
  m->Set_Bgm_Volume(0.3f);
  m->Set_Sxf_Volume(0.55f);
  EXPECT_EQ(read(path), R"({"achievements":[1,5],"Bgm_Volume":0.3,"Sxf_Volume":0.55})");
  EXPECT_EQ(m->Get_Bgm_Volume(), 0.3f);
  EXPECT_EQ(m->Get_achievement_list(), (std::vector<A>{A::头顶尖尖, A::摇摆拳王}));
  EXPECT_EQ(m->Is_Complite_all_achievement(), 2);
  EXPECT_TRUE(m->Had_Achievement(A::摇摆拳王));
  EXPECT_FALSE(m->Had_Achievement(A::速通王));

  // A volume JSON cannot hold must not make the file unreadable (and so reset).
  m->Set_Sxf_Volume(std::numeric_limits<float>::quiet_NaN());
  m->Set_Bgm_Volume(std::numeric_limits<float>::infinity());
  EXPECT_EQ(read(path), R"({"achievements":[1,5],"Bgm_Volume":1.0,"Sxf_Volume":1.0})");

  // Any valid JSON is read back; a missing key keeps its default.
  write_file(path, R"({ "Sxf_Volume": 0.5, "achievements": [ 2, 99 ] })");
  AchiveData d = m->Load_Data();
  EXPECT_EQ(d.achievements, (std::vector<A>{A::脸都不要了, static_cast<A>(99)}));
  EXPECT_EQ(d.Bgm_Volume, 1.0f);
  EXPECT_EQ(d.Sxf_Volume, 0.5f);
}

TEST_F(SaveFile, UnlockingTwiceChangesNothing) {
  auto* m = make_manager();
  const std::string hand_written = R"({ "achievements": [1], "Bgm_Volume": 1, "Sxf_Volume": 1 })";
  write_file(path, hand_written);
  m->Set_Achievement(A::头顶尖尖);
  EXPECT_EQ(read(path), hand_written) << "not even rewritten";
  EXPECT_TRUE(popups.empty());
}

TEST_F(SaveFile, TwoUnlocksInOneFrameKeepBothInOrder) {
  auto* m = make_manager();
  testing_support::TestProbe* p = probe("Fight");
  p->on_update = [m](testing_support::TestProbe&) {
    if (eng::Time::frame_count() != 2) return;
    m->Set_Achievement(A::一念神魔);
    m->Set_Achievement(A::星核启动);
  };
  frames(3);
  EXPECT_EQ(read(path), R"({"achievements":[8,0],"Bgm_Volume":1.0,"Sxf_Volume":1.0})");
  EXPECT_EQ(popups, (std::vector<A>{A::一念神魔, A::星核启动}));
  EXPECT_TRUE(eng::Log::contains("一念神魔"));
}

TEST_F(SaveFile, ReadsWithoutAFileGiveDefaultsAndCreateNothing) {
  auto* m = make_manager();
  m->Set_Achievement(A::勇敢去做);
  m->Clear_Archivedata();
  ASSERT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(m->Get_achievement_list().empty());
  AchiveData d = m->Load_Data();
  EXPECT_EQ(d.Bgm_Volume, 1.0f);
  EXPECT_EQ(d.Sxf_Volume, 1.0f);
  EXPECT_FALSE(m->Had_Achievement(A::勇敢去做));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(any_at_or_above(eng::LogLevel::Warning)) << "a missing file is not a warning";

  m->Set_Sxf_Volume(0.25f);
  EXPECT_EQ(read(path), R"({"achievements":[],"Bgm_Volume":1.0,"Sxf_Volume":0.25})");
  m->Clear_Archivedata();
  m->Clear_Archivedata();  // nothing to delete: quietly nothing
  EXPECT_FALSE(any_at_or_above(eng::LogLevel::Warning));
}

TEST_F(SaveFile, ADamagedFileIsReplacedByDefaultsWhenTheManagerIsCreated) {
  const std::pair<const char*, const char*> damaged[] = {
      {"cut short", R"({"achievements":[1,5)"},
      {"empty", ""},
      {"not an object", "[1,5]"},
      {"list of text", R"({"achievements":["1"]})"},
      {"fraction", R"({"achievements":[1.5]})"},
      {"volume as text", R"({"Bgm_Volume":"loud"})"},
  };
  for (auto& [what, text] : damaged) {
    SCOPED_TRACE(what);
    restart();
    eng::Log::clear_captured();
    write_file(path, text);
    make_manager();
    EXPECT_EQ(read(path), kDefaults);
    EXPECT_EQ(count_logs("生成新存档"), 1);
    EXPECT_FALSE(any_at_or_above(eng::LogLevel::Warning))
        << "a load failure is logged at normal level";
    EXPECT_GE(eng::Log::captured().size(), 3u) << "the failure itself was logged";
  }
}

TEST_F(SaveFile, AStaleTemporaryFileIsRemovedAtStartUp) {
  write_file(path, R"({"achievements":[1,5],"Bgm_Volume":0.5,"Sxf_Volume":1})");
  write_file(path + eng::files::kTempSuffix, R"({"achievem)");
  auto* m = make_manager();
  EXPECT_FALSE(std::filesystem::exists(path + eng::files::kTempSuffix));
  EXPECT_EQ(count_logs("生成新存档"), 0);
  EXPECT_EQ(m->Get_achievement_list(), (std::vector<A>{A::头顶尖尖, A::摇摆拳王}));
}

TEST_F(SaveFile, WithoutAManagerAchievementsAreSkipped) {
  Set_Achievement_if_any(A::头顶尖尖);  // a fight started without the menu
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(popups.empty());

  // A manager that is gone counts as none.
  auto* m = make_manager();
  world().destroy(&m->game_object());
  frames(1);
  Set_Achievement_if_any(A::头顶尖尖);
  EXPECT_EQ(read(path), kDefaults);
  EXPECT_TRUE(popups.empty());

  make_manager();
  Set_Achievement_if_any(A::头顶尖尖);
  EXPECT_EQ(popups, std::vector<A>{A::头顶尖尖});
}

#ifdef SAVE_TESTS_POSIX

// Runs as another user while it lives, when the test runs as root (root may
// write into any folder, so a read-only folder would prove nothing).
class NotRoot {
 public:
  NotRoot() {
    if (geteuid() == 0 && seteuid(65534) == 0) switched_ = true;
  }
  ~NotRoot() {
    if (switched_) (void)seteuid(0);
  }
  NotRoot(const NotRoot&) = delete;
  NotRoot& operator=(const NotRoot&) = delete;

 private:
  bool switched_ = false;
};

TEST_F(SaveFile, AFailedWriteIsAWarningAndTheOldFileStays) {
  auto* m = make_manager();
  m->Set_Achievement(A::头顶尖尖);
  const std::string before = read(path);
  eng::Log::clear_captured();
  ASSERT_EQ(chmod(temp_dir().c_str(), 0555), 0);
  {
    NotRoot as_user;
    m->Set_Achievement(A::摇摆拳王);
    m->Set_Bgm_Volume(0.5f);
  }
  chmod(temp_dir().c_str(), 0755);
  EXPECT_TRUE(testing_support::log_has("save failed", eng::LogLevel::Warning));
  EXPECT_FALSE(any_at_or_above(eng::LogLevel::Error)) << "an error would open the bug panel";
  EXPECT_EQ(read(path), before);
  EXPECT_EQ(popups, (std::vector<A>{A::头顶尖尖, A::摇摆拳王})) << "the unlock order is kept";

  // A data folder that is not a folder at all fails the same way.
  const std::string not_a_folder = temp_dir() + "/file";
  write_file(not_a_folder, "x");
  eng::files::set_persistent_data_path(not_a_folder);
  eng::Log::clear_captured();
  m->Set_Sxf_Volume(0.1f);
  EXPECT_TRUE(testing_support::log_has("save failed", eng::LogLevel::Warning));
  EXPECT_FALSE(any_at_or_above(eng::LogLevel::Error));
}

// Kills a child process at random moments while it saves again and again:
// every time, the file must still parse and hold what it held before.
TEST_F(SaveFile, AWriteKilledHalfWayNeverLosesTheFile) {
  write_file(path, R"({"achievements":[1,5],"Bgm_Volume":1,"Sxf_Volume":1})");
  auto* m = make_manager();
  eng::Random moments(20260101);
  int parsed = 0;
  for (int i = 0; i < 200; ++i) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      eng::Log::set_capture(false);
      for (int k = 0;; ++k) {
        m->Set_Bgm_Volume(static_cast<float>(k % 97) / 97.0f);
        m->Set_Sxf_Volume(static_cast<float>(k % 89) / 89.0f);
      }
    }
    usleep(static_cast<useconds_t>(moments.range(100, 4000)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    auto data = Archidata_system::Load<AchiveData>("AchiveData");
    ASSERT_TRUE(data) << "kill " << i << " left: " << read(path);
    auto& got = data->achievements;
    EXPECT_NE(std::find(got.begin(), got.end(), A::头顶尖尖), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), A::摇摆拳王), got.end());
    parsed += 1;
  }
  EXPECT_EQ(parsed, 200);
  // The next start-up sweeps away what a killed write left behind.
  Archidata_system::RemoveStaleTemp("AchiveData");
  EXPECT_FALSE(std::filesystem::exists(path + eng::files::kTempSuffix));
}

#endif  // SAVE_TESTS_POSIX

}  // namespace
