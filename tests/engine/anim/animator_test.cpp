// The frame animator: states, keyed properties, events, update modes.
#include <gtest/gtest.h>

#include "engine/anim/animated_property.hpp"
#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/anim/anim_fixture.hpp"

using namespace eng;

namespace {

// Stands in for a sprite: something with a colour the clips can drive.
class TestTint final : public Component, public ColorAnimatable {
  ENG_COMPONENT(TestTint)
 public:
  Color c;
  Color animated_color() const override { return c; }
  void set_animated_color(const Color& v) override { c = v; }
};

// The states differ in what sets their length. "pop" names 0.3 s but plays at speed 2, so it lasts
// 0.15 s; "fade" and "slow" name none and take it from their last key or event, 0.3 s and 0.7 s.
// "ghost" keys an object that the fixture does not create.
const char* kController = R"({
  "format": "animator/1",
  "default_state": "idle",
  "states": {
    "idle": {"loop": true, "length": 1,
             "tracks": [{"property": "position.y", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1},
                                                             {"time": 1, "value": 0}]}],
             "events": [{"time": 0.5, "name": "tick"}]},
    "pop": {"length": 0.3, "speed": 2, "tracks": [
              {"path": "Child", "property": "scale", "keys": [{"time": 0, "value": [0, 0, 1]},
                                                             {"time": 0.3, "value": [2, 2, 1]}]},
              {"path": "Child", "property": "active", "keys": [{"time": 0, "value": false},
                                                               {"time": 0.2, "value": true}]},
              {"path": "Child/Tint", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.3, "value": 0}]}],
            "events": [{"time": 0.3, "name": "done", "string": "bye", "float": 2.5, "int": 3}]},
    "fade": {"tracks": [{"path": "Child/Tint", "property": "color",
                         "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 0.3, "value": [1, 0, 0, 0.5]}]}],
             "events": [{"time": 0.3, "name": "done"}]},
    "slow": {"events": [{"time": 0.7, "name": "done"}]},
    "spin": {"length": 1, "tracks": [{"property": "rotation.z",
                                      "keys": [{"time": 0, "value": 0, "curve": "stepped"}, {"time": 0.5, "value": 90}]}]},
    "ghost": {"length": 1, "tracks": [{"path": "Nobody", "property": "position.x", "keys": [{"time": 0, "value": 5}]}]}
  }
})";

class AnimatorTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    // The file has to exist before the animator first needs its controller.
    write_content("animators/test.json", kController);
    // The names form the paths used in the controller: tracks address "Child" and "Child/Tint"
    // relative to the animator's own object, and a track without a path drives "Panel" itself.
    root = world().create("Panel");
    child = world().create("Child", &root->transform());
    tint = world().create("Tint", &child->transform())->add_component<TestTint>();
    an = root->add_component<Animator>();
    an->controller = "animators/test.json";
  }
  GameObject* root = nullptr;
  GameObject* child = nullptr;
  TestTint* tint = nullptr;
  Animator* an = nullptr;
  std::vector<EventKey> fired;
};

}  // namespace

TEST_F(AnimatorTest, StatesPlayAtOnceWithTheirLengthAndSpeed) {
  EXPECT_EQ(an->current_state(), "idle");  // the default state, as soon as it loads
  EXPECT_FLOAT_EQ(an->current_state_length(), 1.0f);
  an->play("pop");
  EXPECT_EQ(an->current_state(), "pop");  // no need to wait for an update
  EXPECT_FLOAT_EQ(an->current_state_length(), 0.15f);  // 0.3 s of clip at speed 2
  EXPECT_FLOAT_EQ(an->speed(), 1.0f);
  an->cross_fade("fade", 0.25f);  // the same as play
  EXPECT_EQ(an->current_state(), "fade");
  EXPECT_FLOAT_EQ(an->current_state_length(), 0.3f);  // length from the last key or event
  // An unknown name is logged and leaves the current state playing.
  an->play("nothing");
  EXPECT_EQ(an->current_state(), "fade");
  EXPECT_TRUE(Log::contains("Animator on \"Panel\": no state \"nothing\" in animators/test.json"));
}

TEST_F(AnimatorTest, KeyedPropertiesOnTheObjectAndItsChildren) {
  // No play call is needed: the default state runs, and 0.25 s is halfway between its keys 0 and
  // 1.
  an->advance(0.25f);
  EXPECT_NEAR(root->transform().local_position().y, 0.5f, 1e-6f);
  an->play("pop");
  an->advance(0.05f);  // clip time 0.1 at speed 2
  // A third of the way through the 0.3 s clip, x has gone a third of the way from 0 to 2, and the
  // alpha below has fallen from 1 to 2/3.
  EXPECT_NEAR(child->transform().local_scale().x, 2.0f / 3.0f, 1e-5f);
  EXPECT_FALSE(child->active_self());
  EXPECT_NEAR(tint->c.a, 2.0f / 3.0f, 1e-5f);
  an->advance(0.05f);  // 0.2: the stepped flag switches exactly at its key
  EXPECT_TRUE(child->active_self());
  an->play("spin");
  // The first key is stepped, so the angle holds at 0 until the key at 0.5 and then jumps to 90
  // without passing through the values between.
  an->advance(0.49f);
  EXPECT_NEAR(root->transform().local_euler_angles().z, 0.0f, 1e-4f);
  an->advance(0.01f);
  EXPECT_NEAR(root->transform().local_euler_angles().z, 90.0f, 1e-3f);
  an->play("fade");
  // Halfway through the clip: green from 1 to 0 gives 0.5, alpha from 1 to 0.5 gives 0.75.
  an->advance(0.15f);
  EXPECT_NEAR(tint->c.g, 0.5f, 1e-5f);
  EXPECT_NEAR(tint->c.a, 0.75f, 1e-5f);
}

TEST_F(AnimatorTest, OneShotHoldsItsLastFrameWithoutFightingCode) {
  an->play("pop");
  // Two seconds of clip time at speed 2, far beyond the end at 0.3, so the last keys must be the
  // ones applied.
  an->advance(1.0f);
  EXPECT_EQ(child->transform().local_scale(), Vec3(2, 2, 1));
  child->transform().set_local_scale({5, 5, 1});  // code takes over after the clip
  an->advance(0.1f);
  // Goes through the ordinary frame loop as well as advance: if the finished clip still wrote its
  // last key, the scale would return to 2.
  frames(3);
  EXPECT_EQ(child->transform().local_scale(), Vec3(5, 5, 1));
  // The time is not clamped at the end of a one-shot: 1.15 s at speed 2 over 0.3 s of clip is
  // about 7.67.
  EXPECT_FLOAT_EQ(an->normalized_time(), static_cast<float>((1.1 + 3 * kFrame) * 2 / 0.3));
}

TEST_F(AnimatorTest, EndOfClipEventFiresExactlyOnce) {
  // An event on the very end of a clip is easy to lose or repeat, so the cases reach it exactly,
  // by overshooting, by rounding just below it, and by mixing manual steps with frames.
  struct Case {
    const char* what;
    const char* state;
    std::vector<float> steps;  // manual advances
    int frames;                // then frame-loop updates
  } cases[] = {
      {"one step lands on the end", "pop", {0.15f}, 0},
      {"one step overshoots far", "pop", {2.0f}, 0},
      {"two 0.35f steps add up a hair short of 0.7", "slow", {0.35f, 0.35f}, 0},
      {"frames carry it past the end", "pop", {}, 30},
      {"manual then frames", "fade", {0.2f, 0.2f}, 10},
  };
  // Registered once for all the cases, so the handler must also survive the changes of state.
  an->on_event("done", [this](const EventKey& e) { fired.push_back(e); });
  for (auto& c : cases) {
    fired.clear();
    an->play(c.state);
    for (float s : c.steps) an->advance(s);
    // The case with no manual steps has not reached its event yet, so only the others are checked
    // at this point.
    if (!c.steps.empty()) {
      EXPECT_EQ(fired.size(), 1u) << c.what << " (after the manual steps)";
    }
    frames(c.frames);
    // Far past the end by now: a second firing would show up here.
    an->advance(1.0f);
    EXPECT_EQ(fired.size(), 1u) << c.what;
    an->play("idle");
  }
}

TEST_F(AnimatorTest, EventArgumentsAndLoopedEvents) {
  std::vector<EventKey> got;
  an->on_event("done", [&](const EventKey& e) { got.push_back(e); });
  an->on_event("tick", [&](const EventKey& e) { got.push_back(e); });
  an->advance(2.6f);  // idle loops: ticks at 0.5, 1.5, 2.5
  // An ASSERT, because the checks further down read the last element and count on from these
  // three.
  ASSERT_EQ(got.size(), 3u);
  an->play("pop");
  // 0.4 s of clip time, past the end at 0.3, so "done" follows the three ticks as the fourth
  // event.
  an->advance(0.2f);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got.back().name, "done");
  EXPECT_EQ(got.back().string_value, "bye");
  EXPECT_FLOAT_EQ(got.back().float_value, 2.5f);
  EXPECT_EQ(got.back().int_value, 3);
}

TEST_F(AnimatorTest, AnEventCanPlayTheNextState) {
  an->on_event("done", [this](const EventKey&) { an->play("spin"); });
  an->play("pop");
  an->advance(0.2f);
  EXPECT_EQ(an->current_state(), "spin");
  // The step of 0.2 s overshot the clip by 0.05 s; that remainder is not passed on, and the new
  // state begins at 0.
  EXPECT_DOUBLE_EQ(an->state_time(), 0.0);
}

TEST_F(AnimatorTest, UpdateModesPickTheClock) {
  struct Case {
    AnimatorUpdateMode mode;
    double running, frozen;  // clip time after 6 frames at time scale 1, then 6 more at 0
  } cases[] = {
      {AnimatorUpdateMode::Scaled, 6 * kFrame, 6 * kFrame},
      {AnimatorUpdateMode::Unscaled, 6 * kFrame, 12 * kFrame},
      {AnimatorUpdateMode::Manual, 0, 0},
  };
  for (auto& c : cases) {
    an->update_mode = c.mode;
    // Playing the state again sets its time back to 0, which the expected times of each case count
    // from.
    an->play("idle");
    Time::set_time_scale(1);
    frames(6);
    EXPECT_NEAR(an->state_time(), c.running, 1e-6) << static_cast<int>(c.mode);
    Time::set_time_scale(0);
    frames(6);
    EXPECT_NEAR(an->state_time(), c.frozen, 1e-6) << static_cast<int>(c.mode);
    an->advance(0.5f);  // a manual advance works in every mode
    EXPECT_NEAR(an->state_time(), c.frozen + 0.5, 1e-6) << static_cast<int>(c.mode);
  }
  // The time scale is global and the last case left it at 0.
  Time::set_time_scale(1);
}

TEST_F(AnimatorTest, MissingTargetsWarnOnceAndOtherModulesAddProperties) {
  an->play("ghost");
  an->advance(0.1f);
  // The second play meets the same missing object and must stay silent.
  an->play("ghost");
  an->advance(0.1f);
  int warnings = 0;
  // Each comparison adds 1 or 0, which counts the messages that name the missing object.
  for (auto& e : Log::captured()) warnings += e.message.find("keys \"Nobody\"") != std::string::npos;
  EXPECT_EQ(warnings, 1);

  float fill = 0;
  // The setter captures a local by reference, so the property may be driven only while this test
  // is running.
  AnimatedProperties::add("test.fill", {1, false, [&fill](GameObject& go, const float* v) {
                                          // Returning false tells the caller that this object does
                                          // not have the property.
                                          if (go.name() != "Child") return false;
                                          fill = v[0];
                                          return true;
                                        }});
  write_content("animators/fill.json", R"({"states": {"bar": {"tracks": [
      {"path": "Child", "property": "test.fill", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]}}})");
  // A second animator on the same object, with a controller and a state of its own. The keys run
  // from 0 to 1 over one second, so 0.25 s gives 0.25.
  auto* other = root->add_component<Animator>();
  other->controller = "animators/fill.json";
  other->play("bar");
  other->advance(0.25f);
  EXPECT_FLOAT_EQ(fill, 0.25f);
}

TEST_F(AnimatorTest, BadControllersNameTheProblem) {
  // Two of the numbers sit just outside their type: 4294967301 is 2^32 + 5 and would turn into 5
  // if cut to 32 bits, and 1e39 is beyond the largest float, about 3.4e38.
  struct Case {
    const char* text;
    const char* expect;
  } cases[] = {
      {R"({"states": {"a": {"tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]}}})",
       "c.json: states.a.tracks[0].property: no animated property named \"wobble\""},
      {R"({"states": {"a": {"tracks": [{"property": "scale", "keys": [{"time": 0, "value": 1}]}]}}})",
       "c.json: states.a.tracks[0].keys[0].value: expected 3 number(s)"},
      {R"({"default_state": "b", "states": {"a": {}}})", "c.json: default_state: no state named \"b\""},
      {R"({"states": {"a": {"loops": true}}})", "c.json: states.a: loops: unknown field"},
      {R"({"states": {"a": {"events": [{"time": 0, "name": "e", "int": 4294967301}]}}})",
       "c.json: states.a.events[0]: int: integer out of range: 4294967301"},
      {R"({"states": {"a": {"speed": "fast"}}})", "c.json: states.a: speed: expected a number, got a string"},
      {R"({"states": {"a": {"length": 1e39}}})", "c.json: states.a: length: number out of range"},
  };
  for (auto& c : cases) {
    try {
      // The text is parsed directly and no file is written; "c.json" serves only as the name the
      // errors must carry.
      AnimatorController::parse(c.text, "c.json");
      // Records a failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "c.json");
      // Searches for the expected text instead of comparing the whole message, so more may stand
      // around it.
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
}
