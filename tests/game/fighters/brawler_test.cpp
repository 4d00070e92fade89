// The brawler against a real player: approach, punch, chain, reel,
// knockdown with bounces, the wall, getting up, and death.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/rigidbody2d.hpp"
#include "game/enemies/brawler/Man_states.hpp"
#include "game/player/Player_states.hpp"
#include "tests/game/fighters/fighter_fixture.hpp"

using testing_support::FighterTest;
using T = state_Type_player;

namespace {

// Each test begins with a real player at the origin and places its own brawlers around it, so a
// brawler at positive x has the player on its left. Blows go in through Hurt_Enemy, On_hurt or
// On_Tumble, and run_until then steps frames until the brawler reaches the state the test waits
// for.
class Brawler : public FighterTest {
 protected:
  // The base set-up must come first: it creates the managers and the session in which spawn_player
  // registers the player.
  void SetUp() override {
    FighterTest::SetUp();
    player = spawn_player({0, 0});
  }
  player_control* player = nullptr;
};

TEST_F(Brawler, ApproachesThePlayersNearSideAndPunches) {
  Man_Control* b = spawn_brawler({3, 0.4f}, true);
  float created = now();
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::attack; }, 400));
  EXPECT_GT(now() - created, b->attack_Cd) << "no punch during the first attack_Cd";
  // It punches as soon as the player is inside its box, at most the box's reach away.
  float reach = b->attack_point.x + b->attack_size.x / 2 + 0.25f;
  EXPECT_GT(b->transform().position().x, 0);
  EXPECT_LT(b->transform().position().x, reach);
  EXPECT_NEAR(b->transform().position().y, 0, 0.2f) << "it walks in depth too";
  EXPECT_EQ(b->cur_flip, -1);
  ASSERT_TRUE(run_until([&] { return player->Cur_Health < 200; }, 120));
  EXPECT_FLOAT_EQ(player->Cur_Health, 180) << "a punch does 20 whatever the damage field";
}

TEST_F(Brawler, StandingExactlyOnThePlayerItAimsAtItsRightAndFacesLeft) {
  // Both stand at x = 0 and differ only in depth, so neither side is nearer. The brawler sleeps,
  // which keeps it from walking off this exact tie before the call below.
  Man_Control* b = spawn_brawler({0, 0.5f}, false);
  frames(1);
  b->Get_Player_forward_point();
  EXPECT_EQ(b->cur_flip, -1);
  EXPECT_GT(b->Cur_Direct.x, 0);
}

TEST_F(Brawler, ChainsPunchesWhileThePlayerStaysInReach) {
  // A big shield: the player takes the punches without moving.
  player->shield_value_max = 1e6f;
  // The maximum is raised before the skill is used, so the shield that comes up is already the big
  // one.
  player->Shiled_skill();
  Man_Control* b = spawn_brawler({1.2f, 0}, true);
  // A chain needs the cooldown to run out before the punch is 0.8 through.
  b->attack_Cd = 0.3f;
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::attack; }, 400));
  // A chained punch re-enters the same state, so Cur_state shows no change. A later enter time is
  // the only sign of the second punch.
  float first_entry = b->attack_state->last_enter_time;
  bool left = false;
  ASSERT_TRUE(run_until(
      [&] {
        // Checked before the return, so the frame that ends the wait is looked at too.
        if (b->SM.Cur_state != b->attack_state) left = true;
        return b->attack_state->last_enter_time > first_entry;
      },
      120));
  EXPECT_FALSE(left) << "the next punch starts in place, without leaving the state";
}

TEST_F(Brawler, ReelsFromEveryHitWithAnotherReaction) {
  Man_Control* b = spawn_brawler({0.9f, 0}, true);
  frames(1);
  // Empty at first, so the first reaction passes the comparison; after that each name is compared
  // with the one just before it, and a reaction may come back later.
  std::string last;
  for (int i = 0; i < 6; ++i) {
    player->Hurt_Enemy(b);
    EXPECT_EQ(b->Cur_state, T::Hurt);
    std::string cur = b->spine->current_animation();
    // rfind from position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(cur.rfind("受击_", 0), 0u) << cur;
    EXPECT_NE(cur, last) << "a restarted hurt state draws another reaction";
    last = cur;
    frames(2);
  }
  // Six blows of 10 from a full 120.
  EXPECT_FLOAT_EQ(b->Cur_Health, 60);
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::walk; }, 120)) << "then walks on";
}

TEST_F(Brawler, HeavyHitBouncesTheGivenTimesWithShrinkingForces) {
  Man_Control* b = spawn_brawler({1, 0}, true);
  frames(1);
  const eng::Vec2 launch{60, 200};
  // No spin, four floor contacts, and half of the force kept at each contact.
  b->On_Tumble(launch, false, 4, 0.5f);
  ASSERT_EQ(b->Cur_state, T::Tumble);
  auto* flight = b->Tumble_state;
  std::vector<eng::Vec2> after_contact;
  float peak = 0;
  ASSERT_TRUE(run_until(
      [&] {
        peak = std::max(peak, b->Modle->position().y - flight->Ground_Height);
        // Adds one entry in the frame the contact count grows. The force is read after the state
        // has handled the contact, so it is the already reduced one.
        if (flight->Cur_hit_count > static_cast<int>(after_contact.size()))
          after_contact.push_back(flight->Tumble_froce);
        return b->Cur_state != T::Tumble;
      },
      600));
  ASSERT_EQ(after_contact.size(), 4u) << "four floor contacts";
  // Starting from {60, 200} the forces are {30, 100}, {15, 50} and {7.5, 25}. The fourth contact
  // ends the flight, so its force is not compared.
  for (int k = 0; k < 3; ++k) {
    float f = std::pow(0.5f, static_cast<float>(k + 1));
    EXPECT_NEAR(after_contact[k].x, launch.x * f, 1e-3f) << "after contact " << k + 1;
    EXPECT_NEAR(after_contact[k].y, launch.y * f, 1e-3f);
  }
  EXPECT_GT(peak, 0.5f) << "it really flew";
  EXPECT_EQ(b->Cur_state, T::OnGround);
  EXPECT_FLOAT_EQ(b->Modle->local_position().y, 0) << "the model is back at the root";
  // A kinematic body is not pulled by gravity, so the model stays at its root while the fighter
  // lies there.
  EXPECT_EQ(b->Modle_rb->body_type(), eng::BodyType::Kinematic);
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::walk; }, 200)) << "it gets up";
}

TEST_F(Brawler, AnUppercutLaunchesItSpinningAndAPlainHitJugglesItInFlight) {
  Man_Control* b = spawn_brawler({0.9f, 0}, false);
  frames(1);
  // Hurt_Enemy takes the kind of blow from the input manager, so it is set before each strike.
  input->set_cur_attack(attck_type::上勾拳);
  player->Hurt_Enemy(b);
  EXPECT_EQ(b->Cur_state, T::Tumble);
  EXPECT_TRUE(b->Tumble_state->is_rotate);
  EXPECT_EQ(b->Tumble_state->Hit_Count, 3);
  frames(20);
  float direct = static_cast<float>(b->Tumble_state->force_direct);
  input->set_cur_attack(attck_type::轻攻击_2);
  player->Hurt_Enemy(b);  // a juggle: re-launched in place
  EXPECT_EQ(b->Tumble_state->Cur_hit_count, 0);
  // The first launch asked for 3 contacts. Finding 2 here shows that the second blow really
  // launched again instead of only costing health.
  EXPECT_EQ(b->Tumble_state->Hit_Count, 2);
  EXPECT_EQ(static_cast<float>(b->Tumble_state->force_direct), direct) << "spin sense kept";
  // The two blows together take 30 of the 120.
  EXPECT_FLOAT_EQ(b->Cur_Health, 90);
}

TEST_F(Brawler, AWallTurnsAFlightBackOnce) {
  eng::GameObject* w = wall(-1.0f);
  Man_Control* b = spawn_brawler({-0.3f, 0}, true);
  frames(1);
  // It faces the player on its right although it will fly left. The flip count below starts from
  // this facing.
  ASSERT_EQ(b->cur_flip, 1);
  b->On_Tumble({-150, 150}, false, 3, 0.5f);
  int flips = 0, facing = b->cur_flip;
  float min_x = 1e9f;
  run_until(
      [&] {
        // Counts every change of facing, so a body that turned back and forth at the wall would
        // give more than 1.
        if (b->cur_flip != facing) ++flips, facing = b->cur_flip;
        min_x = std::min(min_x, b->transform().position().x);
        return b->Cur_state != T::Tumble;
      },
      600);
  EXPECT_EQ(flips, 1);
  EXPECT_TRUE(b->Tumble_state->bound_flip);
  EXPECT_GT(b->Tumble_state->Tumble_froce.x, 0) << "later bounces go back too";
  // The wall is 0.6 wide and centred on x = -1, so its near face is at -0.7.
  EXPECT_GT(min_x, w->transform().position().x + 0.3f) << "never inside the wall";
}

TEST_F(Brawler, ALethalHitFliesLandsAndDiesAfterItsDeathAnimation) {
  auto* rooms = managers->add_component<Bound_Manager>();
  Man_Control* b = spawn_brawler({0.9f, 0}, true);
  // A second living enemy in the same room, so a single death leaves one of two and the room is
  // not yet beaten.
  Man_Control* other = spawn_brawler({4, 0}, false);
  rooms->Level_Enemy.resize(1);
  rooms->Level_Enemy[0].characters = {b, other};
  rooms->Level_Enemy[0].Enemy_Count = 2;
  frames(1);
  // The Ref turns null when the brawler is destroyed. The plain pointer b would just dangle, so
  // the end of the wait has to be judged through the handle.
  eng::Ref<Man_Control> handle(b);
  b->On_hurt(999, player->position2(), {0, 0}, 2, true);
  EXPECT_EQ(b->Cur_state, T::Tumble) << "the hurt entry throws the dead body";
  EXPECT_TRUE(b->Tumble_state->is_rotate);
  EXPECT_EQ(b->cur_flip, -1) << "it turned to the attacker";
  EXPECT_GT(b->Tumble_state->Tumble_froce.x, 0) << "and flies away from it";
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::dead; }, 600));
  EXPECT_EQ(rooms->Cur_level_Kill_Count, 1) << "the kill counts on entering the dead state";
  // Both values are copied while the body still exists, because b must not be read once the handle
  // is null.
  float died = b->dead_state->last_enter_time;
  float death_anim = b->dead_state->spine_time;
  ASSERT_TRUE(run_until([&] { return !handle; }, 300));
  EXPECT_NEAR(now() - died, death_anim, 0.05f);
}

TEST_F(Brawler, HitsInFlightCostHealthButDoNotStopIt) {
  Man_Control* b = spawn_brawler({0.9f, 0}, true);
  frames(1);
  b->On_Tumble({0, 200}, false, 2, 0.5f);
  // Five frames after a straight upward launch it is still in the air, so the blow meets a flying
  // body.
  frames(5);
  // The impact is zero, so this blow brings no launch of its own: health goes from 120 to 110 and
  // the flight goes on.
  b->On_hurt(10, player->position2(), {0, 0}, 2, true);
  EXPECT_EQ(b->Cur_state, T::Tumble);
  EXPECT_FLOAT_EQ(b->Cur_Health, 110);
}

TEST_F(Brawler, APlayerLyingOnTheFloorIsNotHit) {
  Man_Control* b = spawn_brawler({0.9f, 0}, false);
  frames(1);
  player->SM.Change_State(player->onground_state);
  b->flip_X(-1);
  // No attack state has run, so the kind of punch is set by hand.
  b->Cur_attack_type = attck_type::轻攻击_2;
  std::vector<Character*> found{player};
  // The player is handed over as already found, which leaves out the search by the attack box.
  // Only the lying state can spare it from the damage.
  b->Attack_JustHeight(found);
  EXPECT_FLOAT_EQ(player->Cur_Health, 200);
}

}  // namespace
