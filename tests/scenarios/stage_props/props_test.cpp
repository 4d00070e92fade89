// Throwable and exploding props, the crate, the ride-on toy, the swing and
// the sand pile of the Props_Test scene, on their real bodies.
#include <algorithm>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"
#include "game/effects/VXF_Part.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/level/Bot.hpp"
#include "game/enemies/brawler/Man_Control.hpp"
#include "game/stage/Attack_item_control.hpp"
#include "game/stage/Drop_Item_Control.hpp"
#include "game/stage/Item_Control.hpp"
#include "game/stage/Kid_Rid_Control.hpp"
#include "tests/scenarios/stage_props/props_fixture.hpp"

namespace props_test {
namespace {

// Effects of that name now playing in the world.
int effects_playing(eng::World& w, const std::string& name) {
  int n = 0;
  for (VXF_Part* fx : w.find_objects_of_type<VXF_Part>()) {
    auto* an = fx->game_object().get_component<eng::Animator>();
    // The object must be active as well as showing the clip, so an effect that has been switched
    // off is not counted.
    if (fx->game_object().active_in_hierarchy() && an && an->current_state() == name) ++n;
  }
  return n;
}

TEST_F(PropsScene, APunchedPropFliesHurtsTheFirstFighterItStrikesAndRests) {
  auto* barrel = find<Drop_Item_Control>("Barrel");
  auto* brawler = find<Man_Control>("Brawler_A");
  ASSERT_TRUE(barrel && brawler);
  place(*player, {4.3f, -0.5f});
  place(*brawler, {7.3f, -0.5f});  // out of the player's reach
  frames(2);
  // Both healths are read before the first punch, so damage from any part of the flight shows up
  // in the checks.
  float player_health = player->Cur_Health, brawler_health = brawler->Cur_Health;
  // One punch every 18 frames within 200 frames allows at most twelve tries.
  ASSERT_TRUE(punch_until([&] { return barrel->Cur_state == T::Tumble; }, 200));
  brawler->is_active = true;  // awake now, so it can be knocked about
  EXPECT_FALSE(barrel->Tumble_state->attack_player) << "the player's prop flies at enemies only";
  bool brawler_flew = false, player_knocked = false;
  float moved = 0, x0 = barrel->transform().position().x;
  // The flags and the farthest distance are gathered on each check, because both fighters may be
  // up again, and the barrel may have bounced back, by the time it rests.
  ASSERT_TRUE(run_until([&] {
    brawler_flew = brawler_flew || brawler->Cur_state == T::Tumble;
    player_knocked = player_knocked || player->Cur_state == T::Tumble;
    moved = std::max(moved, barrel->transform().position().x - x0);
    return barrel->Cur_state == T::idle;
  }, 300)) << "the prop lands and lies still";
  EXPECT_GT(moved, 1.5f) << "the punch sent it flying along the street";
  EXPECT_TRUE(brawler_flew) << "the fighter it struck was knocked down";
  EXPECT_EQ(brawler->Cur_Health, brawler_health - 1) << "one point of flight damage";
  EXPECT_TRUE(log_has("drop_item_force:100,100"));
  EXPECT_FALSE(player_knocked);
  EXPECT_EQ(player->Cur_Health, player_health) << "its thrower is never hurt by it";
  // Either side will do: an angle of 90 gives -90 and an angle of 270 gives 90, and both have the
  // absolute value 90.
  EXPECT_FLOAT_EQ(std::fabs(barrel->Modle->euler_angles().z - 180), 90) << "it lies on its side";
  eng::Vec3 rest = barrel->transform().position();
  // A further 60 frames show that idle is a real rest and that the barrel does not creep or start
  // up again.
  frames(60);
  EXPECT_NEAR(barrel->transform().position().x, rest.x, 1e-3f);
  EXPECT_EQ(barrel->Cur_state, T::idle);
}

TEST_F(PropsScene, TheBotPunchesAPropOutOfItsLineInsteadOfThrowingCardsIntoIt) {
  auto* barrel = find<Drop_Item_Control>("Barrel");
  auto* brawler = find<Man_Control>("Brawler_A");
  place(*player, {2.0f, -0.5f});
  place(*brawler, {8.0f, -0.5f});  // the barrel at x 5 stands between them
  brawler->is_active = true;
  brawler->speed = 0;  // it waits: only the bot moves
  // From here the bot plays the player, so the test presses no keys itself.
  Bot::install(world());
  float x0 = barrel->transform().position().x;
  ASSERT_TRUE(run_until([&] { return barrel->Cur_state == T::Tumble; }, 600));
  // Measured on the frame the barrel starts to tumble. A player within 1.2 of its starting place
  // got there on foot, having begun about 3 away.
  EXPECT_LT(std::fabs(player->transform().position().x - x0), 1.2f) << "it walked up to the prop";
  run_until([&] { return barrel->Cur_state == T::idle; }, 300);
  EXPECT_GT(barrel->transform().position().x, x0 + 1) << "knocked along the line, toward the brawler";
}

TEST_F(PropsScene, APropHitByAnEnemyFliesAtThePlayerToo) {
  auto* barrel = find<Drop_Item_Control>("Barrel");
  // The last argument tells whose hit it is: true for the player's side, false for an enemy's.
  // Here the blow comes from one unit to the left.
  barrel->On_hurt(20, {barrel->transform().position().x - 1, -0.5f}, {0, 0}, 2, false);
  EXPECT_TRUE(barrel->Tumble_state->attack_player);
  // The second hit comes while the first flight is still set up, so the newest hit decides whom
  // the prop may strike.
  barrel->On_hurt(20, {0, 0}, {0, 0}, 2, true);
  EXPECT_FALSE(barrel->Tumble_state->attack_player);
  EXPECT_EQ(barrel->Cur_Health, barrel->Max_Health) << "hits never damage a prop";
}

struct LaunchCase {
  float up;        // vertical launch force before the model's mass
  float expected;  // the flight's upward force after mass and clamp
};

// Joins the scene fixture with a parameter, so each launch case gets a freshly loaded scene and an
// untouched barrel.
class PropLaunch : public PropsScene, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(PropLaunch, TheUpwardForceIsScaledByTheModelsMassAndClampedTo0_400) {
  auto* barrel = find<Drop_Item_Control>("Barrel");
  float m = barrel->Modle_rb->mass();
  barrel->On_Tumble({10, GetParam().up}, true, 2, 0.5f);
  EXPECT_EQ(barrel->Cur_state, T::Tumble);
  // The sideways force is scaled by the same mass. The spin takes the clamped upward force, so a
  // launch clamped to 0 does not rotate either.
  EXPECT_FLOAT_EQ(barrel->Tumble_state->Tumble_froce.x, 10 * m);
  EXPECT_FLOAT_EQ(barrel->Tumble_state->Tumble_froce.y, GetParam().expected);
  EXPECT_FLOAT_EQ(barrel->Tumble_state->rotate_speed, GetParam().expected);
}

// The expected values fit a mass of 4: 50 gives 200 unclamped, 150 gives 600 and is cut to 400,
// and -30 gives -120 and is raised to 0.
INSTANTIATE_TEST_SUITE_P(Forces, PropLaunch,
                         ::testing::Values(LaunchCase{50, 200}, LaunchCase{150, 400},
                                           LaunchCase{-30, 0}));

TEST_F(PropsScene, APropFarBehindThePlayerLeavesTheCollisionsAndComesBack) {
  auto* barrel = find<Drop_Item_Control>("Barrel");
  Bound_Manager::Instance->is_follow = true;
  // The left bound is set far to the right of the props, so the sweep cannot finish during the
  // steps below.
  Bound_Manager::Instance->Cur_Left_Bound_pos = 100;  // a sweep that goes on
  struct Step {
    float behind;  // how far the player stands to the right of the prop
    const char* layer;
  };
  // The order makes each step flip the layer the one before it left. At 3.6 behind the prop is out
  // and at 3.5 it is back, which pins the limit between them; -4 puts the player on the prop's
  // other side.
  for (Step s : {Step{3.6f, "emoty"}, Step{3.5f, "Enemy"}, Step{5.0f, "emoty"},
                 Step{-4.0f, "Enemy"}}) {
    place(*player, {barrel->transform().position().x + s.behind, -0.5f});
    frames(1);
    EXPECT_EQ(barrel->game_object().layer(), eng::Layers::name_to_layer(s.layer)) << s.behind;
  }
  // The last step left the prop on Enemy. With the sweep off, a distance of 5.0, which switched
  // the layer above, must change nothing.
  Bound_Manager::Instance->is_follow = false;  // the view no longer sweeps: the layer stays
  place(*player, {barrel->transform().position().x + 5.0f, -0.5f});
  frames(1);
  EXPECT_EQ(barrel->game_object().layer(), eng::Layers::name_to_layer("Enemy"));
}

TEST_F(PropsScene, AnExplodingPropBlowsUpOnceAndPropsDoNotChain) {
  auto* tank = find<Drop_Item_Control>("Gas_tank");
  auto* bin = find<Drop_Item_Control>("Barrel_2");
  auto* brawler = find<Man_Control>("Brawler_B");
  ASSERT_TRUE(tank && bin && brawler);
  bin->is_Explode = true;  // an explosive neighbour: the blast must not set it off
  brawler->is_active = true;
  place(*brawler, {11.6f, -0.4f});
  place(*player, {9.3f, -0.5f});
  frames(2);
  // The tank destroys itself, so its end is watched through a Ref; the raw pointer must not be
  // used after the blast.
  eng::Ref<Drop_Item_Control> tank_ref = tank;
  float health = brawler->Cur_Health;
  bool flew = false;
  ASSERT_TRUE(punch_until([&] { return !tank_ref; }, 300)) << "the tank blew up and went";
  EXPECT_EQ(Game_Data::Instance->Explode_Count, 1);
  EXPECT_EQ(effects_playing(world(), "Explode_vxf"), 1);
  // The condition returns false on purpose, so all 30 frames run while the knockdown is latched.
  run_until([&] {
    flew = flew || brawler->Cur_state == T::Tumble;
    return false;
  }, 30);
  EXPECT_TRUE(flew) << "the blast launched the fighter beside it";
  // The blast takes at least 5. The check is not exact because the fighter may lose more health in
  // those 30 frames.
  EXPECT_LE(brawler->Cur_Health, health - 5);
  // OnGround is accepted as well, since the fighter may already have come down when the 30 frames
  // are over.
  EXPECT_TRUE(brawler->is_Fire || brawler->Cur_state == T::OnGround) << "and set it burning";
  EXPECT_FALSE(bin->exploded());
  EXPECT_EQ(bin->Cur_state, T::idle) << "a prop is not moved by a blast";
  // A neighbour set off with a delay would raise the count during these frames.
  frames(120);
  EXPECT_EQ(Game_Data::Instance->Explode_Count, 1);
}

TEST_F(PropsScene, AnExplosionRunsOnceEvenWhenTwoContactsComeInOneFrame) {
  auto* tank = find<Drop_Item_Control>("Gas_tank");
  tank->Explode_action();
  // No frame runs between the two calls, so the explosion has to remember by itself that it has
  // already run. The tank's removal is looked for only after the next frame.
  tank->Explode_action();  // a floor contact in the same frame
  EXPECT_EQ(Game_Data::Instance->Explode_Count, 1);
  frames(1);
  EXPECT_EQ(find<Drop_Item_Control>("Gas_tank"), nullptr);
}

TEST_F(PropsScene, ACrateIsPushedAwayFromItsAttackerAndStopsAtWalls) {
  auto* crate = find<Attack_item_control>("Crate");
  ASSERT_TRUE(crate);
  // Punched along the street toward the room's right wall (x 24).
  place(*crate, {22.6f, -1.0f});
  place(*player, {21.9f, -1.0f});
  frames(2);
  float x0 = crate->transform().position().x;
  size_t sounds = sounds_played();
  // The attacker's position sets the direction of the push. Player and crate share y -1, so the
  // push is purely sideways and y must hold within 0.02.
  crate->On_hurt(10, player->position2(), {0, 0}, 2, true);
  frames(40);
  EXPECT_GT(crate->transform().position().x, x0 + 0.5f) << "the hit pushed it away";
  EXPECT_NEAR(crate->transform().position().y, -1.0f, 0.02f);
  EXPECT_GT(sounds_played(), sounds) << "the smash sound";
  // Each hit comes from 0.5 to the left of the crate's current place, so the pushes go on even
  // when it is already against the wall.
  for (int i = 0; i < 6; ++i) {
    crate->On_hurt(10, {crate->transform().position().x - 0.5f, -1.0f}, {0, 0}, 2, true);
    frames(30);
  }
  // The crate's centre stops 0.45 short of the wall at x 24, at 23.55, with 0.02 allowed for
  // contact slack.
  EXPECT_LE(crate->transform().position().x, 24 - 0.45f + 0.02f) << "the wall stops it";
  // Pushed toward the front edge of the street (its top at y -1.85).
  for (int i = 0; i < 6; ++i) {
    eng::Vec3 p = crate->transform().position();
    // Now the attacker stands 0.5 above the crate, which turns the push down toward the street's
    // front edge.
    crate->On_hurt(10, {p.x, p.y + 0.5f}, {0, 0}, 2, true);
    frames(30);
  }
  EXPECT_GE(crate->transform().position().y, -1.85f + 0.15f - 0.02f) << "the street edge stops it";
  crate->On_Tumble({500, 500}, true, 3, 0.5f);
  frames(10);
  EXPECT_EQ(crate->Cur_state, T::idle) << "knockdowns leave it alone";
}

TEST_F(PropsScene, TheCrateLetsThingsThroughOnceTheLevelHasMovedPastItsRoom) {
  auto* crate = find<Attack_item_control>("Crate");
  auto* collider = crate->game_object().get_component<eng::Collider2D>();
  // The crate gets a frame before each check, as it sets its collider while running. The crate
  // itself stays in the scene; only the collider is turned off.
  frames(1);
  EXPECT_TRUE(collider->enabled());
  Bound_Manager::Instance->Enter_next_level();
  frames(1);
  EXPECT_FALSE(collider->enabled());
}

TEST_F(PropsScene, TheRideDropsItsKidOnTheFifthHitAwayFromTheAttacker) {
  auto* toy = find<Kid_Rid_Control>("Kid_Car");
  ASSERT_TRUE(toy && toy->Kid_character);
  // Taken before the drop, because the last check beats the kid and waits for this Ref to turn
  // false.
  eng::Ref<Baby_control> kid = toy->Kid_character;
  eng::Vec3 at = toy->transform().position();
  eng::Vec2 left{at.x - 1, at.y};
  // The hits come with no frame between them and each one counts, so the toy has no pause between
  // hits.
  for (int i = 0; i < 4; ++i) toy->On_hurt(10, left, {0, 0}, 2, true);
  EXPECT_FALSE(kid->game_object().active_self()) << "four hits only rock the toy";
  EXPECT_TRUE(toy->Kid_modle->active_self());
  toy->On_hurt(10, left, {0, 0}, 2, true);
  EXPECT_TRUE(kid->game_object().active_self());
  EXPECT_FALSE(toy->Kid_modle->active_self()) << "the seated kid is gone from the toy";
  EXPECT_FLOAT_EQ(toy->Drop_dirct.x, 120) << "launched away from the attacker on the left";
  // The kid appears at a fixed offset from the toy, 1.57 to the side it is thrown and 1.15 up.
  EXPECT_NEAR(kid->transform().position().x, at.x + 1.57f, 1e-4f);
  EXPECT_NEAR(kid->transform().position().y, at.y + 1.15f, 1e-4f);
  EXPECT_TRUE(kid->is_active);
  // The kid is switched on at once, but its Tumble state is only expected after a frame.
  frames(1);
  EXPECT_EQ(kid->Cur_state, T::Tumble);
  toy->On_hurt(10, left, {0, 0}, 2, true);
  EXPECT_FLOAT_EQ(toy->Drop_dirct.x, 120) << "later hits only rock the toy";
  EXPECT_EQ(kid->Enemy_name, enemy_name::奶龙);
  // This must come last, since it beats the kid and waits until it is destroyed.
  expect_uncounted(kid);
}

TEST_F(PropsScene, ThePlayersPunchesDropTheKidToTheOtherSide) {
  auto* toy = find<Kid_Rid_Control>("Kid_Car");
  eng::Vec3 at = toy->transform().position();
  // The player stands on the right this time, so the drop must go left and Drop_dirct.x must be
  // -120.
  place(*player, {at.x + 0.9f, at.y});
  tap(eng::Key::A);  // face the toy
  frames(5);
  ASSERT_TRUE(punch_until([&] { return !toy->Had_kid; }, 900));
  EXPECT_EQ(toy->Hurt_Count, 5);
  EXPECT_FLOAT_EQ(toy->Drop_dirct.x, -120);
}

TEST_F(PropsScene, TheSwingReleasesItsCatOnceAndRestartsAtMostEvery1_5s) {
  auto* swing = find<qiuqian_Item>("Swing");
  ASSERT_TRUE(swing && swing->baby);
  eng::Ref<Baby_control> cat = swing->baby;
  frames(100);  // past the first anim_time since the scene started
  eng::Vec3 at = swing->transform().position();
  place(*player, {at.x - 1.5f, at.y});
  // The key is held so that the player walks into the trigger by itself, and it is released once
  // the clip has started.
  key_down(eng::Key::D);
  ASSERT_TRUE(run_until([&] { return swing->an->current_state() == "qiuqian_anim"; }, 120))
      << "walking into the swing sets it swinging";
  key_up(eng::Key::D);
  double started = swing->an->state_time();
  // A restart would set the clip's time back to 0, below the time just saved, so a time that has
  // not dropped proves the call was ignored.
  swing->trigger_action();  // at once again: too soon to restart
  EXPECT_GE(swing->an->state_time(), started);
  ASSERT_TRUE(run_until([&] { return swing->spawn_baby; }, 120));
  EXPECT_TRUE(cat->game_object().active_self());
  EXPECT_FALSE(swing->modle->active_self());
  // The cat is released at the swing's spawn_point. The 0.2 of slack covers movement in the frame
  // where the release is noticed.
  EXPECT_NEAR(cat->transform().position().x, at.x + swing->spawn_point.x, 0.2f);
  frames(1);
  EXPECT_EQ(cat->Cur_state, T::Tumble);
  EXPECT_EQ(cat->Enemy_name, enemy_name::嘴替猫);
  frames(120);
  swing->trigger_action();
  swing->Spawn_Baby();  // a second swing lets nobody else off
  // No frame has run since the trigger, so a restarted clip reads exactly 0. This shows the swing
  // itself may start again although its cat is gone.
  EXPECT_EQ(swing->an->state_time(), 0);
  expect_uncounted(cat);
}

TEST_F(PropsScene, TheSandPileCollapsesTheFirstTimeSomeoneWalksIn) {
  auto* sand = find<Sand_Item>("Sand_pile");
  eng::Vec3 at = sand->transform().position();
  place(*player, {at.x - 1.6f, at.y});
  key_down(eng::Key::D);
  ASSERT_TRUE(run_until([&] { return sand->an->current_state() == "Destroy_sand"; }, 120));
  key_up(eng::Key::D);
  // With its collider off, the collapsed pile can set off no further contacts.
  EXPECT_FALSE(sand->coillder->enabled());
}

}  // namespace
}  // namespace props_test
