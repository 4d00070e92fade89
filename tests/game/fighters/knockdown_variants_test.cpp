// Every knockdown variant on a small owner whose model the test places by
// hand (no model body, so nothing but the test moves it): floor lines,
// grace, spin rules, bounce animations, the minion's weapon landing and
// the prop's side.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/characters/Collider_attack.hpp"
#include "game/characters/GodDaemon_Tumble_state.hpp"
#include "game/characters/Korvan_Tumble_state.hpp"
#include "game/characters/Man_Tumble_state.hpp"
#include "game/characters/Player_Tumble_state.hpp"
#include "game/characters/Tumble_State_Ball.hpp"
#include "game/characters/Tumble_state_baby.hpp"
#include "game/characters/Tumble_state_sway.hpp"
#include "game/characters/Tumle_State_Drop_item.hpp"
#include "tests/game/fighters/fighter_fixture.hpp"

using T = state_Type_player;

namespace {

// Stands in for a real skeleton: it keeps the names of the animations asked for, in order, so a
// test can compare the whole list. Nothing is really animated, and every animation reports half a
// second.
class FakeSkeleton : public eng::SkeletonPlayer {
 public:
  std::vector<std::string> played;
  void set_animation(const std::string& name, bool) override { played.push_back(name); }
  std::string current_animation() const override { return played.empty() ? "" : played.back(); }
  float animation_duration(const std::string&) const override { return 0.5f; }
  float time_scale() const override { return 1; }
};

// Everything any variant asks of its owner, under every name they use.
class Tiny : public Character {
  ENG_COMPONENT(Tiny)
 public:
  State_Base* onground_state = nullptr;
  State_Base* onground = nullptr;
  State_Base* OnGround_state = nullptr;
  bool on_dash_man = true;
  int cut = 0;
  // Adds up the damage instead of lowering health, so a test can tell one landing from two.
  void Cut_health(int d) { cut += d; }
  Collider_attack* colider_atk = nullptr;
  bool is_take = true;
  bool is_Explode = false;
  int explosions = 0;
  void Explode_action() { ++explosions; }
};

enum class Kind { Man, Sway, God, Korvan, Player, Baby, Ball, Prop };

// Builds one small owner with one knockdown variant and drives it by hand. A test calls
// make_owner, then launch, then frame_at once per frame with the height it wants, and reads the
// contact count, the animations played and the owner's state.
class Variants : public testing_support::FighterTest {
 protected:
  // A small owner at the origin with a model and a visual child.
  Tiny* make_owner(Kind kind) {
    if (owner) {  // a table test's previous owner: it must not touch the states freed below
      owner->is_active = false;
      owner->SM.Cur_state = nullptr;
    }
    eng::GameObject* root = world().create("Owner");
    // Three levels: the root stands on the floor, Modle carries the height, and Anim below it
    // carries the visual turn. The variants differ in which of the two they rotate.
    eng::GameObject* modle = world().create("Modle", &root->transform());
    eng::GameObject* anim = world().create("Anim", &modle->transform());
    owner = root->add_component<Tiny>();
    owner->Modle = &modle->transform();
    owner->anim_trans = &anim->transform();
    owner->body_trans = &anim->transform();
    owner->spine = &skeleton;
    owner->is_active = true;
    owner->colider_atk = modle->add_component<Collider_attack>();
    rest = std::make_unique<State_Base>(owner, T::idle);
    // The variants look for their lying state under different member names. All three point at the
    // same plain state, so the end of any flight can be checked by comparing with rest.
    owner->onground_state = owner->onground = owner->OnGround_state = rest.get();
    Spine_Anim_Asset* a = &asset;
    switch (kind) {
      case Kind::Man: flight = std::make_unique<Man_Tumble_state<Tiny>>(owner, T::Tumble, a); break;
      case Kind::Sway: flight = std::make_unique<Tumble_state_sway<Tiny>>(owner, T::Tumble, a); break;
      case Kind::God: flight = std::make_unique<GodDaemon_Tumble_state<Tiny>>(owner, T::Tumble, a); break;
      case Kind::Korvan:
        flight = std::make_unique<Korvan_Tumble_state<Tiny>>(owner, T::Tumble, a, &skeleton);
        break;
      case Kind::Player: flight = std::make_unique<Player_Tumble_state<Tiny>>(owner, T::Tumble, a); break;
      case Kind::Baby: flight = std::make_unique<Tumble_state_baby<Tiny>>(owner, T::Tumble, a); break;
      case Kind::Ball: flight = std::make_unique<Tumble_State_Ball<Tiny>>(owner, T::Tumble); break;
      case Kind::Prop: flight = std::make_unique<Tumle_State_Drop_item<Tiny>>(owner, T::Tumble); break;
    }
    // The owner starts at rest. No test changes the state by hand, so Launch itself has to bring
    // it into the flight.
    owner->SM.inite_state(rest.get());
    return owner;
  }
  void launch(bool spin, int hits) {
    flight->Launch({0, 0}, spin, hits, 0.5f);
    // Cleared after the launch, so the list holds only what the bounces play.
    skeleton.played.clear();
  }
  // Puts the model at height y above the floor, then runs one frame.
  void frame_at(float y) {
    // Only the height is replaced, and before the frame runs, so the state sees exactly this y in
    // its next update.
    eng::Vec3 p = owner->Modle->position();
    owner->Modle->set_position({p.x, y, p.z});
    frames(1);
  }

  FakeSkeleton skeleton;
  Spine_Anim_Asset asset{"击飞", 0.6f};
  Tiny* owner = nullptr;
  // The fixture owns the states and the owner only points at them. Building the next owner frees
  // the previous pair, so a test must not keep pointers to the old ones.
  std::unique_ptr<State_Base> rest;
  std::unique_ptr<Tumble_State_Base> flight;
};

// One row puts a variant just over or just under its floor line. Pairs of rows enclose the line: a
// spinning Man touches at 0.13 but not at 0.15, a still one at -0.04 but not at -0.02.
struct FloorCase {
  const char* name;
  Kind kind;
  bool spin;
  int wait_frames;  // frames at a safe height before the test frame
  float y;          // model height on the test frame
  bool contact;
};

class FloorLines : public Variants, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(FloorLines, ContactHappensExactlyBelowTheVariantsLine) {
  const FloorCase& c = GetParam();
  make_owner(c.kind);
  // Three contacts are allowed, so the one under test cannot end the flight.
  launch(c.spin, 3);
  // Seven frames are about 0.117 s, just past the grace of 0.1 s. With zero frames the test height
  // falls inside it.
  for (int i = 0; i < c.wait_frames; ++i) frame_at(1.0f);
  frame_at(c.y);
  EXPECT_EQ(flight->Cur_hit_count, c.contact ? 1 : 0) << c.name;
}

// The grace is 0.1 s of state time: six frames at 60 per second.
INSTANTIATE_TEST_SUITE_P(
    Table, FloorLines,
    ::testing::Values(
        FloorCase{"man_spinning_in_grace", Kind::Man, true, 0, -1.0f, false},
        FloorCase{"man_spinning_raised_line", Kind::Man, true, 7, 0.13f, true},
        FloorCase{"man_spinning_above_line", Kind::Man, true, 7, 0.15f, false},
        FloorCase{"man_still_margin", Kind::Man, false, 0, -0.02f, false},
        FloorCase{"man_still_below", Kind::Man, false, 0, -0.04f, true},
        FloorCase{"god_spinning_raised_line", Kind::God, true, 7, 0.13f, true},
        FloorCase{"player_spinning_no_grace", Kind::Player, true, 0, -0.04f, true},
        FloorCase{"player_spinning_low_line", Kind::Player, true, 7, 0.13f, false},
        FloorCase{"ball_line", Kind::Ball, true, 7, 0.24f, true},
        FloorCase{"ball_above", Kind::Ball, false, 0, 0.26f, false},
        FloorCase{"prop_line", Kind::Prop, false, 0, 0.22f, true},
        FloorCase{"prop_above", Kind::Prop, false, 0, 0.24f, false},
        FloorCase{"baby_still_no_margin", Kind::Baby, false, 0, 0.0f, true},
        FloorCase{"baby_still_above", Kind::Baby, false, 0, 0.001f, false},
        FloorCase{"baby_spinning_line", Kind::Baby, true, 7, 0.03f, true},
        FloorCase{"baby_spinning_above", Kind::Baby, true, 7, 0.05f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Bounce animations: contacts 1 and 2 of a three-contact flight.
TEST_F(Variants, EachVariantPlaysItsOwnBounceAnimations) {
  // 击飞 is the name in the shared asset, so Man and Sway go back to their flight animation at the
  // second contact. Ball and Prop must play nothing at all.
  std::map<Kind, std::vector<std::string>> want = {
      {Kind::Man, {"弹起1", "击飞"}},      {Kind::Sway, {"弹起1", "击飞"}},
      {Kind::God, {"弹起1", "弹起2"}},     {Kind::Korvan, {"弹起_2", "弹起_1"}},
      {Kind::Player, {"弹起_2", "弹起_1"}}, {Kind::Baby, {"弹起_1", "弹起_2"}},
      {Kind::Ball, {}},                    {Kind::Prop, {}}};
  for (auto& [kind, names] : want) {
    make_owner(kind);
    launch(false, 3);
    frame_at(-1.0f);  // contact 1
    // The model has to rise between two drops, as in a real bounce, so that the next low frame is
    // a new contact.
    frame_at(1.0f);   // lift-off
    frame_at(-1.0f);  // contact 2
    EXPECT_EQ(flight->Cur_hit_count, 2);
    EXPECT_EQ(skeleton.played, names) << "variant " << static_cast<int>(kind);
    frame_at(1.0f);
    frame_at(-1.0f);  // contact 3 ends the flight
    EXPECT_EQ(owner->SM.Cur_state, rest.get());
  }
}

TEST_F(Variants, ASpinningFighterStopsSpinningAtItsFirstContact) {
  make_owner(Kind::Man);
  flight->Launch({0, 90}, true, 3, 0.5f);
  // Outlasts the grace; otherwise the low frame below would not count for a spinning Man.
  for (int i = 0; i < 7; ++i) frame_at(1.0f);
  EXPECT_GT(owner->anim_trans->euler_angles().z, 1.0f) << "turning while it flies";
  // Below the raised line of a spinning Man, which already touches at 0.13, although the model is
  // still above the floor.
  frame_at(0.1f);
  EXPECT_FALSE(flight->is_rotate);
  EXPECT_FLOAT_EQ(owner->anim_trans->euler_angles().z, 0);
}

TEST_F(Variants, TheBallSpinsItsModelThroughContacts) {
  make_owner(Kind::Ball);
  launch(true, 3);
  for (int i = 0; i < 6; ++i) frame_at(1.0f);
  // Six frames are 0.1 s, and 0.1 s at 500 degrees per second gives 50.
  EXPECT_NEAR(owner->Modle->euler_angles().z, 50, 0.5f) << "500 degrees per second";
  EXPECT_TRUE(owner->colider_atk->is_attack) << "contact damage on in flight";
  for (int i = 0; i < 10; ++i) frame_at(1.0f);
  // The ball touches at 0.24 but not at 0.26, so 0.2 is a contact.
  frame_at(0.2f);
  EXPECT_EQ(flight->Cur_hit_count, 1);
  EXPECT_TRUE(flight->is_rotate) << "a contact does not stop the ball";
  frame_at(1.0f);
  frame_at(0.2f);
  frame_at(1.0f);
  frame_at(0.2f);
  EXPECT_EQ(owner->SM.Cur_state, rest.get());
  // The third contact ends the flight and leaves the ball resting a little above its root, not at
  // zero.
  EXPECT_FLOAT_EQ(owner->Modle->local_position().y, 0.252f);
  EXPECT_FALSE(owner->is_take);
  EXPECT_FALSE(owner->colider_atk->is_attack);
}

TEST_F(Variants, APropLandsOnTheSideItCameDownOn) {
  struct Case {
    float angle;
    float side;
  };
  // Angles in the first half turn, such as 30 and 90, end at 90; those in the second half, such as
  // 200 and 270, end at -90.
  for (Case c : {Case{90, 90}, Case{270, -90}, Case{30, 90}, Case{200, -90}}) {
    make_owner(Kind::Prop);
    launch(false, 1);
    owner->anim_trans->set_local_rotation(eng::Quat::euler_z(c.angle));
    frame_at(0.0f);  // the only contact ends the flight
    ASSERT_EQ(owner->SM.Cur_state, rest.get());
    // Both sides are wrapped because 270 and -90 are the same direction but differ as numbers.
    EXPECT_NEAR(eng::wrap_degrees(owner->Modle->euler_angles().z), eng::wrap_degrees(c.side), 0.01f)
        << "landed at " << c.angle;
    // The side now sits on Modle, so the child's own angle must be back at zero or the two turns
    // would add up.
    EXPECT_FLOAT_EQ(owner->anim_trans->local_euler_angles().z, 0);
    EXPECT_FLOAT_EQ(owner->Modle->local_position().y, 0.23f);
  }
}

TEST_F(Variants, AnExplosivePropBlowsUpOnLanding) {
  make_owner(Kind::Prop);
  owner->is_Explode = true;
  // Two contacts are allowed, so the count below would show 1 if the landing were handled as a
  // bounce.
  launch(false, 2);
  frame_at(0.0f);
  EXPECT_EQ(owner->explosions, 1);
  EXPECT_EQ(flight->Cur_hit_count, 0) << "an explosion is not a bounce";
}

TEST_F(Variants, AMinionThrownAsAWeaponIsHurtByItsFirstLandingOnly) {
  make_owner(Kind::Baby);
  auto* baby = static_cast<Tumble_state_baby<Tiny>*>(flight.get());
  launch(false, 3);
  // Marks this flight as a throw; the flag is set after the launch and before the first landing.
  baby->hit_attack = true;
  frame_at(-0.5f);
  frame_at(1.0f);
  frame_at(-0.5f);
  // Two landings but 10 only once; 20 would mean that the second one hurt as well.
  EXPECT_EQ(owner->cut, 10);
  EXPECT_EQ(flight->Cur_hit_count, 2);
}

TEST_F(Variants, LeavingThePlayersFlightClearsTheCarFlag) {
  make_owner(Kind::Player);
  // A spinning player has no grace, so the very first low frame counts, and as the only allowed
  // contact it ends the flight.
  launch(true, 1);
  frame_at(-0.5f);
  EXPECT_EQ(owner->SM.Cur_state, rest.get());
  // The owner is built with this flag set, so finding it false shows that leaving the flight
  // cleared it.
  EXPECT_FALSE(owner->on_dash_man);
  EXPECT_TRUE(testing_support::log_has("exit_tumbel"));
}

TEST_F(Variants, AReLaunchResetsTheCountButKeepsTheSpinSense) {
  make_owner(Kind::Man);
  flight->Launch({-50, 80}, true, 3, 0.5f);
  int sense = flight->force_direct;
  for (int i = 0; i < 7; ++i) frame_at(1.0f);
  frame_at(0.0f);
  // The count must really be 1 here, or the zero after the second launch would prove nothing.
  ASSERT_EQ(flight->Cur_hit_count, 1);
  // Points the other way in x, so an unchanged sense was kept from the first launch.
  flight->Launch({60, 80}, true, 3, 0.5f);
  EXPECT_EQ(flight->Cur_hit_count, 0);
  EXPECT_EQ(flight->force_direct, sense);
  EXPECT_FALSE(flight->is_ground);
}

}  // namespace
