// The minion test scene ("Minion_Test": one minion of every kind in one
// room, a rush trigger, a seated follower): deaths counted once by the room,
// the uncounted extras, the rush men dropped on the player's side, the wave
// spawner's flag; and the load errors of broken minion templates.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/app/platform.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/time/time.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "engine/anim/skeleton.hpp"
#include "game/effects/SpineChangeSkin.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/level/Rush_Man_Spanw.hpp"
#include "game/player/player_control.hpp"
#include "tests/support/test_world.hpp"

using T = state_Type_player;

namespace {

// Loads the scene afresh for each test. The event and pool managers are reached through statics
// rather than through the world, so they are emptied before the world is built and again after it
// is gone; otherwise listeners or pooled objects of one test could reach the next.
class MinionScene : public testing_support::WorldTest {
 protected:
  // The order matters: managers are reset before the world exists, the platform is installed
  // before the scene loads, and one frame runs before the two lookups so that the scene's objects
  // have started. A failed assertion here keeps the test body from running on null pointers.
  void SetUp() override {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    WorldTest::SetUp();
    ASSERT_TRUE(eng::install_platform(*engine));
    world().load_scene_now("Minion_Test");
    frames(1);
    rooms = Bound_Manager::Instance.get();
    player = Game_Data::Instance->Player.get();
    ASSERT_TRUE(rooms && player);
  }
  // The world goes down first and the managers are reset last, so whatever the dying objects leave
  // in them is cleared as well.
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }
  // Returns null both when no object has the name and when the object has no Baby_control, so a
  // caller can test one pointer for either case.
  Baby_control* minion(const char* name) {
    eng::GameObject* go = world().find(name);
    return go ? go->get_component<Baby_control>() : nullptr;
  }
  // Kills it and runs until its object is gone.
  bool kill(Baby_control* b) {
    // The reference turns false once the object is destroyed. After a successful kill the raw
    // pointer dangles, so callers must read nothing more through it.
    eng::Ref<Baby_control> ref(b);
    b->On_hurt(999, b->position2() - eng::Vec2{1, 0}, {0, 0}, 2, true);
    // The extra hits fall at i = 0, 10, 20 and so on, the first one before any frame has passed
    // since the deadly hit. A minion still there after 900 frames makes the result false instead
    // of hanging the test.
    for (int i = 0; i < 900 && ref; ++i) {
      if (i % 10 == 0 && ref) ref->On_hurt(999, {0, 0}, {0, 0}, 2, true);  // hits on the dying
      frames(1);
    }
    return !ref;
  }
  Bound_Manager* rooms = nullptr;
  player_control* player = nullptr;
};

TEST_F(MinionScene, EveryKindIsThereLookingLikeItsHeadIcon) {
  struct Want {
    const char* name;
    bool awake;
  };
  // The follower is the one kind here that starts asleep; it has to be woken by something else.
  for (Want w : {Want{"Axe", true}, Want{"Gambler", true}, Want{"Cat", true}, Want{"Kid", true},
                 Want{"Follower", false}}) {
    Baby_control* b = minion(w.name);
    ASSERT_TRUE(b) << w.name;
    EXPECT_EQ(b->is_active, w.awake) << w.name;
  }
  auto* rush = world().find("Rush_trigger")->get_component<Rush_Man_Spanw>();
  ASSERT_TRUE(rush->Rush_man && rush->Rush_man_2);
  EXPECT_FALSE(rush->Rush_man->game_object().active_self()) << "the rush men wait, inactive";
  // The outfit's head is the identity the HUD shows.
  for (const char* name : {"Axe", "Gambler"}) {
    Baby_control* b = minion(name);
    auto* outfit = b->anim_trans->game_object().get_component<SpineChangeSkin>();
    auto* sk = b->skeleton_animation();
    ASSERT_TRUE(outfit && sk && outfit->equipsSkin) << name;
    // Compares the skin pointers, so the skeleton must wear the very skin object the outfit built,
    // not merely one with equal contents.
    EXPECT_EQ(sk->skeleton()->skin(), outfit->equipsSkin.get()) << name << " wears its outfit";
    int id = static_cast<int>(b->Enemy_name);
    EXPECT_EQ(id, outfit->type);
    // Head names count from 1 within each gang. A gambler with id 3 wears head 3 - 2 = 1, and an
    // axe man with id 0 wears head 0 + 1 = 1.
    std::string head = b->is_shoot ? "赌徒_头" + std::to_string(id - 2)
                                   : "斧头帮_头" + std::to_string(id + 1);
    auto head_skin = sk->data()->find_skin(head);
    ASSERT_TRUE(head_skin) << head;
    // A larger size than the head skin alone shows that more than the head was merged into the
    // worn skin.
    EXPECT_GT(outfit->equipsSkin->size(), head_skin->size()) << "common, head and clothes";
    EXPECT_EQ(b->is_shoot, id >= 3 && id <= 5) << name;
  }
  EXPECT_EQ(minion("Cat")->Enemy_name, enemy_name::嘴替猫);
  EXPECT_EQ(minion("Kid")->Enemy_name, enemy_name::奶龙);
}

TEST_F(MinionScene, EachDeathIsCountedOnceAndTheFourCountedOnesClearTheRoom) {
  // Precondition of the whole test: with any other count in the room's entry, the fourth kill
  // would not be the one that moves the level on.
  ASSERT_EQ(rooms->Level_Enemy[0].Enemy_Count, 4);
  int count = 0;
  for (const char* name : {"Axe", "Gambler", "Cat"}) {
    ASSERT_TRUE(kill(minion(name))) << name << " died and was removed";
    ++count;
    EXPECT_EQ(rooms->Cur_level_Kill_Count, count) << "after " << name << ", also hit while dying";
  }
  // Another second of frames gives a late second count, from a delayed callback for instance, time
  // to show before the last kill.
  frames(60);
  EXPECT_EQ(rooms->Cur_level_Kill_Count, 3);
  // The last kill is judged by the level number, which moves from 0 to 1, rather than by the kill
  // count.
  ASSERT_TRUE(kill(minion("Kid")));
  EXPECT_EQ(rooms->Cur_Level, 1) << "the fourth death opened the way on";
}

TEST_F(MinionScene, TheRushTriggerDropsBothMenOnThePlayersSideUncounted) {
  auto* rush = world().find("Rush_trigger")->get_component<Rush_Man_Spanw>();
  // The men are taken from the trigger's own fields, so the test follows exactly the two objects
  // the trigger will switch on.
  Baby_control* thief = rush->Rush_man.get();
  Baby_control* beggar = rush->Rush_man_2.get();
  ASSERT_TRUE(thief && beggar);
  player->transform().set_position({-2.5f, -0.5f, -0.5f});
  // The lambda is called on the spot so that a bounded wait fits inside one assertion. It stops in
  // the frame the trigger fires, which keeps the player position and the time read below close to
  // the moment of the spawn.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 10 && !rush->is_spawn; ++i) frames(1);
    return rush->is_spawn;
  }());
  float px = player->transform().position().x;
  EXPECT_TRUE(thief->game_object().active_self());
  EXPECT_NEAR(thief->transform().position().x, px + Rush_Man_Spanw::kSideGap, 0.1f);
  EXPECT_EQ(thief->cur_flip, -1);
  EXPECT_TRUE(thief->is_active);
  EXPECT_EQ(thief->Cur_state, T::walk);
  EXPECT_EQ(thief->Max_Health, 30) << "its own values: it skipped the table";
  EXPECT_EQ(thief->Enemy_name, enemy_name::小偷);
  EXPECT_FALSE(beggar->game_object().active_self()) << "the second man comes a second later";
  // Start of the delay measurement. The loop below allows 120 frames, about two seconds, so a man
  // who is late fails on the measured time and one who never comes fails on the assertion.
  float fired = eng::Time::time();
  for (int i = 0; i < 120 && !beggar->game_object().active_self(); ++i) frames(1);
  ASSERT_TRUE(beggar->game_object().active_self());
  EXPECT_NEAR(eng::Time::time() - fired, 1.0f, 0.05f);
  EXPECT_GT(beggar->transform().position().x, player->transform().position().x)
      << "on the same side";
  EXPECT_EQ(beggar->cur_flip, -1);
  EXPECT_EQ(beggar->Enemy_name, enemy_name::乞丐);
  // Walking back in does nothing: the trigger fired for good.
  player->transform().set_position({-5, -0.5f, -0.5f});
  // The frames after each move let the physics notice first the leaving and then the new entry.
  frames(5);
  player->transform().set_position({-2.5f, -0.5f, -0.5f});
  frames(5);
  ASSERT_TRUE(kill(thief));
  ASSERT_TRUE(kill(beggar));
  EXPECT_EQ(rooms->Cur_level_Kill_Count, 0) << "neither counts for the room";
}

TEST_F(MinionScene, AMinionOfTheWaveSpawnerReportsItsDeathToTheSpawnerOnly) {
  // Stands in for the wave spawner by listening to its event. The delegate holds the address of
  // this local, so both kills must happen before the test body returns.
  struct Counter {
    int kills = 0;
    void on() { ++kills; }
  } spawner;
  EventManager::instatnce().AddEvent("Add_Kill_auHuman_count",
                                     eng::Delegate<>::bind(&spawner, &Counter::on));
  Baby_control* axe = minion("Axe");
  Baby_control* cat = minion("Cat");
  // Both flags are set by hand before the kill, because the death is what reads them.
  axe->is_Call_Character = true;  // as the wave spawner marks its minions
  axe->is_auhuman_wave = true;
  ASSERT_TRUE(kill(axe));
  EXPECT_EQ(spawner.kills, 1);
  EXPECT_EQ(rooms->Cur_level_Kill_Count, 0) << "not a room kill";
  // The cat carries neither flag and serves as the control: its death moves the room's count and
  // leaves the spawner's alone.
  ASSERT_TRUE(kill(cat));
  EXPECT_EQ(spawner.kills, 1) << "other minions never start waves";
  EXPECT_EQ(rooms->Cur_level_Kill_Count, 1);
}

// ------------------------------------------------------------- bad input

struct BadTemplate {
  // Also becomes the test's name, so it may hold only letters, digits and spaces and must differ
  // between cases.
  const char* what;
  const char* from;  // text replaced in the axe template
  // An empty text removes the matched piece altogether, as the skeleton file case does.
  const char* to;
  const char* field;  // what the error must name
};

class BrokenMinion : public testing_support::WorldTest,
                     public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BrokenMinion, IsALoadErrorNamingFileObjectAndField) {
  const BadTemplate& c = GetParam();
  // The template is read as plain text, not parsed, so that a case can break it with a simple
  // replacement in memory; the file on disk stays as it is.
  std::string text = [] {
    std::ifstream in(testing_support::content_dir() + "/templates/Minion_Gambler.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  size_t at = text.find(c.from);
  // If the template's wording changes and the pattern no longer occurs, the test stops here
  // instead of loading an unbroken template.
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, std::string(c.from).size(), c.to);
  try {
    // The load name differs from the object name inside the text, so the message can be checked
    // for both: Broken_Minion for the source and Minion_Gambler for the object.
    eng::PrefabLibrary::from_json_text("Broken_Minion", text);
    FAIL() << c.what << " loaded";
  } catch (const eng::DataError& e) {
    std::string msg = e.what();
    EXPECT_NE(msg.find("Broken_Minion"), std::string::npos) << msg;
    EXPECT_NE(msg.find("Minion_Gambler: Baby_control."), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.field), std::string::npos) << msg;
  }
}

// Each case breaks one reference. A missing skeleton file is reported under anim_trans, since that
// is the field through which the minion reaches its skeleton.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMinion,
    ::testing::Values(
        BadTemplate{"no skeleton object", "\"anim_trans\": \"@anim\"", "\"anim_trans\": null",
                    "anim_trans"},
        BadTemplate{"no card template", "\"bullet\": \"Enemy_Card\"", "\"bullet\": null",
                    "bullet"},
        BadTemplate{"an animation the skeleton lacks", "\"赌徒_投牌\"", "\"赌徒_丢牌\"",
                    "state_spine__list"},
        BadTemplate{"no skeleton file", "\"skeleton_data\": \"skeletons/minion.json\",",
                    "", "anim_trans"}),
    [](const auto& info) {
      // Test names may not contain spaces, so "no card template" becomes "no_card_template".
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

}  // namespace
