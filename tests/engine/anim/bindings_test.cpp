// What the frame animator and the tweens reach in the other modules: the
// colour of every drawing component, the UI's fill and group alpha, a
// sprite's flip-book frame, and methods called by name from clip events.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/animated_property.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/anim/anim_fixture.hpp"

using namespace eng;
using testing_support::log_has;

// Clip events that nobody bound land here by name.
class Bindings_listener : public Behaviour {
  ENG_COMPONENT(Bindings_listener)
 public:
  // One entry per call, in call order and with the argument after a space, so a single vector
  // comparison checks which methods ran, in what order and with what value.
  std::vector<std::string> calls;
  void Effect_done() { calls.push_back("done"); }
  void Took(std::string what) { calls.push_back("took " + what); }
  void Count(int n) { calls.push_back("count " + std::to_string(n)); }
  // std::to_string prints a float with six decimals, so an event value of 1.5 is recorded as
  // "scale 1.500000".
  void Scale(float f) { calls.push_back("scale " + std::to_string(f)); }
};
ENG_REGISTER_COMPONENT(Bindings_listener);
// Clip events find these methods by the registered name, so the names must match the "name" fields
// of the "calls" state. The four cover no argument, a string, an int and a float.
ENG_METHOD(Bindings_listener, Effect_done);
ENG_METHOD(Bindings_listener, Took);
ENG_METHOD(Bindings_listener, Count);
ENG_METHOD(Bindings_listener, Scale);

namespace {

// Each track's "path" is the name of a child that the test creates under the animator's object. In
// "calls" the last two events share time 0.4, one with a method to receive it and one without.
const char* kController = R"({
  "format": "animator/1",
  "states": {
    "tint": {"length": 1, "tracks": [
      {"path": "Target", "property": "color", "keys": [{"time": 0, "value": [1, 1, 1, 1]},
                                                       {"time": 1, "value": [1, 0, 0, 0.5]}]}]},
    "hud": {"length": 1, "tracks": [
      {"path": "Bar", "property": "fill_amount", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1.5}]},
      {"path": "Panel", "property": "group_alpha", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]},
      {"path": "Flash", "property": "frame", "keys": [{"time": 0, "value": 0}, {"time": 0.1, "value": 1},
                                                      {"time": 0.2, "value": 2}]}]},
    "calls": {"length": 0.4, "events": [
      {"time": 0.1, "name": "Took", "string": "card"}, {"time": 0.2, "name": "Count", "int": 3},
      {"time": 0.3, "name": "Scale", "float": 1.5}, {"time": 0.4, "name": "Effect_done"},
      {"time": 0.4, "name": "Nobody_has_this"}]}
  }
})";

class BindingsTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    write_content("animators/bindings.json", kController);
    root = world().create("Root");
    an = root->add_component<Animator>();
    an->controller = "animators/bindings.json";
  }
  // Parents the new object directly to root, so its bare name is the whole path a track needs to
  // reach it.
  GameObject* child(const char* name) { return world().create(name, &root->transform()); }
  GameObject* root = nullptr;
  Animator* an = nullptr;
};

// Each drawing component, made on an object and read back through its own field.
struct ColourTarget {
  const char* type;
  std::function<Component*(GameObject&)> add;
  // Takes the base type and casts back without a check, so it may only be given the component made
  // by the add of the same row.
  std::function<Color(Component&)> read;
};

const ColourTarget kColourTargets[] = {
    {"SpriteRenderer", [](GameObject& g) { return g.add_component<SpriteRenderer>(); },
     [](Component& c) { return static_cast<SpriteRenderer&>(c).color; }},
    {"TextRenderer", [](GameObject& g) { return g.add_component<TextRenderer>(); },
     [](Component& c) { return static_cast<TextRenderer&>(c).color; }},
    {"SkeletonAnimation", [](GameObject& g) { return g.add_component<SkeletonAnimation>(); },
     [](Component& c) { return static_cast<SkeletonAnimation&>(c).color; }},
    {"Image", [](GameObject& g) { return g.add_component<Image>(); },
     [](Component& c) { return static_cast<Image&>(c).color; }},
    {"Text", [](GameObject& g) { return g.add_component<Text>(); },
     [](Component& c) { return static_cast<Text&>(c).color; }},
};

}  // namespace

TEST_F(BindingsTest, ClipsAndTweensDriveTheColourOfEveryDrawingComponent) {
  for (const ColourTarget& t : kColourTargets) {
    GameObject* go = child("Target");
    Component* c = t.add(*go);
    // The tweens take the ColorAnimatable interface rather than a component type. A null result
    // must end the test here, because the pointer is dereferenced below.
    auto* ca = dynamic_cast<ColorAnimatable*>(c);
    ASSERT_NE(ca, nullptr) << t.type;
    // The previous round switched the animator off before its tweens, so each round has to switch
    // it on again.
    an->set_enabled(true);
    an->play("tint");
    // Half way through the one-second clip, green and blue have gone from 1 to 0.5 and alpha from
    // 1 to 0.75.
    an->advance(0.5f);
    EXPECT_EQ(t.read(*c), Color(1, 0.5f, 0.5f, 0.75f))
        << t.type << ": the clip writes the component's colour";
    an->set_enabled(false);  // the clip would write again every frame
    // With a duration of 0, a single frame is enough to reach the end colour.
    tween::color(*ca, Color(0, 0, 1, 1), 0).set_ease(Ease::Linear);
    frames(1);
    EXPECT_EQ(t.read(*c), Color(0, 0, 1, 1)) << t.type << ": a colour tween";
    tween::fade(*ca, 0.25f, 0);
    frames(1);
    EXPECT_EQ(t.read(*c), Color(0, 0, 1, 0.25f)) << t.type << ": a fade keeps the rgb";
    // The old "Target" goes, and a frame passes, before the next round makes another object of the
    // same name for the track to drive.
    world().destroy(go);
    frames(1);
  }
}

TEST_F(BindingsTest, FillGroupAlphaAndFlipBookFrameAreAnimatable) {
  Image* bar = child("Bar")->add_component<Image>();
  AlphaGroup* panel = child("Panel")->add_component<AlphaGroup>();
  SpriteRenderer* flash = child("Flash")->add_component<SpriteRenderer>();
  flash->frames = {"a.png", "b.png", "c.png"};
  an->play("hud");
  // At 0.15 s the fill is 1.5 * 0.15 / 0.5 = 0.45 and the alpha 1 - 0.15 = 0.85. The frame track
  // holds the 1 set at 0.1 until its next key at 0.2.
  an->advance(0.15f);
  EXPECT_NEAR(bar->fill_amount, 0.45f, 1e-5f);
  EXPECT_NEAR(panel->alpha, 0.85f, 1e-5f);
  EXPECT_EQ(flash->frame, 1) << "frames are stepped: no rounding up before the key";
  EXPECT_EQ(flash->shown_texture(), "b.png");
  // Now at 0.6 s, past the last fill key, whose value of 1.5 is what gets clamped.
  an->advance(0.45f);
  EXPECT_EQ(bar->fill_amount, 1.0f) << "a fill beyond 1 is clamped";
  EXPECT_EQ(flash->frame, 2);
  // Set by hand with no further advance, so the clip does not write the frame again before the
  // check.
  flash->frame = 7;
  EXPECT_EQ(flash->shown_texture(), "c.png") << "past the list: the last frame";
  // The frame is still 7 here, yet with an empty list the plain texture is what shows.
  flash->frames.clear();
  flash->texture = "plain.png";
  EXPECT_EQ(flash->shown_texture(), "plain.png");
}

TEST_F(BindingsTest, TypedTweenShortcutsForFillAndGroupAlpha) {
  Image* bar = child("Bar")->add_component<Image>();
  bar->fill_amount = 0;
  AlphaGroup* group = child("Panel")->add_component<AlphaGroup>();
  tween::fill(*bar, 2.0f, 0.5f).set_ease(Ease::Linear);
  tween::fade(*group, 0, 0.5f).set_ease(Ease::Linear);
  // Fifteen frames are a quarter of a second, half of each tween: the fill reaches 2 * 0.5 = 1 and
  // the alpha drops from 1 to 0.5.
  frames(15);
  EXPECT_NEAR(bar->fill_amount, 1.0f, 1e-4f) << "half way to 2 is clamped to 1";
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
  // Keyed by the component: completing it jumps to the end.
  EXPECT_EQ(tween::complete(*group), 1);
  EXPECT_EQ(group->alpha, 0.0f);
  // The bar's tween is only half done at this point, and the 20 frames that follow run beyond its
  // planned end.
  world().destroy(&bar->game_object());
  frames(20);  // the bar's tween dies with it, silently
  EXPECT_FALSE(log_has("missing reference"));
}

TEST_F(BindingsTest, UnboundClipEventsCallMethodsOfTheAnimatorsObjectByName) {
  auto* first = root->add_component<Bindings_listener>();
  auto* second = root->add_component<Bindings_listener>();
  auto* elsewhere = child("Child")->add_component<Bindings_listener>();
  an->play("calls");
  // One step passes all five events, and it would stop short of the first event at 0.1 even if the
  // state started over.
  an->advance(0.45f);
  const std::vector<std::string> want = {"took card", "count 3", "scale 1.500000", "done"};
  EXPECT_EQ(first->calls, want);
  EXPECT_EQ(second->calls, want) << "every component that has the method";
  EXPECT_TRUE(elsewhere->calls.empty()) << "only the animator's own object";
  EXPECT_TRUE(log_has("event \"Nobody_has_this\" has no handler", LogLevel::Warning));
  // A bound handler takes the event instead.
  first->calls.clear();
  int bound = 0;
  // Only this name gets a handler, so the other events must still reach the methods by name.
  an->on_event("Effect_done", [&](const EventKey&) { ++bound; });
  an->play("calls");
  an->advance(0.45f);
  EXPECT_EQ(bound, 1);
  // The missing "done" shows that the handler replaced the call by name and was not just added to
  // it.
  EXPECT_EQ(first->calls, (std::vector<std::string>{"took card", "count 3", "scale 1.500000"}));
}
