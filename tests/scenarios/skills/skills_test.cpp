// The player's three skills in the real Fight_Test scene, with the real
// player and brawlers and their bodies: each skill is started by its key,
// fires at its animation's key, and its object or beam does the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/app/platform.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/time/time.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/effects/shoes_skill.hpp"
#include "game/effects/skill_attack.hpp"
#include "game/enemies/brawler/Man_Control.hpp"
#include "game/enemies/brawler/Man_states.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/enemies/minion/Baby_states.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Card_Bullet.hpp"
#include "game/player/LaserBeam2D.hpp"
#include "game/player/Player_states.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

using T = state_Type_player;
using eng::Key;
using eng::Vec2;

// Drives the player's moves through injected key presses and steps the scene until a condition
// holds, then compares health, states, positions and game time. Fighters are placed by hand, and
// the brawlers stay asleep unless a test wakes them. What a skill spawns is looked up by component
// type, and an eng::Ref to it turns false once the object is gone, which is how lifetimes are
// timed. Table-driven tests run their cases in one scene, so a case has to undo or outwait
// whatever the one before left behind. The last test swaps the injected keys for an input script
// on a freshly built engine.
class Skills : public testing_support::WorldTest {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the tests use player and both brawlers
  // without checking them again. The session and the hud are read only after the scene has loaded.
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(eng::install_platform(*engine));
    world().load_scene_now("Fight_Test");
    player = find<player_control>("Player");
    brawlers = {find<Man_Control>("Brawler_1"), find<Man_Control>("Brawler_2")};
    ASSERT_TRUE(player && brawlers[0] && brawlers[1]);
    session = Game_Data::Instance.get();
    hud = UI_Manager::Instance.get();
    frames(2);  // the room wakes its brawlers as the scene starts
    // They sleep again until a test wakes them, so they stay where they are put.
    for (Man_Control* b : brawlers) b->is_active = false;
  }
  template <class C>
  C* find(const std::string& name) {
    // An unknown name gives null instead of a crash, which the callers turn into a failed ASSERT.
    eng::GameObject* go = world().find(name);
    return go ? go->get_component<C>() : nullptr;
  }
  static void put(Character* c, Vec2 at) {
    // Depth repeats the street line: z takes the value of y, as it does for the prefabs spawned in
    // this file. Clearing the velocity keeps motion left from an earlier case from carrying the
    // body off its new place.
    c->transform().set_position({at.x, at.y, at.y});
    c->zero_Velocity();
  }
  // Places the player facing `face` with full energy and no cooldowns.
  void ready_player(Vec2 at, int face) {
    put(player, at);
    player->flip_X(static_cast<float>(face));
    // Only the energy is refilled here. The Cur_cd fields keep their values, so a test that fires
    // the same skill again in one scene sets them to 0 itself.
    player->Cur_Mp = player->Max_Mp;
    frames(1);
  }
  // Takes two frames: one with the key down and one after its release. A state checked right after
  // tap may therefore already be a frame or more old.
  void tap(Key k) {
    eng::Input::inject(eng::InputEvent::key_down(k));
    frames(1);
    eng::Input::inject(eng::InputEvent::key_up(k));
    frames(1);
  }
  template <class C>
  C* spawned() {
    // Gives null when no such object exists. It can't tell an old object from a new one, so tests
    // that cast repeatedly must get rid of the earlier object first.
    return world().find_object_of_type<C>();
  }

  player_control* player = nullptr;
  std::vector<Man_Control*> brawlers;
  Game_Data* session = nullptr;
  UI_Manager* hud = nullptr;
};

// The plain landing point is three units ahead. From x = 5.5 facing right that would be 8.5,
// beyond the wall at 7, so the shoe is pulled back to 7 - 0.5 = 6.5; the left side mirrors this.
TEST_F(Skills, TheShoeLandsThreeAheadOrHalfAUnitInsideTheWall) {
  // The walls of Fight_Test stand at x = -7 and 7.
  struct Case {
    const char* what;
    float x;
    int face;
    float expected_x;
  } cases[] = {
      {"open floor, facing right", 0, 1, 3},
      {"open floor, facing left", 0, -1, -3},
      {"next to the right wall", 5.5f, 1, 6.5f},
      {"next to the left wall", -5.5f, -1, -6.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ready_player({c.x, -0.4f}, c.face);
    // All four cases throw the shoe in the same scene, so the cooldown from the last throw would
    // otherwise still count.
    player->shoes_skill_Cur_cd = 0;
    tap(Key::K);
    ASSERT_EQ(player->Cur_state, T::Skill_Shoes);
    // The limit is in frames: 120 are two seconds at 60 a second. The shoe appears at its
    // animation's key, some time after the state is entered.
    ASSERT_TRUE(run_until([&] { return spawned<shoes_skill>() != nullptr; }, 120));
    eng::GameObject& shoe = spawned<shoes_skill>()->game_object();
    EXPECT_NEAR(shoe.transform().position().x, c.expected_x, 1e-4f);
    EXPECT_NEAR(shoe.transform().position().y, -0.4f, 1e-4f) << "on the player's line";
    // A shoe left to itself lives for seconds, and the next case would find this one instead of
    // its own.
    world().destroy(&shoe);
    ASSERT_TRUE(run_until([&] { return player->Cur_state == T::idle; }, 120));
  }
}

// The player at -3 throws the shoe to x = 0. One brawler stands 0.5 away and takes the landing
// blow; the other waits at 5 and is moved to 2.5 twice, before and after call_enemy turns on, to
// show that only the second visit lures it.
TEST_F(Skills, TheShoeHurtsWhereItLandsThenLuresWhoWalksInUntilItExpires) {
  Man_Control* under = brawlers[0];   // stands where the shoe lands
  Man_Control* comer = brawlers[1];   // walks into its reach later
  ready_player({-3, -0.4f}, 1);
  put(under, {0.5f, -0.4f});
  put(comer, {5, -0.4f});
  int combo_before = hud->Cur_Combo_count;
  tap(Key::K);
  ASSERT_TRUE(run_until([&] { return spawned<shoes_skill>() != nullptr; }, 120));
  // A Ref and not a plain pointer, because the test goes on asking about the shoe after it has
  // been removed.
  eng::Ref<shoes_skill> shoe(spawned<shoes_skill>());
  EXPECT_FLOAT_EQ(shoe->exit_time, 5) << "the row's durtaion, whole seconds";
  ASSERT_TRUE(run_until([&] { return under->Clear_Shoes; }, 60)) << "the landing blow";
  EXPECT_FLOAT_EQ(under->Cur_Health, under->Max_Health - 20);
  EXPECT_EQ(under->shoes_trans.get(), &shoe->transform());
  EXPECT_EQ(hud->Cur_Combo_count - combo_before, 1);
  EXPECT_FALSE(shoe->call_enemy) << "the landing is not over yet";
  // Walking in before the landing is over lures nobody.
  put(comer, {2.5f, -0.4f});
  frames(2);
  EXPECT_FALSE(comer->Clear_Shoes);
  put(comer, {5, -0.4f});
  ASSERT_TRUE(run_until([&] { return shoe->call_enemy; }, 60));
  float landed = eng::Time::time();
  frames(2);
  put(comer, {2.5f, -0.4f});  // within the lure's circle, outside the blow
  frames(2);
  EXPECT_TRUE(comer->Clear_Shoes);
  EXPECT_EQ(comer->shoes_trans.get(), &shoe->transform());
  EXPECT_FLOAT_EQ(comer->Cur_Health, comer->Max_Health) << "the lure does not hurt";
  ASSERT_TRUE(run_until([&] { return !shoe; }, 400));
  // The five seconds run from the end of the landing, when call_enemy turns on, and not from the
  // moment the shoe appears. The 400 frames allowed above are about 6.7 s, so a late removal shows
  // up here as a wrong time.
  EXPECT_NEAR(eng::Time::time() - landed, 5.0f, 0.05f);
  EXPECT_FALSE(under->shoes_trans) << "the shoe is gone";
}

TEST_F(Skills, MinionsInReachWalkToTheShoeAndShineItUntilItGoes) {
  session->unhurt = true;
  ready_player({-3, -0.4f}, 1);
  auto minion = [&](Vec2 at) {
    auto* go = world().instantiate(eng::PrefabLibrary::get("Minion_Axe"), {at.x, at.y, at.y},
                                   eng::Quat::identity());
    return go->get_component<Baby_control>();
  };
  Baby_control* under = minion({0.8f, -0.4f});  // under the shoe's blow
  Baby_control* comer = minion({6.5f, -0.6f});  // outside the lure's circle, asleep
  // Kept asleep until the shoe has landed, so that it can't walk in early and the two ways of
  // being ordered, by blow and by lure, stay apart.
  comer->is_active = false;
  frames(1);
  under->is_active = true;
  tap(Key::K);
  ASSERT_TRUE(run_until([&] { return spawned<shoes_skill>() != nullptr; }, 120));
  eng::Ref<shoes_skill> shoe(spawned<shoes_skill>());
  ASSERT_TRUE(run_until([&] { return shoe->call_enemy; }, 60));
  EXPECT_TRUE(under->Clear_Shoes) << "ordered by the landing blow";
  EXPECT_LT(under->Cur_Health, under->Max_Health);
  float landed = eng::Time::time();
  put(comer, {5.5f, -0.6f});
  comer->is_active = true;  // it walks at the player, into the lure's circle
  ASSERT_TRUE(run_until([&] { return comer->Clear_Shoes; }, 120));
  // Being ordered and shining are two steps: Clear_Shoes is set first, and the clear_shoes state
  // follows once the minion has walked up to the shoe.
  auto shining = [](Baby_control* b) { return b->Cur_state == T::clear_shoes; };
  ASSERT_TRUE(run_until([&] { return shining(under) && shining(comer); }, 240));
  Vec2 shoe_at = shoe->transform().position().xy();
  for (Baby_control* b : {under, comer}) {
    EXPECT_LT(eng::distance(b->position2(), shoe_at), 1.0f);
    EXPECT_EQ(b->spine->current_animation(), "擦皮鞋");
  }
  // They shine until the shoe goes, five seconds after its landing.
  while (shoe) {
    frames(1);
    // The shoe may vanish during the frame just run, and the minions are then free to stop. Their
    // state is therefore checked only while the shoe still exists; the loop ends with it.
    ASSERT_TRUE(!shoe || (shining(under) && shining(comer)));
  }
  EXPECT_NEAR(eng::Time::time() - landed, 5.0f, 0.05f);
  // Gives the minions time to notice that the shoe is gone and to go back to walking.
  frames(2);
  for (Baby_control* b : {under, comer}) {
    EXPECT_EQ(b->Cur_state, T::walk);
    EXPECT_FALSE(b->Clear_Shoes);
  }
}

TEST_F(Skills, ACarriedMinionIsThrownAsAWeaponAndHurtWhereItLands) {
  auto* go = world().instantiate(eng::PrefabLibrary::get("Minion_Axe"), {-2, -0.4f, -0.4f},
                                 eng::Quat::identity());
  auto* carried = go->get_component<Baby_control>();
  frames(1);
  carried->is_active = true;
  ready_player({-3, -0.4f}, 1);
  // The carry is set up by hand through both fields instead of by playing the grab, so the test
  // covers the throw alone. The throw has to clear both again.
  player->Take_target = carried;
  player->is_Take = true;
  float health = carried->Cur_Health;
  player->Take_strong_put(1);
  EXPECT_FALSE(player->is_Take);
  EXPECT_FALSE(player->Take_target);
  ASSERT_EQ(carried->Cur_state, T::Tumble);
  // The flag on the tumble state marks this flight as a throw that can hit others, apart from the
  // damage the minion itself takes on landing.
  EXPECT_TRUE(carried->Tumble_state->hit_attack);
  ASSERT_TRUE(run_until([&] { return carried->Cur_state != T::Tumble; }, 300));
  EXPECT_FLOAT_EQ(carried->Cur_Health, health - 10) << "the first landing only";
  EXPECT_GT(carried->transform().position().x, -2.5f) << "thrown forward";
}

TEST_F(Skills, TheFallingWeightHurtsThePlayerWithinReachAndGoesAway) {
  struct Case {
    const char* what;
    float distance;
    bool hurt;
  } cases[] = {{"within reach", 0.8f, true}, {"out of reach", 1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ready_player({-3, -0.4f}, 1);
    // The first case costs the player 25 health, and the second expects a full bar.
    player->Cur_Health = player->Max_Health;
    eng::GameObject* go = world().instantiate(eng::PrefabLibrary::get("Fama"),
                                              {-3 + c.distance, -0.4f, -0.4f}, eng::Quat::identity());
    ASSERT_TRUE(go);
    eng::Ref<eng::GameObject> weight(go);
    float dropped = eng::Time::time();
    ASSERT_TRUE(run_until([&] { return !weight; }, 120));
    EXPECT_NEAR(eng::Time::time() - dropped, 1.1f, 0.05f) << "removed at its end key";
    EXPECT_EQ(player->Cur_Health, c.hurt ? player->Max_Health - 25 : player->Max_Health);
    // A hit takes the player out of idle, so the next case waits until it stands again.
    ASSERT_TRUE(run_until([&] { return player->Cur_state == T::idle; }, 120));
  }
}

// Seen from the player at (-2, -0.4), the brawlers stand 2 and 3.8 units ahead, one 0.2 deeper in
// the street and the other 0.3 nearer. One blow must reach both, so the box has to cover that
// length and depth.
TEST_F(Skills, TheCardCheckLaunchesTwoEnemiesStraightUpAndCountsFourHits) {
  ready_player({-2, -0.4f}, 1);
  Man_Control* near = brawlers[0];
  Man_Control* far = brawlers[1];
  put(near, {0, -0.2f});
  put(far, {1.8f, -0.7f});
  tap(Key::L);
  ASSERT_EQ(player->Cur_state, T::Skill_Card);
  int combo_before = hud->Cur_Combo_count;
  // Taken before the blow, so that the checks at the end can show the bodies rose without sliding
  // sideways.
  float near_x = near->transform().position().x, far_x = far->transform().position().x;
  // The blow comes half a second after the object is put down; the brawlers
  // wake with it, so they fly.
  ASSERT_TRUE(run_until([&] { return far->Cur_state == T::Tumble; }, 200));
  for (Man_Control* b : brawlers) b->is_active = true;
  EXPECT_EQ(hud->Cur_Combo_count - combo_before, 4) << "two counts per enemy";
  float peak_near = 0, peak_far = 0;
  // A third of a second, short enough that both are still tumbling afterwards. The peak is kept
  // because the height at the last frame alone could already be lower.
  for (int i = 0; i < 20; ++i) {
    frames(1);
    // Height lives in the model's local y, while the transform's y stays the street line; a
    // launched body is therefore measured on Modle.
    peak_near = std::max(peak_near, near->Modle->local_position().y);
    peak_far = std::max(peak_far, far->Modle->local_position().y);
  }
  for (Man_Control* b : brawlers) {
    EXPECT_EQ(b->Cur_state, T::Tumble);
    EXPECT_FLOAT_EQ(b->Cur_Health, b->Max_Health - 30);
  }
  EXPECT_GT(peak_near, 0.5f);
  EXPECT_GT(peak_far, 0.5f);
  EXPECT_NEAR(near->transform().position().x, near_x, 0.05f) << "straight up";
  EXPECT_NEAR(far->transform().position().x, far_x, 0.05f) << "straight up";
}

// Calls attack_Trigger by hand, several times on one object, changing a single condition between
// the calls. No frame runs after the object is found, so its own timed blow can't add to the
// damage, and the final loss of exactly 30 shows that the earlier calls did nothing.
TEST_F(Skills, TheCardCheckPassesOverEnemiesDownOrFarUpAndBehind) {
  ready_player({-2, -0.4f}, 1);
  Man_Control* down = brawlers[0];
  Man_Control* behind = brawlers[1];
  put(down, {0, -0.4f});
  put(behind, {-3, -0.4f});
  down->SM.Change_State(down->onground_state);
  tap(Key::L);
  ASSERT_TRUE(run_until([&] { return spawned<skill_attack>() != nullptr; }, 120));
  skill_attack* card = spawned<skill_attack>();
  card->attack_Trigger();
  EXPECT_FLOAT_EQ(down->Cur_Health, down->Max_Health) << "an enemy on the floor is passed over";
  EXPECT_FLOAT_EQ(behind->Cur_Health, behind->Max_Health) << "the box is in front";
  // Lifted higher than 1.5, the body flies over the blow; at 1.5 it is hit.
  down->SM.Change_State(down->idle_state);
  down->Modle->set_local_position({0, 1.6f, 0});
  card->attack_Trigger();
  EXPECT_FLOAT_EQ(down->Cur_Health, down->Max_Health);
  down->Modle->set_local_position({0, 1.5f, 0});
  card->attack_Trigger();
  EXPECT_FLOAT_EQ(down->Cur_Health, down->Max_Health - 30);
}

// The mirrored case: attack_offset.x must turn negative with the player's facing. With the player
// at 2, the brawler at 0 is then in the box and the one at 4 is behind.
TEST_F(Skills, TheCardCheckFacingLeftStrikesTheLeftSide) {
  ready_player({2, -0.4f}, -1);
  put(brawlers[0], {0, -0.4f});  // in front of a player facing left
  put(brawlers[1], {4, -0.4f});  // behind it
  tap(Key::L);
  ASSERT_TRUE(run_until([&] { return spawned<skill_attack>() != nullptr; }, 120));
  skill_attack* card = spawned<skill_attack>();
  EXPECT_LT(card->attack_offset.x, 0);
  card->attack_Trigger();
  EXPECT_LT(brawlers[0]->Cur_Health, brawlers[0]->Max_Health);
  EXPECT_FLOAT_EQ(brawlers[1]->Cur_Health, brawlers[1]->Max_Health);
}

TEST_F(Skills, TheCardCheckObjectGoesAwayAfterItsLifetime) {
  ready_player({-2, -0.4f}, 1);
  tap(Key::L);
  ASSERT_TRUE(run_until([&] { return spawned<skill_attack>() != nullptr; }, 120));
  eng::Ref<skill_attack> card(spawned<skill_attack>());
  EXPECT_FLOAT_EQ(card->end_time, 3) << "the row's durtaion, whole seconds";
  float put_down = eng::Time::time();
  // Allows about 6.7 s, well beyond the expected three, so that a lifetime that is too long fails
  // on the time below with a readable number.
  ASSERT_TRUE(run_until([&] { return !card; }, 400));
  EXPECT_NEAR(eng::Time::time() - put_down, 3.0f, 0.05f);
}

// The card is gone after touching the enemy in both cases; only the damage depends on height. At
// 1.5 the thrown card no longer hurts, whereas the card check still hits a body at that same
// height.
TEST_F(Skills, APlayerCardThroughAnEnemyHighInTheAirIsUsedUpWithoutDamage) {
  struct Case {
    const char* what;
    float model_height;
    bool hurt;
  } cases[] = {{"lying high in the air", 1.5f, false}, {"standing", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Man_Control* target = brawlers[0];
    target->Cur_Health = target->Max_Health;
    ready_player({-2, -0.4f}, 1);
    put(target, {-0.5f, -0.4f});
    // The target is asleep, so the model stays at the height given here. The second case has to
    // set it back to 0.
    target->Modle->set_local_position({0, c.model_height, 0});
    tap(Key::J);
    ASSERT_TRUE(run_until([&] { return spawned<Card_Bullet>() != nullptr; }, 60));
    eng::Ref<Card_Bullet> card(spawned<Card_Bullet>());
    float thrown = eng::Time::time();
    ASSERT_TRUE(run_until([&] { return !card; }, 60));
    EXPECT_LT(eng::Time::time() - thrown, 0.3f) << "stopped by the enemy, not timed out";
    EXPECT_EQ(target->Cur_Health < target->Max_Health, c.hurt);
    ASSERT_TRUE(run_until([&] { return player->Cur_state == T::idle; }, 120));
  }
}

// Follows the target's health frame by frame while the beam is on. Burns are tied to the global
// frame count: they fall on multiples of attack_space, not at a set delay after the beam starts.
TEST_F(Skills, TheLaserBurnsATouchingTargetOnlyEveryAttackSpaceFramesAndLaunchesIt) {
  // Against the right wall the target cannot be knocked out of the beam.
  session->unhurt = true;
  Man_Control* target = brawlers[0];
  // Enough health to outlast the whole beam at 10 a burn; a death would cut the series short.
  target->Max_Health = target->Cur_Health = 1000;
  target->is_active = true;
  ready_player({5.6f, -0.4f}, 1);
  put(target, {6.4f, -0.4f});
  LaserBeam2D* laser = player->laser.get();
  ASSERT_TRUE(laser);
  tap(Key::I);
  ASSERT_TRUE(run_until([&] { return laser->is_on; }, 60));
  std::vector<long> burns;
  bool launched = false;
  float health = target->Cur_Health;
  while (laser->is_on) {
    frames(1);
    // Read after the step, so it is the count belonging to the frame that dealt the burn, as the
    // check on multiples needs.
    if (target->Cur_Health < health) burns.push_back(eng::Time::frame_count());
    health = target->Cur_Health;
    if (target->Cur_state == T::Tumble) launched = true;
  }
  ASSERT_GE(burns.size(), 3u) << "0.6 s of beam";
  for (size_t i = 0; i < burns.size(); ++i) {
    EXPECT_EQ(burns[i] % laser->attack_space, 0) << "burn " << i;
    if (i > 0) {
      // An unbroken series: had the launch carried the target out of the beam for a while, a
      // multiple would be missing and the gap would be larger.
      EXPECT_EQ(burns[i] - burns[i - 1], laser->attack_space);
    }
  }
  EXPECT_FLOAT_EQ(target->Max_Health - target->Cur_Health, 10.0f * burns.size());
  EXPECT_TRUE(launched);
}

// The frame count runs on through the 30 paused frames and passes multiples of attack_space, so
// the count alone must not be enough to burn. The target sleeps and stays in the beam, which lets
// the burning resume within 10 frames.
TEST_F(Skills, AFrozenLaserBurnsNothing) {
  // Paused mid-beam: frames still count, but the game clock stands still.
  session->unhurt = true;
  Man_Control* target = brawlers[0];
  ready_player({5.6f, -0.4f}, 1);
  put(target, {6.4f, -0.4f});
  tap(Key::I);
  ASSERT_TRUE(run_until([&] { return player->laser->is_on; }, 60));
  eng::Time::set_time_scale(0);
  float health = target->Cur_Health;
  frames(30);
  EXPECT_FLOAT_EQ(target->Cur_Health, health);
  EXPECT_TRUE(player->laser->is_on) << "the beam waits for the game";
  eng::Time::set_time_scale(1);
  ASSERT_TRUE(run_until([&] { return target->Cur_Health < health; }, 10));
}

// In the first case the nearer brawler is 0.6 off the beam's line (0.2 against -0.4), so the beam
// goes past it to the one behind. In the second both are on the line and the nearer one shields
// the other.
TEST_F(Skills, TheLaserStopsAtTheFirstEnemyOnItsLine) {
  struct Case {
    const char* what;
    Vec2 near, far;
    bool near_hurt, far_hurt;
  } cases[] = {
      {"the nearer one stands deeper in the street", {-2.5f, 0.2f}, {0, -0.4f}, false, true},
      {"both on the line", {-2.5f, -0.4f}, {0, -0.4f}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Man_Control* near = brawlers[0];
    Man_Control* far = brawlers[1];
    for (Man_Control* b : brawlers) b->Cur_Health = b->Max_Health;
    ready_player({-4, -0.4f}, 1);
    player->eye_skill_Cur_cd = 0;
    put(near, c.near);
    put(far, c.far);
    tap(Key::I);
    // The first burn knocks its target out of the beam; what it reached first counts.
    auto hurt = [](Man_Control* b) { return b->Cur_Health < b->Max_Health; };
    ASSERT_TRUE(run_until([&] { return hurt(near) || hurt(far); }, 90));
    EXPECT_EQ(hurt(near), c.near_hurt);
    EXPECT_EQ(hurt(far), c.far_hurt);
    // The beam and the player's state are separate, so both must have ended before the next case
    // fires.
    ASSERT_TRUE(run_until([&] { return player->Cur_state == T::idle && !player->laser->is_on; }, 90));
  }
}

// The same brawler is struck by three skills in turn. It stands 2.8 ahead of the player, which
// puts it 0.2 from where the shoe lands.
TEST_F(Skills, WithHeightdamageEveryBlowDeals999) {
  session->heightdamage = true;
  struct Case {
    const char* what;
    Key key;
  } cases[] = {{"the laser", Key::I}, {"the card check", Key::L}, {"the shoe", Key::K}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Man_Control* target = brawlers[0];
    // Large enough to survive one blow, leaving 4001, and refilled for each case.
    target->Max_Health = target->Cur_Health = 5000;
    target->is_die = false;
    ready_player({-3, -0.4f}, 1);
    player->eye_skill_Cur_cd = player->card_skill_Cur_cd = player->shoes_skill_Cur_cd = 0;
    put(target, {-0.2f, -0.4f});  // on the beam, in the card box, under the shoe
    // The last blow may have left it tumbling or on the floor, where the card check would pass
    // over it.
    target->SM.Change_State(target->idle_state);
    target->is_active = true;
    tap(c.key);
    // Stops at the first loss of health, so the amount below is that of one blow even for the
    // laser, which goes on burning.
    ASSERT_TRUE(run_until([&] { return target->Cur_Health < 5000; }, 200));
    EXPECT_FLOAT_EQ(target->Cur_Health, 5000 - 999);
    target->is_active = false;
    ASSERT_TRUE(run_until([&] { return player->Cur_state == T::idle && !player->laser->is_on; }, 200));
    // The shoe and the card object outlive the cast and could strike or lure the target in a later
    // case.
    if (auto* shoe = spawned<shoes_skill>()) world().destroy(&shoe->game_object());
    if (auto* card = spawned<skill_attack>()) world().destroy(&card->game_object());
    frames(1);
  }
}

TEST_F(Skills, TheSkillStatesEndOnTime) {
  struct Case {
    const char* what;
    Key key;
    T state;
    T next;  // the first state after it
    float seconds;
  } cases[] = {
      {"the laser, into walking (then standing)", Key::I, T::shoot, T::walk, 0.8f},
      {"the card check, into standing", Key::L, T::Skill_Card, T::idle, 1.2f},
      {"the shoe, into standing", Key::K, T::Skill_Shoes, T::idle, 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ready_player({-3, -0.4f}, 1);
    tap(c.key);
    ASSERT_EQ(player->Cur_state, c.state);
    // The state's own entry time is used, since tap has already run two frames by now and the
    // clock would give a start that is too late.
    float entered = player->SM.Cur_state->last_enter_time;
    ASSERT_TRUE(run_until([&] { return player->Cur_state != c.state; }, 200));
    EXPECT_EQ(player->Cur_state, c.next);
    // The allowance is one and a half frames, 0.025 s, because a state can only be seen to end on
    // a frame.
    EXPECT_NEAR(eng::Time::time() - entered, c.seconds, 1.5f / 60) << "within a frame";
    // About 3.3 s, which covers the card object's three. The shoe lasts longer than that, which
    // does no harm as long as it is the last case.
    frames(200);  // the skill object and the beam run out
  }
}

// Calls On_hurt right after the key press, before the animation has reached the point where the
// skill fires. The change to Hurt happens inside the call, with no frame in between.
TEST_F(Skills, AHitInterruptsASkillBeforeItsKey) {
  struct Case {
    const char* what;
    Key key;
    T state;
  } cases[] = {{"the laser", Key::I, T::shoot},
               {"the card check", Key::L, T::Skill_Card},
               {"the shoe", Key::K, T::Skill_Shoes}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ready_player({-3, -0.4f}, 1);
    tap(c.key);
    ASSERT_EQ(player->Cur_state, c.state);
    player->On_hurt(5, {-2, -0.4f}, {0, 0}, 2, false);
    EXPECT_EQ(player->Cur_state, T::Hurt);
    // A second and a half, longer than any of these skill states lasts, so a skill that had
    // survived the hit would have shown itself.
    frames(90);  // past where the skill's key would have been
    EXPECT_FALSE(player->laser->is_on);
    EXPECT_EQ(spawned<skill_attack>(), nullptr);
    EXPECT_EQ(spawned<shoes_skill>(), nullptr);
    ASSERT_TRUE(run_until([&] { return player->Cur_state == T::idle; }, 120));
  }
}

// The whole scene under a script (every_skill.input; the game binary's
// --input runs the same frames): each key reaches its skill's object or beam.
class ScriptedSkills : public testing_support::WorldTest {};

TEST_F(ScriptedSkills, TheScriptFiresTheShoeTheLaserAndTheCardCheck) {
  // The script's path has to be in the config before the engine is built, so the fixture's engine
  // is dropped and a new one made. Its platform, scene folder and scene must then be set up again.
  engine.reset();
  config.input_script = std::string(GAME_SOURCE_DIR) + "/tests/scenarios/skills/every_skill.input";
  engine = std::make_unique<eng::Engine>(config);
  ASSERT_TRUE(eng::install_platform(*engine));
  world().set_scene_folder(testing_support::content_dir() + "/scenes");
  world().load_scene_now("Fight_Test");
  eng::GameObject* go = world().find("Player");
  ASSERT_TRUE(go);
  auto* player = go->get_component<player_control>();
  long shoe = -1, beam = -1, card = -1;
  for (int frame = 0; frame < 900; ++frame) {
    frames(1);
    // Records the first frame at which the object is seen; -1 means not yet.
    if (shoe < 0 && world().find_object_of_type<shoes_skill>()) shoe = frame;
    if (beam < 0 && player->laser->is_on) beam = frame;
    if (card < 0 && world().find_object_of_type<skill_attack>()) card = frame;
  }
  std::printf("shoe at frame %ld, beam %ld, card check %ld\n", shoe, beam, card);
  EXPECT_GE(shoe, 0);
  // The strict order also catches a skill that never fired: its -1 can't be greater than the frame
  // before it.
  EXPECT_GT(beam, shoe);
  EXPECT_GT(card, beam);
  // Nothing here puts the brawlers to sleep or shields the player, so the script must also get
  // through the fight alive.
  EXPECT_FALSE(player->is_die);
}

}  // namespace
