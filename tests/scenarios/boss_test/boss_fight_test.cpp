// The real Boss_Test hall, headless: the boss's decisions over a long fight,
// its shield sending a player card back, a follower healing it, and its death
// ending the fight once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/app/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/prefab.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/core/EventManager.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/enemies/boss/Korvan_Humam_Control.hpp"
#include "game/enemies/boss/Korvan_states.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Game_Data.hpp"
#include "game/level/Room_Boss_spawn.hpp"
#include "game/level/anima_scene.hpp"
#include "game/player/Card_Bullet.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

using T = state_Type_player;

int log_count(std::string_view text) {
  int n = 0;
  for (auto& e : eng::Log::captured())
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

class BossHall : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(eng::install_platform(*engine));
    world().set_scene_folder(testing_support::content_dir() + "/scenes");
    load();
  }
  void load() {
    world().load_scene_now("Boss_Test");
    // These cases start where the cutscene leaves off: the boss awake (the
    // cutscene's own cases are in boss_cutscene_test.cpp).
    auto* cut = find<anima_scene>("Boss_anim");
    ASSERT_TRUE(cut && !cut->Show_list.empty() && cut->Show_list[0]);
    cut->Show_list[0]->set_active(true);
    frames(1);
    boss = find<Korvan_Humam_Control>("Boss");
    player = find<player_control>("Player");
    ASSERT_TRUE(boss && player);
  }
  template <class C>
  C* find(const std::string& name) {
    eng::GameObject* go = world().find(name);
    return go ? go->get_component<C>() : nullptr;
  }
  void place(Character* c, eng::Vec2 at) {
    c->transform().set_position({at.x, at.y, at.y});
    c->zero_Velocity();
  }
  Korvan_Humam_Control* boss = nullptr;
  player_control* player = nullptr;
};

TEST_F(BossHall, TheTableRowsSetItUpWithWholeSecondCooldowns) {
  EXPECT_EQ(boss->Max_Health, 600);
  EXPECT_EQ(boss->Cur_Health, 600);
  EXPECT_EQ(boss->damage, 20);
  EXPECT_EQ(boss->shoot_damage, 10);
  EXPECT_EQ(boss->call_CD, 12);
  EXPECT_EQ(boss->shiled_CD, 15);
  EXPECT_EQ(boss->shiled_Duration, 6);
  EXPECT_EQ(boss->skill_CD, 10);
  EXPECT_EQ(boss->Cur_state, T::walk);
  EXPECT_EQ(Game_Data::Instance->Korvan.get(), boss);
}

// With the bot fighting an unhurt player, every decision of the boss comes up,
// and special moves keep their shared gap.
TEST_F(BossHall, ALongFightUsesEverySpecialMoveAndEveryStrike) {
  Game_Data::Instance->unhurt = true;
  Bot::install(world());
  boss->Max_Health = boss->Cur_Health = 1e6f;  // it must outlast the minute
  std::set<T> states;
  std::set<attck_type> attacks;
  std::vector<float> specials;  // game times special moves began
  T last = boss->Cur_state;
  bool armed_before = false;
  for (int f = 0; f < 60 * 90; ++f) {
    frames(1);
    states.insert(boss->Cur_state);
    attacks.insert(boss->Cur_attack_type);
    bool started = boss->Cur_state != last &&
                   (boss->Cur_state == T::skill || boss->Cur_state == T::Boss_call);
    if (started || (boss->Pre_shiled && !armed_before)) specials.push_back(eng::Time::time());
    armed_before = boss->Pre_shiled;
    last = boss->Cur_state;
  }
  for (T s : {T::boss_shiled, T::skill, T::Boss_call, T::attack, T::walk, T::Hurt})
    EXPECT_TRUE(states.count(s)) << "never entered " << to_string(s);
  for (attck_type a : {attck_type::射击, attck_type::上勾拳, attck_type::轻攻击_1})
    EXPECT_TRUE(attacks.count(a)) << "never struck with " << static_cast<int>(a);
  ASSERT_GE(specials.size(), 3u);
  for (size_t i = 1; i < specials.size(); ++i)
    EXPECT_GE(specials[i] - specials[i - 1], boss->Public_Skill_cd - 0.02f) << "special " << i;
}

TEST_F(BossHall, TheRaisedShieldSendsAPlayerCardBackAsABossCard) {
  place(player, {-2, 0});
  place(boss, {0, 0});
  player->flip_X(1);
  boss->Pre_shiled = true;
  boss->last_public_attack_time = boss->last_Near_attack_time = boss->last_Far_attack_time = 1e9f;
  boss->Last_Public_Skill_time = 1e9f;  // nothing else in between
  // The player attacks the armed boss from in front: the shield rises.
  player->Cur_state = T::attack;
  ASSERT_TRUE(boss->use_shiled());
  EXPECT_EQ(boss->Cur_state, T::boss_shiled);
  EXPECT_TRUE(boss->Un_Hurt);
  player->Cur_state = T::idle;
  while (!boss->shiled_state->start_anim) frames(1);
  float before = player->Cur_Health;
  Card_Bullet* card =
      Spawn_Mananger::Instance->Spawn_Card_bullet({1, 0}, 15, eng::Vec3{-1.6f, 1.1f, 0});  // from the hand
  ASSERT_TRUE(card);
  eng::Ref<Card_Bullet> ref(card);
  bool returned = false;
  for (int f = 0; f < 120 && ref; ++f) {
    frames(1);
    if (ref && ref->attack_id == 2) {
      returned = true;
      EXPECT_EQ(ref->damage, 15);
      EXPECT_LT(ref->direct.x, 0) << "flies back to the player";
    }
  }
  EXPECT_TRUE(returned);
  EXPECT_LT(player->Cur_Health, before) << "the returned card hurt the player";
  EXPECT_EQ(boss->Cur_Health, boss->Max_Health);
}

TEST_F(BossHall, AShieldIsNotRaisedByAnAttackFromBehind) {
  place(player, {-2, 0});
  place(boss, {0, 0});
  player->flip_X(-1);  // facing away
  boss->Pre_shiled = true;
  player->Cur_state = T::attack;
  EXPECT_FALSE(boss->use_shiled());
  player->flip_X(1);
  place(player, {-2, 1.2f});  // out of its depth
  EXPECT_FALSE(boss->use_shiled());
}

TEST_F(BossHall, AFollowerThatReachesTheBossHealsIt) {
  boss->Cur_Health = 300;
  boss->is_active = false;  // stands still for the follower
  auto* go = world().instantiate(eng::PrefabLibrary::get("Minion_Follower"),
                                 boss->transform().position() + eng::Vec3{-2.5f, 0, 0},
                                 eng::Quat::identity());
  auto* f = go->get_component<Baby_control>();
  ASSERT_TRUE(f && f->is_follower);
  frames(1);
  f->Exter_Inite_action(1);
  for (int i = 0; i < 600 && boss->call_Baby_Count == 0; ++i) frames(1);
  EXPECT_EQ(boss->call_Baby_Count, 1);
  EXPECT_FLOAT_EQ(boss->Cur_Health, 330) << "five percent of its maximum";
  // Not capped at the maximum.
  boss->Cur_Health = boss->Max_Health;
  boss->Add_Call_baby();
  EXPECT_FLOAT_EQ(boss->Cur_Health, 630);
}

TEST_F(BossHall, ItIgnoresHitsDuringItsSpecialMoves) {
  struct Row {
    const char* what;
    State_Base* (*state)(Korvan_Humam_Control&);
  };
  const Row rows[] = {
      {"weight rain", [](Korvan_Humam_Control& b) -> State_Base* { return b.Skill_state; }},
      {"summon", [](Korvan_Humam_Control& b) -> State_Base* { return b.Call_state; }},
      {"shield", [](Korvan_Humam_Control& b) -> State_Base* { return b.shiled_state; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    boss->Un_Hurt = true;
    boss->SM.Change_State(r.state(*boss));
    float h = boss->Cur_Health;
    boss->On_hurt(50, player->position2(), {0, 0}, 2, true);
    boss->On_Tumble({100, 100}, false, 2, 0.5f);
    EXPECT_EQ(boss->Cur_Health, h);
    EXPECT_EQ(boss->SM.Cur_state, r.state(*boss));
    boss->SM.Change_State(boss->walk_state);
    EXPECT_FALSE(boss->Un_Hurt) << "its exit clears the guard";
  }
}

// The stomp counter before any attack: an empty animation name plays nothing
// and the state still ends.
TEST_F(BossHall, TheStompCounterBeforeAnyAttackEndsAtItsAssetLength) {
  place(player, {-0.6f, 0});
  place(boss, {0, 0});
  boss->Last_Tread_Time = -100;
  boss->On_hurt(1, player->position2(), {0, 0}, 2, true);
  for (int i = 0; i < 3 && boss->Cur_state != T::attack; ++i) frames(1);
  ASSERT_EQ(boss->Cur_state, T::attack);
  EXPECT_TRUE(boss->attack_state->anim_name.empty());
  EXPECT_TRUE(boss->Un_Hurt);
  for (int i = 0; i < 180 && boss->Cur_state == T::attack; ++i) frames(1);
  EXPECT_NE(boss->Cur_state, T::attack);
  EXPECT_FALSE(boss->Un_Hurt);
}

TEST_F(BossHall, ItsDeathShakesSlowsAndWinsOnceAfterTheDeathAnimation) {
  place(player, {-0.9f, 0});
  place(boss, {0, 0});
  eng::Camera* cam = find<eng::Camera>("Main_camer");
  ASSERT_TRUE(cam);
  eng::Vec3 cam_at = cam->transform().local_position();
  boss->Cur_Health = 5;
  boss->On_hurt(50, player->position2(), {0, 0}, 2, true);
  EXPECT_TRUE(boss->is_die);
  EXPECT_NEAR(eng::Time::time_scale(), 0.3f, 1e-4f) << "slow motion";
  frames(3);
  EXPECT_NE(cam->transform().local_position(), cam_at) << "the camera shakes";
  std::vector<T> path;
  float dead_at = -1;
  for (int i = 0; i < 60 * 20 && log_count("dead_2") == 0; ++i) {
    frames(1);
    if (path.empty() || path.back() != boss->Cur_state) path.push_back(boss->Cur_state);
    if (dead_at < 0 && boss->Cur_state == T::dead) dead_at = eng::Time::time();
    if (boss->Cur_state != T::dead) {
      EXPECT_FALSE(Game_Data::Instance->game_end) << "no victory before the death animation";
    }
  }
  // The floor state passes a dead boss straight on in the frame it lands.
  EXPECT_EQ(path, (std::vector<T>{T::Tumble, T::dead}));
  ASSERT_GE(dead_at, 0);
  EXPECT_TRUE(Game_Data::Instance->game_end);
  EXPECT_EQ(Game_Data::Run_result().outcome, eng::RunOutcome::Victory);
  frames(120);  // the victory call repeats every frame; one panel routine
  EXPECT_EQ(log_count("dead_1"), 1);
  EXPECT_EQ(log_count("dead_2"), 1);
}

// The hall's spawner wakes its followers in waves of 2, 2, 3 and 3 from the
// end of its list, one a second, each wave a gap after the last release.
// A list that runs short ends the waves early.
TEST_F(BossHall, TheWavesReleaseTwoTwoThreeThreeFollowersAtTheirGaps) {
  struct Row {
    const char* what;
    size_t followers;
    std::vector<int> waves;  // followers woken per wave
  };
  const Row rows[] = {{"a full hall", 12, {2, 2, 3, 3}}, {"three followers", 3, {2, 1}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    load();
    auto* room = find<Room_Boss_spawn>("Boss_room");
    ASSERT_TRUE(room);
    boss->is_active = false;  // no summons in between
    room->follower_list.resize(row.followers);
    std::vector<eng::Ref<Baby_control>> seated = room->follower_list;
    room->Enbale_Spawn();
    const float enabled = eng::Time::time();
    std::vector<float> woken_at(seated.size(), -1);
    for (int f = 0; f < 60 * 60; ++f) {
      frames(1);
      for (size_t i = 0; i < seated.size(); ++i)
        if (woken_at[i] < 0 && seated[i] && seated[i]->is_active) woken_at[i] = eng::Time::time();
    }
    EXPECT_FALSE(room->start_room);
    EXPECT_EQ(room->Wave_number, 4);
    // From the end of the list, grouped into waves by gaps over 1.5 s.
    std::vector<float> order;
    // The waves take ten; the first entries of a longer list stay seated.
    const size_t taken = std::min<size_t>(seated.size(), 10);
    for (size_t i = seated.size(); i-- > 0;) {
      bool due = i >= seated.size() - taken;
      EXPECT_EQ(woken_at[i] >= 0, due) << "follower " << i;
      if (!due) continue;
      if (i + 1 < seated.size()) EXPECT_GT(woken_at[i], woken_at[i + 1]) << "from the end";
      order.push_back(woken_at[i]);
    }
    std::vector<int> waves;
    for (size_t i = 0; i < order.size(); ++i) {
      bool new_wave = i == 0 || order[i] - order[i - 1] > 1.5f;
      if (new_wave) waves.push_back(0);
      ++waves.back();
      if (!new_wave) EXPECT_NEAR(order[i] - order[i - 1], 1, 0.05f) << "one a second";
      else if (i > 0) EXPECT_NEAR(order[i] - order[i - 1], 1 + room->wave_gap_time, 0.05f);
    }
    EXPECT_NEAR(order.front() - enabled, room->wave_gap_time - 2, 0.05f);
    EXPECT_EQ(waves, row.waves);
  }
}

TEST_F(BossHall, TheRoomCountsItsFollowersDownAsTheyFallOrAreAbsorbed) {
  auto* room = find<Room_Boss_spawn>("Boss_room");
  ASSERT_TRUE(room);
  const int before = room->had_baby;
  EventManager::instatnce().InvokEvent("Get_Room_had_baby");
  EXPECT_EQ(room->had_baby, before - 1);
  EXPECT_TRUE(testing_support::log_has("had_baby:" + std::to_string(before - 1)));
  EventManager::instatnce().InvokEvent("Call_back_all_baby");
  EXPECT_EQ(boss->call_Baby_Count, static_cast<int>(room->sum_list.size()));
}

// A weight dropped right on the bot: it runs out from under it before it
// lands, in the open hall and from a corner (beyond a street edge is no way).
TEST_F(BossHall, TheBotRunsOutFromUnderAFallingWeight) {
  struct Row {
    const char* where;
    eng::Vec2 at;
  };
  const Row rows[] = {{"mid-hall", {0, -0.5f}},
                      {"the back left corner", {-6.2f, 0.3f}},
                      {"the front right corner", {6.2f, -1.3f}}};
  Bot::install(world());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.where);
    load();
    boss->is_active = false;  // stands still: only the weight threatens
    // The bot's phone first: the game stands while it is open, and the
    // speed's own animation plays out after it.
    for (int f = 0; f < 900 && !(player->Enbale_Speed && eng::Time::time_scale() == 1 &&
                                 player->Cur_state == T::idle);
         ++f)
      frames(1);
    ASSERT_TRUE(player->Enbale_Speed);
    place(player, r.at);
    frames(1);
    float health = player->Cur_Health + player->shield_value;
    eng::GameObject* weight = world().instantiate(eng::PrefabLibrary::get("Fama"),
                                                  {r.at.x, r.at.y, r.at.y}, eng::Quat::identity());
    auto* clip = weight->get_component<eng::Animator>();
    ASSERT_TRUE(clip);
    for (int f = 0; f < 240 && clip->state_time() < 0.5; ++f) frames(1);  // it lands after 0.5 s
    frames(1);
    EXPECT_GT((player->position2() - r.at).length(), 1.35f) << "out of its blow";
    EXPECT_FLOAT_EQ(player->Cur_Health + player->shield_value, health);
  }
}

}  // namespace
