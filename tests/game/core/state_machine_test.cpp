// The fighters' state machine: changes decided by state type (only Hurt
// re-enters), the entry bookkeeping, playing animations, and the
// animation-length latch against a fake skeleton player.
#include "game/core/State_Machine.hpp"

#include <gtest/gtest.h>

#include <map>

#include "game/characters/Character.hpp"
#include "tests/game/core/core_fixture.hpp"

using testing_support::journal;
using testing_support::TestProbe;
using T = state_Type_player;
using Lines = std::vector<std::string>;

namespace {

class FakeSkeleton : public eng::SkeletonPlayer {
 public:
  std::map<std::string, float> durations;
  std::string playing;
  float scale = 1;
  Lines played;
  void set_animation(const std::string& name, bool loop) override {
    playing = name;
    played.push_back(name + (loop ? " loop" : " once"));
  }
  std::string current_animation() const override { return playing; }
  float animation_duration(const std::string& name) const override {
    auto it = durations.find(name);
    return it == durations.end() ? 0 : it->second;
  }
  float time_scale() const override { return scale; }
};

class FakeFrames : public eng::FramePlayer {
 public:
  float length = 0.7f;
  float rate = 1;
  float current_state_length() const override { return length; }
  float speed() const override { return rate; }
};

// A state that journals its entries and exits and runs the latch in its update.
class Rec_state : public State_Base {
 public:
  Rec_state(Character* c, T type, const Spine_Anim_Asset* anim, std::string label,
            bool player_rule = true)
      : State_Base(c, type, anim), label_(std::move(label)) {
    rule_.divide_by_scale = player_rule;
  }
  Rec_state(Character* c, T type, const Spine_Anim_Asset* anim, std::string label, Latch_rule rule)
      : State_Base(c, type, anim), label_(std::move(label)), rule_(std::move(rule)) {}
  void Enter_state() override {
    State_Base::Enter_state();
    journal().push_back("enter " + label_);
  }
  void Exit_state() override { journal().push_back("exit " + label_); }
  void Update_state() override { Anim_length_latch(rule_); }

 private:
  std::string label_;
  Latch_rule rule_;
};

class Machine : public testing_support::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    skeleton.durations = {{"攻击", 0.8f}, {"待机", 2.0f}};
    fighter = world().create("Fighter")->add_component<Character>();
    fighter->spine = &skeleton;
    fighter->an = &frames_player;
  }
  // Calls the current state's update once per frame, as a fighter does.
  void drive() {
    TestProbe* d = probe("Driver");
    d->on_update = [this](TestProbe&) {
      if (fighter->SM.Cur_state) fighter->SM.Cur_state->Update_state();
    };
  }
  FakeSkeleton skeleton;
  FakeFrames frames_player;
  Character* fighter = nullptr;
  Spine_Anim_Asset asset{"攻击", 1.5f};
};

TEST_F(Machine, ChangesAreDecidedByTypeAndOnlyHurtReEnters) {
  Rec_state idle(fighter, T::idle, &asset, "idle"), idle2(fighter, T::idle, &asset, "idle2");
  Rec_state walk(fighter, T::walk, &asset, "walk");
  Rec_state hurt(fighter, T::Hurt, &asset, "hurt"), hurt2(fighter, T::Hurt, &asset, "hurt2");
  State_Machine& sm = fighter->SM;
  sm.inite_state(&idle);
  sm.Change_State(&idle2);  // same type: nothing
  sm.Change_State(&idle);
  sm.Change_State(&walk);
  sm.Change_State(&hurt);
  sm.Change_State(&hurt);  // Hurt re-enters itself
  sm.Change_State(&hurt2);
  sm.Change_State(&walk);
  sm.Change_State(&walk);  // nothing
  EXPECT_EQ(journal(),
            (Lines{"enter idle", "exit idle", "enter walk", "exit walk", "enter hurt", "exit hurt",
                   "enter hurt", "exit hurt", "enter hurt2", "exit hurt2", "enter walk"}));
  EXPECT_EQ(sm.Cur_state, &walk);
  EXPECT_EQ(fighter->Cur_state, T::walk);
}

TEST_F(Machine, StartingRecordsTheStateAndTheTime) {
  frames(30);
  Rec_state walk(fighter, T::walk, &asset, "walk");
  walk.set_anim_time = true;
  fighter->SM.inite_state(&walk);
  EXPECT_EQ(fighter->SM.Cur_state, &walk);
  EXPECT_EQ(fighter->Cur_state, T::walk);
  EXPECT_EQ(walk.last_enter_time, eng::Time::time());
  EXPECT_NEAR(walk.last_enter_time, 0.5f, 1e-5f);
  EXPECT_FALSE(walk.set_anim_time);
  EXPECT_FLOAT_EQ(walk.start_attack_time, 0.06f);
  EXPECT_EQ(journal(), Lines{"enter walk"}) << "no exit on start";
}

TEST_F(Machine, AStateBuiltFromAnAssetPlaysItOnTheOwnersSkeleton) {
  // What a state takes from its asset and its owner shows in what it plays:
  // the asset's animation, on the owner's skeleton, through the owner's machine.
  Rec_state with(fighter, T::attack, &asset, "with");
  fighter->SM.inite_state(&with);
  with.Set_anim(with.spine_name, false);
  EXPECT_EQ(skeleton.played, Lines{"攻击 once"});
  EXPECT_EQ(fighter->Cur_state, T::attack) << "entering names the owner's state";

  // Without an asset a state has no animation of its own: asking for its
  // name plays nothing, and the one already running goes on.
  Rec_state without(fighter, T::idle, nullptr, "without");
  without.Set_anim(without.spine_name, true);
  EXPECT_EQ(skeleton.playing, "攻击");

  // The knockdown states are built without an asset and still play their
  // bounce animations on the owner's skeleton.
  State_Base knockdown(fighter, T::Tumble);
  knockdown.Set_anim("倒地", true);
  EXPECT_EQ(skeleton.played, (Lines{"攻击 once", "倒地 loop"}));
}

TEST_F(Machine, PlayingAnAnimation) {
  Rec_state attack(fighter, T::attack, &asset, "attack");
  attack.Set_anim("攻击", false);
  EXPECT_EQ(skeleton.played, Lines{"攻击 once"});

  // An empty name logs the state's own name and plays nothing.
  attack.Set_anim("", true);
  EXPECT_EQ(skeleton.played, Lines{"攻击 once"});
  EXPECT_TRUE(eng::Log::contains("攻击"));

  // A state without a skeleton player at hand takes the owner's.
  Rec_state bare(fighter, T::idle, nullptr, "bare");
  bare.Set_anim(bare.spine_name, true);  // no asset: nothing to play, the last one keeps running
  EXPECT_EQ(skeleton.playing, "攻击");
  bare.Set_anim("待机", true);
  EXPECT_TRUE(eng::Log::contains("spine==null"));
  EXPECT_EQ(skeleton.played, (Lines{"攻击 once", "待机 loop"}));

  // An owner without a skeleton plays nothing at all.
  fighter->is_spine = false;
  eng::Log::clear_captured();
  attack.Set_anim("攻击", true);
  EXPECT_EQ(skeleton.played.size(), 2u);
  EXPECT_TRUE(eng::Log::captured().empty());
}

TEST_F(Machine, TheLatchMeasuresThePlayingAnimationOnce) {
  using Rule = State_Base::Latch_rule;
  auto rule = [](bool divide, bool animator_speed, std::optional<std::string> name = {}) {
    Rule r;
    r.divide_by_scale = divide;
    r.animator_speed = animator_speed;
    r.animation = std::move(name);
    return r;
  };
  struct Case {
    const char* what;
    std::string playing;
    Rule rule;
    bool skeletal;
    float expected;
  } cases[] = {
      {"player, scaled skeleton", "攻击", rule(true, false), true, 0.4f},
      {"enemy, undivided", "攻击", rule(false, false), true, 0.8f},
      {"nothing playing keeps the asset length", "", rule(true, false), true, 1.5f},
      {"unknown animation keeps the asset length", "幽灵", rule(false, false), true, 1.5f},
      {"a named animation, whatever plays", "攻击", rule(false, false, "待机"), true, 2.0f},
      {"a named animation, the player's rule", "", rule(true, false, "待机"), true, 1.0f},
      {"an empty name measures nothing, whatever plays", "攻击", rule(false, false, ""), true,
       1.5f},
      {"frame animator", "", rule(true, false), false, 0.7f},
      {"frame animator times its speed", "", rule(true, true), false, 1.4f},
  };
  drive();
  frames_player.rate = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    skeleton.scale = 2;
    skeleton.playing = c.playing;
    fighter->is_spine = c.skeletal;
    Rec_state st(fighter, T::attack, &asset, "st", c.rule);
    fighter->SM.inite_state(&st);
    frames(3);  // 0.05 s of the 0.06 s countdown
    EXPECT_FALSE(st.set_anim_time);
    EXPECT_FLOAT_EQ(st.anim_time, 1.5f);
    frames(1);
    EXPECT_TRUE(st.set_anim_time);
    EXPECT_FLOAT_EQ(st.anim_time, c.expected);
    skeleton.playing = "待机";
    frames(5);
    EXPECT_FLOAT_EQ(st.anim_time, c.expected) << "measured once per entry";
    fighter->SM.Cur_state = nullptr;
  }
}

TEST_F(Machine, AStateThatNeverMeasuresEndsAtItsAssetOverTheCurrentTimeScale) {
  // The player's laser: the asset's 1.5 s, shortened while the skeleton plays faster.
  Rec_state laser(fighter, T::shoot, &asset, "laser");
  skeleton.scale = 1;
  fighter->SM.inite_state(&laser);
  frames(60);  // 1 s
  EXPECT_FALSE(laser.Asset_over());
  skeleton.scale = 2;
  EXPECT_TRUE(laser.Asset_over()) << "1.5 s at twice the speed";
  skeleton.scale = 1;
  frames(31);
  EXPECT_TRUE(laser.Asset_over());
}

TEST_F(Machine, AnAttackWithNoAnimationYetEndsAtItsAssetLength) {
  // The boss's first stomp: its attack state keeps an empty name.
  Spine_Anim_Asset one_second{"攻击", 1.0f};
  Rec_state attack(fighter, T::attack, &one_second, "attack", false);
  skeleton.playing.clear();
  drive();
  fighter->SM.inite_state(&attack);
  frames(54);  // 0.9 s
  EXPECT_FALSE(attack.Anim_over());
  frames(7);
  EXPECT_TRUE(attack.Anim_over());
  frames(120);
  EXPECT_FLOAT_EQ(attack.anim_time, 1.0f);
  EXPECT_TRUE(attack.Anim_over(0.5f));
}

}  // namespace
