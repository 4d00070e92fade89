// The player: the combo's buffer windows, the second step's melee check,
// death with and without the revival, the shield ruling, running.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/rigidbody2d.hpp"
#include "engine/ui/image.hpp"
#include "game/characters/Attack_Trigger.hpp"
#include "game/player/Player_states.hpp"
#include "tests/game/fighters/fighter_fixture.hpp"

using testing_support::FighterTest;
using T = state_Type_player;
using eng::Key;

namespace {

class Player : public FighterTest {
 protected:
  // Runs the base set-up first, because spawn_player needs the world it builds. The two frames let
  // the player get going, so every test begins with a player at the origin whose states and
  // animation are in use.
  void SetUp() override {
    FighterTest::SetUp();
    player = spawn_player({0, 0});
    frames(2);
  }
  // Seconds since the current attack step began, as a share of its length.
  float step_share() const {
    auto* s = player->attack_state;
    return (now() - s->last_enter_time) / s->anim_time;
  }
  player_control* player = nullptr;
};

TEST_F(Player, PressesInTheBufferWindowChainTheComboAndWrapAround) {
  std::vector<std::string> steps;
  std::vector<attck_type> kinds;
  bool left_attack = false;
  // Called from inside the run_until conditions, so it samples on each check. A new entry is added
  // only when the animation name differs from the last one, which folds the many frames of a step
  // into one entry and still records the wrap from the third step to the first. The attack kind is
  // stored in the same call, so both lists match index by index.
  auto watch = [&] {
    if (player->SM.Cur_state != player->attack_state) left_attack = true;
    std::string cur = player->spine->current_animation();
    if (steps.empty() || steps.back() != cur) {
      steps.push_back(cur);
      kinds.push_back(input->cur_attack);
    }
  };
  tap(Key::J);
  ASSERT_EQ(player->SM.Cur_state, player->attack_state);
  for (int chained = 0; chained < 3; ++chained) {
    size_t before = steps.size();
    ASSERT_TRUE(run_until([&] { watch(); return step_share() >= 0.6f; }));
    tap(Key::J);  // 0.6 of the step: buffered
    // The extra 1 matters only in the first round. There before is 0, and the wait for 0.6 already
    // records step 1, so the chained step is reached at size 2. The next rounds start with before
    // at 2 and 3 and wait for sizes 3 and 4, the four entries expected below.
    ASSERT_TRUE(run_until([&] { watch(); return steps.size() > before + (before == 0); }));
  }
  watch();
  EXPECT_FALSE(left_attack) << "chained steps stay in the attack state";
  EXPECT_EQ(steps, (std::vector<std::string>{"普攻_1", "普攻_2", "普攻_3", "普攻_1"}));
  EXPECT_EQ(kinds, (std::vector<attck_type>{attck_type::轻攻击_1, attck_type::轻攻击_2,
                                            attck_type::轻攻击_3, attck_type::轻攻击_1}));
}

TEST_F(Player, APressBeforeHalfTheStepIsLostAndTheComboEnds) {
  tap(Key::J);
  ASSERT_TRUE(run_until([&] { return step_share() >= 0.4f; }));
  // Frames are discrete, so the wait for 0.4 could overshoot. Past the half the press would be
  // buffered and the rest of the test would prove nothing, hence a hard stop.
  ASSERT_LT(step_share(), 0.5f);
  tap(Key::J);
  EXPECT_FALSE(player->next_attack);
  // With no buffered press the step has to run out on its own; 120 frames give it two seconds.
  ASSERT_TRUE(run_until([&] { return player->SM.Cur_state == player->idle_state; }, 120));
  EXPECT_EQ(player->spine->current_animation(), "站立呼吸");
  EXPECT_EQ(player->cur_attack_id, 0) << "the next attack starts at step 1";
  EXPECT_EQ(input->cur_attack, attck_type::Null);
  EXPECT_EQ(input->last_attack, attck_type::Null);
}

TEST_F(Player, TheSecondStrikeHurtsEnemiesInReachButNotOnesOutsideTheBox) {
  // Both models stand in the hit circle; only the first body is inside the
  // melee box, the second stands too deep into the street.
  Man_Control* in_reach = spawn_brawler({0.9f, 0}, false);
  Man_Control* too_deep = spawn_brawler({0.9f, 0.6f}, false);
  frames(1);
  // Sets the attack kind and the step counter by hand and calls the strike directly, so the result
  // doesn't depend on animation timing.
  input->set_cur_attack(attck_type::轻攻击_2);
  player->cur_attack_id = 2;  // the counter at the second step's strike
  player->Attack_Actiom();
  auto& found = player->at->temp_character;
  // The circle collects candidates and the box then decides who is hurt. Both enemies are found,
  // yet only one drops from 120 to 110, and the combo counter rises by one hit, not by two
  // candidates.
  EXPECT_EQ(found.size(), 2u);
  EXPECT_FLOAT_EQ(in_reach->Cur_Health, 110);
  EXPECT_EQ(in_reach->Cur_state, T::Hurt);
  EXPECT_FLOAT_EQ(too_deep->Cur_Health, 120);
  EXPECT_EQ(hud->Cur_Combo_count, 1);
  // A plain strike only juggles enemies already in the air.
  EXPECT_NE(in_reach->Cur_state, T::Tumble);
}

TEST_F(Player, FacingLeftMirrorsTheHitCircle) {
  Man_Control* behind = spawn_brawler({-0.9f, 0}, false);
  frames(1);
  // With the player at x = 0 the centre moves from 0.8 to -0.8, which puts the enemy at -0.9 just
  // 0.1 away. Unmirrored, it would be 1.7 away.
  player->flip_X(-1);
  input->set_cur_attack(attck_type::轻攻击_2);
  player->cur_attack_id = 2;
  player->Attack_Actiom();
  EXPECT_FLOAT_EQ(player->at->Circle_center().x, -0.8f);
  EXPECT_FLOAT_EQ(behind->Cur_Health, 110);
}

// The sequence of state types the player passes through after a lethal hit.
std::vector<T> lethal_sequence(FighterTest& t, player_control* p, int frames_max) {
  // Seeding with the state before the hit keeps seen.back() valid and makes that state the first
  // entry of every result.
  std::vector<T> seen{p->Cur_state};
  p->On_hurt(999, {1, 0}, {0, 0}, 2, false);
  for (int i = 0; i < frames_max; ++i) {
    // Samples before stepping, so the first pass sees the state right after On_hurt. A state
    // entered and left within one frame leaves no entry, which is why Hurt is absent from the
    // expected lists.
    if (seen.back() != p->Cur_state) seen.push_back(p->Cur_state);
    eng::Engine::current()->frame();
  }
  (void)t;
  return seen;
}

TEST_F(Player, ALethalHitLaunchesLandsDiesAndLosesOnce) {
  // The helper uses up its whole frame budget instead of stopping at the first dead entry. The
  // player therefore stays dead for a while, which gives a repeated defeat call the chance to show
  // up in the count.
  auto seen = lethal_sequence(*this, player, 400);
  // The hurt state launches at once; the floor passes straight on to dying.
  EXPECT_EQ(seen, (std::vector<T>{T::idle, T::Tumble, T::dead}));
  EXPECT_EQ(player->Tumble_state->Cur_hit_count, 2) << "both floor contacts happened";
  EXPECT_TRUE(player->is_die);
  EXPECT_TRUE(session->game_end);
  EXPECT_EQ(session->defeat_calls, 1) << "repeated calls from the dead state count once";
  EXPECT_TRUE(input->un_input);
}

TEST_F(Player, ALethalHitWithTheRevivalReadyRevivesAtHalfHealth) {
  player->Enbale_recover = true;
  auto seen = lethal_sequence(*this, player, 400);
  // The revival passes through the dead state and leaves it for idle, so dead must still appear
  // here. Half of the full 200 health is 100, and the session must hear of no defeat.
  EXPECT_EQ(seen, (std::vector<T>{T::idle, T::Tumble, T::dead, T::idle}));
  EXPECT_FALSE(player->is_die);
  EXPECT_FLOAT_EQ(player->Cur_Health, 100);
  EXPECT_TRUE(player->Had_recover_CD);
  EXPECT_EQ(session->defeat_calls, 0);
}

TEST_F(Player, AShieldSwitchedOffNoLongerTurnsKnockdownsAway) {
  player->Shiled_skill();
  player->On_Tumble({100, 100}, true, 2, 0.5f);
  EXPECT_EQ(player->Cur_state, T::idle) << "the shield is up: no launch";
  player->close_Shiled_skill();
  // The same call with the same arguments as before, so the shield is the only difference between
  // staying idle and being launched.
  player->On_Tumble({100, 100}, true, 2, 0.5f);
  EXPECT_EQ(player->Cur_state, T::Tumble);
  // Lets the first launch finish, so the lethal hit doesn't land in the middle of it.
  run_until([&] { return player->Cur_state != T::Tumble; }, 300);
  auto seen = lethal_sequence(*this, player, 500);
  EXPECT_EQ(seen.back(), T::dead);
  EXPECT_EQ(session->defeat_calls, 1);
}

TEST_F(Player, AHitOnTheShieldIsAbsorbedWhole) {
  // The test supplies the slider itself, since its fill is read at the end.
  hud->Shield_slider = managers->add_component<eng::Image>();
  player->Shiled_skill();
  player->shield_value = 10;
  // 50 damage against 10 points of shield: the shield breaks, but the 40 left over must not reach
  // the health, which stays at 200.
  player->On_hurt(50, {1, 0}, {0, 0}, 2, false);
  EXPECT_FLOAT_EQ(player->Cur_Health, 200);
  EXPECT_FALSE(player->Had_shield);
  EXPECT_FLOAT_EQ(hud->Shield_slider->fill_amount, 0);
}

TEST_F(Player, ADoubleTapRunsAndReversingCancelsTheRun) {
  tap(Key::D);
  frames(3);
  key_down(Key::D);  // the second press within 0.3 s
  frames(8);
  ASSERT_TRUE(player->is_Run);
  EXPECT_EQ(player->SM.Cur_state, player->walk_state);
  EXPECT_EQ(player->spine->current_animation(), "奔跑");
  EXPECT_NEAR(player->rb->velocity().x, player->run_speed, 1e-3f);
  key_up(Key::D);
  key_down(Key::A);
  frames(3);
  EXPECT_FALSE(player->is_Run);
  EXPECT_EQ(player->spine->current_animation(), "走路");
  // Reversing falls back to walking speed, not to a run the other way; the sign gives the
  // direction.
  EXPECT_NEAR(player->rb->velocity().x, -player->speed, 1e-3f);
  EXPECT_EQ(player->cur_flip, -1);
}

TEST_F(Player, ARunRequestWithoutADirectionExpires) {
  // The pad's run button asks for a run with no direction held.
  eng::Input::inject(eng::InputEvent::pad_button_down(0, eng::PadButton::B));
  frames(1);
  eng::Input::inject(eng::InputEvent::pad_button_up(0, eng::PadButton::B));
  frames(1);
  // The request outlives the button's release, while the state stays idle because no direction is
  // held.
  EXPECT_TRUE(player->is_Run);
  EXPECT_EQ(player->SM.Cur_state, player->idle_state);
  frames(20);  // 0.33 s
  EXPECT_FALSE(player->is_Run);
}

TEST_F(Player, TheEyeLaserNeedsFifteenEnergy) {
  player->Cur_Mp = 14;
  // Stops regeneration; otherwise 14 could creep up to 15 and the exact comparisons would fail.
  player->recover_speed = 0;
  tap(Key::I);
  EXPECT_FLOAT_EQ(player->Cur_Mp, 14);
  EXPECT_EQ(player->SM.Cur_state, player->idle_state);
  player->Cur_Mp = 15;
  tap(Key::I);
  EXPECT_FLOAT_EQ(player->Cur_Mp, 0);
  EXPECT_EQ(player->Cur_state, T::shoot);
  // The cooldown starts full at the cast and has already lost one frame's 1/60 s when the tap
  // returns.
  EXPECT_FLOAT_EQ(player->eye_skill_Cur_cd, player->eye_skill_cd - 1.0f / 60);
  ASSERT_TRUE(run_until([&] { return player->Cur_state == T::idle; }, 120))
      << "the laser ends with its animation";
}

// A scene missing a manager the player needs gives a player that stands
// still; one warning names what is missing.
struct MissingManagers {
  const char* name;
  // True keeps the manager in the scene, false destroys it before the player is created.
  bool session, input;
  std::vector<const char*> named;
};

// Unlike Player, this fixture spawns nobody in its set-up, so managers can be removed before a
// player exists.
class PlayerAlone : public FighterTest, public ::testing::WithParamInterface<MissingManagers> {};

TEST_P(PlayerAlone, OneWarningNamesEachMissingManager) {
  const MissingManagers& c = GetParam();
  if (!c.session) world().destroy(session);
  if (!c.input) world().destroy(input);
  frames(1);
  world().instantiate(eng::PrefabLibrary::get("Player"), {0, 0, 0}, eng::Quat::identity());
  frames(1);
  std::vector<std::string> warnings;
  for (auto& e : eng::Log::captured())
    if (e.level == eng::LogLevel::Warning && e.message.find("player_control") != std::string::npos)
      warnings.push_back(e.message);
  // Two missing managers still share one warning. The hard stop protects warnings[0] below; with
  // nothing missing, the loop has no names and never reads it.
  ASSERT_EQ(warnings.size(), c.named.empty() ? 0u : 1u);
  for (const char* name : c.named) EXPECT_NE(warnings[0].find(name), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Player, PlayerAlone,
    ::testing::Values(MissingManagers{"no_session", false, true, {"Game_Data"}},
                      MissingManagers{"no_input", true, false, {"Input_manager"}},
                      MissingManagers{"neither", false, false, {"Game_Data", "Input_manager"}},
                      MissingManagers{"both_there", true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
