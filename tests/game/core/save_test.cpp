// The save file and its manager: the file format, the edge cases of unlocking
// and clearing, damaged and stale files, failed writes, writes killed half-way,
// and callers that find no manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/random.hpp"
#include "engine/io/files.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "tests/game/core/core_fixture.hpp"
#include "tests/support/run_game.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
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
  // Names of the temporary files in the save folder, sorted.
  Lines temp_files() {
    Lines names;
    for (auto& e : std::filesystem::directory_iterator(temp_dir())) {
      std::string n = e.path().filename().string();
      if (n.rfind("AchiveData.tmp", 0) == 0) names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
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

// A file the game cannot use is replaced by defaults, but never destroyed:
// it is kept whole as AchiveData.damaged (one copy: the latest damaged file),
// and a warning says so (an error would open the bug panel).
TEST_F(SaveFile, ADamagedFileIsKeptAsTheCopyAndReplacedByDefaults) {
  const std::pair<const char*, std::string> damaged[] = {
      {"cut short", R"({"achievements":[1,5)"},
      {"empty", ""},
      {"not an object", "[1,5]"},
      {"list of text", R"({"achievements":["1"]})"},
      {"fraction", R"({"achievements":[1.5]})"},
      {"volume as text", R"({"Bgm_Volume":"loud"})"},
      {"bigger than a save can be", R"({"achievements":[1],"x":")" + std::string(1 << 20, 'a') + "\"}"},
  };
  for (auto& [what, text] : damaged) {
    SCOPED_TRACE(what);
    restart();
    eng::Log::clear_captured();
    write_file(path, text);
    make_manager();
    EXPECT_EQ(read(path), kDefaults);
    EXPECT_EQ(read(path + ".damaged"), text) << "the player's file, as it was";
    EXPECT_EQ(count_logs("生成新存档"), 1);
    EXPECT_TRUE(testing_support::log_has("kept as " + path + ".damaged", eng::LogLevel::Warning));
    EXPECT_FALSE(any_at_or_above(eng::LogLevel::Error));
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(temp_dir()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Lines{"AchiveData", "AchiveData.damaged"})) << "one copy, no leftovers";
  }
}

TEST_F(SaveFile, AStaleTemporaryFileIsRemovedAtStartUp) {
  write_file(path, R"({"achievements":[1,5],"Bgm_Volume":0.5,"Sxf_Volume":1})");
  write_file(path + ".tmp", R"({"achievem)");  // an older version's fixed name
  auto* m = make_manager();
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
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
  // The next start-up sweeps away what the killed writes left behind.
  Archidata_system::RemoveStaleTemp("AchiveData");
  EXPECT_EQ(temp_files(), Lines{});
}

// Two instances saving at the same moment: each write replaces the whole
// file, so a reader never sees a torn one, and neither removes the other's
// temporary file.
TEST_F(SaveFile, TwoWritersAtOnceNeverTearTheFile) {
  AchiveData d[2];
  d[0].achievements = {A::头顶尖尖, A::摇摆拳王};
  d[0].Bgm_Volume = 0.25f;
  d[1].achievements = {A::脸都不要了, A::我是奶龙, A::自己吓自己};
  d[1].Sxf_Volume = 0.5f;
  const std::string records[2] = {to_save_text(d[0]), to_save_text(d[1])};
  write_file(path, records[0]);
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = fork();
    ASSERT_GE(writers[w], 0);
    if (writers[w] == 0) {
      eng::Log::set_capture(false);
      bool ok = true;
      for (int k = 0; k < 400; ++k) ok = Archidata_system::Save("AchiveData", d[w]) && ok;
      _exit(ok ? 0 : 1);
    }
  }
  int reads = 0, running = 2;
  while (running > 0) {
    auto text = eng::files::read_all(path);
    ASSERT_TRUE(text) << "the file is always there";
    ASSERT_TRUE(*text == records[0] || *text == records[1]) << "torn read: " << *text;
    ++reads;
    running = 0;
    for (pid_t w : writers) running += waitpid(w, nullptr, WNOHANG) == 0;
  }
  for (pid_t w : writers) waitpid(w, nullptr, 0);
  EXPECT_GT(reads, 10);
  EXPECT_FALSE(testing_support::log_has("save failed"));
  EXPECT_EQ(temp_files(), Lines{}) << "every write cleaned up after itself";
}

// The temporary file is created new, so a link planted where a write will
// put it is never followed; the write takes the next name.
TEST_F(SaveFile, ALinkAtTheTemporaryNameIsNotFollowed) {
  const std::string victim = temp_dir() + "/victim";
  write_file(victim, "keep me");
  ASSERT_EQ(symlink(victim.c_str(), Archidata_system::NextTempPath("AchiveData").c_str()), 0);
  ASSERT_TRUE(Archidata_system::Save("AchiveData", AchiveData()));
  EXPECT_EQ(read(victim), "keep me");
  EXPECT_EQ(read(path), kDefaults);
}

// The start-up sweep goes by the name pattern: what dead or long-gone writes
// left and any link by that name (dangling or not) go; a write in flight of
// a running instance, the damaged copy and other files stay.
TEST_F(SaveFile, TheStartUpSweepRemovesWhatDeadWritesLeft) {
  namespace fs = std::filesystem;
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string me = std::to_string(getpid());
  write_file(temp_dir() + "/victim", "keep me");
  write_file(path + ".tmp-" + std::to_string(gone) + "-0", "{");
  write_file(path + ".tmp-" + me + "-7", "{");  // in flight
  write_file(path + ".tmp-" + me + "-8", "{");
  fs::last_write_time(path + ".tmp-" + me + "-8", fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_EQ(symlink("nowhere", (path + ".tmp-" + me + "-9").c_str()), 0);
  ASSERT_EQ(symlink((temp_dir() + "/victim").c_str(), (path + ".tmp-x").c_str()), 0);
  write_file(path + ".damaged", "old");
  write_file(temp_dir() + "/Other.tmp", "x");
  make_manager();
  EXPECT_EQ(temp_files(), Lines{"AchiveData.tmp-" + me + "-7"});
  EXPECT_EQ(read(temp_dir() + "/victim"), "keep me");
  EXPECT_EQ(read(path + ".damaged"), "old");
  EXPECT_TRUE(fs::exists(temp_dir() + "/Other.tmp"));
}

// Waits for a child for at most this long; false (and the child killed) when it takes longer.
bool exits_within(pid_t child, int seconds, int* code) {
  for (int i = 0; i < seconds * 100; ++i) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      *code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return true;
    }
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}

// Not a regular file at all: the game starts at once with a new save and
// keeps the odd file aside, unread (a FIFO would wait for a writer forever,
// a device can be endless).
TEST_F(SaveFile, ASaveThatIsNoFileStartsTheGame) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    std::function<bool(const fs::path&)> kept;
  } cases[] = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
      {"link to an endless device", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
       [](const fs::path& p) { return fs::is_symlink(fs::symlink_status(p)) && fs::read_symlink(p) == "/dev/zero"; }},
      {"folder", [](const std::string& p) { fs::create_directories(p + "/inside"); },
       [](const fs::path& p) { return fs::exists(p / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = temp_dir() + "/" + c.what;
    fs::create_directories(dir);
    c.make(dir + "/AchiveData");
    pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 1);
      dup2(devnull, 2);
      testing_support::exec_game(
          {"--headless", "--data-dir", dir, "--scene", "Main_Menu", "--frames", "5"});
    }
    int code = -1;
    ASSERT_TRUE(exits_within(game, 20, &code)) << "start-up hangs";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read(dir + "/AchiveData"), kDefaults);
    EXPECT_TRUE(c.kept(dir + "/AchiveData.damaged"));
  }
}

#endif  // SAVE_TESTS_POSIX

}  // namespace
