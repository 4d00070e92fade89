// The bronze-men room in its test scene ("Wave_Test"): four waves, each
// released by the kills of the one before; every released enemy counts
// once; the nineteenth count opens the room; minions that the spawner did
// not release never count; where the waves come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/scene/serialize.hpp"
#include "game/enemies/god_daemon/GodDaemon_Control.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Room_AuIhuman.hpp"
#include "tests/scenarios/enemies/enemy_scene.hpp"

namespace {

class WaveRoom : public testing_support::EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    load("Wave_Test");
    room = find<Room_AuIhuman>("Bronze_Room");
    ASSERT_TRUE(room);
    Game_Data::Instance->unhurt = true;  // the player only watches
  }
  // Notes every enemy the room has released so far (in creation order).
  void note_released() {
    for (Character* c : world().find_objects_of_type<Character>()) {
      auto* man = dynamic_cast<Baby_control*>(c);
      bool wave = (man && man->is_auhuman_wave) || dynamic_cast<GodDaemon_Control*>(c);
      if (wave && seen.insert(c->id()).second) released.push_back(kind(*c));
    }
  }
  static std::string kind(const Character& c) {
    if (dynamic_cast<const GodDaemon_Control*>(&c)) return "god";
    return c.Enemy_name == enemy_name::胖铜人 ? "fat" : "man";
  }
  std::vector<Character*> alive() {
    std::vector<Character*> out;
    for (Character* c : world().find_objects_of_type<Character>())
      if (c != player && !c->is_die && c->is_active) out.push_back(c);
    return out;
  }
  // Kills n of the standing enemies and waits until the room has counted them.
  void kill(int n) {
    int target = room->kill_count + n;
    auto foes = alive();
    ASSERT_GE(static_cast<int>(foes.size()), n);
    for (int i = 0; i < n; ++i) foes[i]->On_hurt(999, player->position2(), {0, 0}, 2, true);
    ASSERT_TRUE(run_until(
        [&] {
          note_released();
          return room->kill_count >= target;
        },
        600));
    EXPECT_EQ(room->kill_count, target) << "each death counts once";
  }
  // Runs a while, noting what comes in.
  void wait(float seconds) {
    float until = now() + seconds;
    run_until(
        [&] {
          note_released();
          return now() >= until;
        },
        10000);
  }
  int count(const std::string& k) const {
    return static_cast<int>(std::count(released.begin(), released.end(), k));
  }

  Room_AuIhuman* room = nullptr;
  std::set<eng::ObjectId> seen;
  std::vector<std::string> released;
};

TEST_F(WaveRoom, ReleasesItsWavesAsTheKillsComeCountsEachOnceAndOpensAtTheNineteenth) {
  ArchiveData_manager* save = saves();
  int events = 0;
  EventManager::instatnce().AddEvent<>("Add_Kill_auHuman_count",
                                       eng::Delegate<>::keyed(&events, "n", [&] { ++events; }));
  wait(6);
  ASSERT_EQ(released, std::vector<std::string>(5, "man")) << "the first wave";
  kill(4);
  wait(3);
  EXPECT_EQ(released.size(), 5u) << "kills 1 to 4 release nothing";
  kill(1);
  wait(6);
  EXPECT_EQ(count("man"), 10) << "the fifth kill releases five more";
  kill(5);
  wait(6);
  EXPECT_EQ(count("man"), 14) << "the tenth: four more and a shooting one";
  EXPECT_EQ(count("fat"), 1);
  kill(5);
  wait(3);
  EXPECT_EQ(count("man"), 16) << "the fifteenth: two more, a shooting one and the god-demon";
  EXPECT_EQ(count("fat"), 2);
  EXPECT_EQ(count("god"), 1);
  EXPECT_EQ(released.size(), 19u);
  EXPECT_EQ(Bound_Manager::Instance->Cur_Level, 0) << "still shut at 15";
  kill(3);
  EXPECT_EQ(Bound_Manager::Instance->Cur_Level, 0) << "still shut at 18";
  EXPECT_TRUE(room->state_Clock);
  kill(1);  // the last one standing
  EXPECT_EQ(room->kill_count, Room_AuIhuman::kClearCount);
  EXPECT_EQ(events, Room_AuIhuman::kClearCount) << "one count for each enemy released";
  EXPECT_EQ(Bound_Manager::Instance->Cur_Level, 1) << "the nineteenth opens the room";
  EXPECT_FALSE(room->state_Clock);
  EXPECT_LT(room->Room_time, room->Achievement_time);
  EXPECT_TRUE(save->Had_Achievement(Achievement::你过关)) << "a fast clear";
  wait(3);
  EXPECT_EQ(released.size(), 19u) << "nothing after the last wave";
}

TEST_F(WaveRoom, InTheLevelItWaitsForItsRoomToBeEntered) {
  room->Enable_on_start = false;  // as in the level: entering the room raises "Enable_Room"
  wait(3);
  EXPECT_TRUE(released.empty());
  EXPECT_FALSE(room->state_Clock);
  EventManager::instatnce().InvokEvent("Enable_Room");
  wait(5);
  EXPECT_EQ(released.size(), 5u);
  EXPECT_TRUE(room->state_Clock);
  EXPECT_NEAR(room->Room_time, 5, 0.05f) << "the clock runs from then on";
}

TEST_F(WaveRoom, MinionsItDidNotReleaseNeverCount) {
  wait(6);
  ASSERT_EQ(released.size(), 5u);
  // Five of another room's axe men, and a bronze man from the same template
  // as the wave's but placed by hand: none of them is the room's.
  std::vector<Baby_control*> strangers;
  for (const char* t : {"Minion_Axe", "Minion_Axe", "Minion_Axe", "Minion_Axe", "Minion_Axe",
                        "Bronze_Man"}) {
    auto* go = world().instantiate(eng::PrefabLibrary::get(t), {6, -0.5f, -0.5f},
                                   eng::Quat::identity());
    auto* m = go->get_component<Baby_control>();
    m->Exter_Inite_action(-1);
    strangers.push_back(m);
  }
  frames(1);
  std::vector<eng::Ref<Baby_control>> gone;
  for (Baby_control* m : strangers) {
    gone.emplace_back(m);
    m->On_hurt(999, player->position2(), {0, 0}, 2, true);
  }
  ASSERT_TRUE(run_until(
      [&] {
        note_released();
        for (auto& r : gone)
          if (r) return false;
        return true;
      },
      900))
      << "all six died and went";
  EXPECT_EQ(room->kill_count, 0);
  EXPECT_EQ(released.size(), 5u) << "no wave started";
}

struct Place {
  float player_x;
  float left_wall, right_wall;
  int face;           // 0: hemmed in, the previous place stays
  const char* where;  // "right", "left" or "previous"
};

class WaveRoomPlaces : public WaveRoom, public ::testing::WithParamInterface<Place> {};

TEST_P(WaveRoomPlaces, SendsThemInAtTheFarSideOfAPlayerNearAWall) {
  const Place c = GetParam();
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  rooms->Left_Bound->set_position({c.left_wall, 0, 0});
  rooms->Right_Bound->set_position({c.right_wall, 0, 0});
  place(*player, {c.player_x, -0.5f});
  room->spawn_point = {7, 7, 7};  // an earlier choice
  int face = 99;
  eng::Vec3 at = room->Get_spawn_point(face);
  EXPECT_EQ(face, c.face);
  std::string w = c.where;
  eng::Vec3 want = w == "right"  ? room->right_spawn->position()
                   : w == "left" ? room->left_spawn->position()
                                 : eng::Vec3{7, 7, 7};
  EXPECT_EQ(at, want);
  EXPECT_EQ(room->spawn_point, want);
}

INSTANTIATE_TEST_SUITE_P(
    Walls, WaveRoomPlaces,
    ::testing::Values(Place{3, 0, 20, 1, "right"},      // near the left wall
                      Place{5, 0, 20, 1, "right"},      // exactly 5 counts as near
                      Place{17, 0, 20, -1, "left"},     // near the right wall
                      Place{10, 8, 12, 0, "previous"},  // near both: hemmed in
                      Place{10, 6, 20, 1, "right"}));   // 4 from the left wall

TEST_F(WaveRoom, InTheMiddleTheSideIsADrawTakenOnEveryCall) {
  std::set<int> faces;
  place(*player, {10, -0.5f});
  for (int i = 0; i < 20; ++i) {
    int face = 0;
    eng::Vec3 at = room->Get_spawn_point(face);
    faces.insert(face);
    EXPECT_EQ(at, face == 1 ? room->right_spawn->position() : room->left_spawn->position());
  }
  EXPECT_EQ(faces, (std::set<int>{-1, 1})) << "both sides come up";
  // Near a wall the draw is still taken: the stream moves on by one.
  place(*player, {3, -0.5f});
  eng::Random::seed_all(42);
  int face = 0;
  room->Get_spawn_point(face);
  int after_call = eng::Random::gameplay().range(0, 1000);
  eng::Random::seed_all(42);
  eng::Random::gameplay().range(0, 2);
  EXPECT_EQ(after_call, eng::Random::gameplay().range(0, 1000));
}

struct Clear {
  const char* room_name;
  float room_time, achievement_time;
  bool opens, earns;
};

class WaveRoomClear : public WaveRoom, public ::testing::WithParamInterface<Clear> {};

TEST_P(WaveRoomClear, TheNineteenthCountOpensOnlyThisRoomAndAFastClearEarnsItsAchievement) {
  const Clear c = GetParam();
  ArchiveData_manager* save = saves();
  Bound_Manager::Instance->Level_Enemy[0].Level_Name = c.room_name;
  room->kill_count = Room_AuIhuman::kClearCount - 1;
  room->Room_time = c.room_time;
  room->Achievement_time = c.achievement_time;
  room->state_Clock = true;
  room->Add_Kill_auHuman_count();
  EXPECT_EQ(Bound_Manager::Instance->Cur_Level, c.opens ? 1 : 0);
  EXPECT_EQ(room->state_Clock, !c.opens);
  EXPECT_EQ(save->Had_Achievement(Achievement::你过关), c.earns);
  room->Add_Kill_auHuman_count();  // a count past 19 does nothing
  EXPECT_EQ(Bound_Manager::Instance->Cur_Level, c.opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Clears, WaveRoomClear,
                         ::testing::Values(Clear{"铜人阵", 60, 150, true, true},
                                           Clear{"铜人阵", 150, 150, true, false},  // equal: no
                                           Clear{"铜人阵", 200, 150, true, false},
                                           Clear{"第四关", 60, 150, false, false}));

}  // namespace
