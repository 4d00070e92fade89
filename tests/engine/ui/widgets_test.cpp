// Buttons click only on release over the same button; toggles and sliders
// notify only on real changes, also when set from code.
#include <gtest/gtest.h>

#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using ui_test::Place;

namespace {

// Each test starts with an empty canvas and adds its own widgets under root, so no listener or
// held pointer carries over between tests.
class WidgetsTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = canvas();
  }
  GameObject* root = nullptr;
};

// A and B side by side: A over x 100..300, B over x 400..600, both y 100..200.
const Place kA{{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}};
const Place kB{{0, 0}, {0, 0}, {0, 0}, {200, 100}, {400, 100}};
// kOutside hits neither button: x 350 falls in the gap between 300 and 400, and y 500 is far above
// both.
const Vec2 kInA{200, 150}, kInB{500, 150}, kOutside{350, 500};

TEST_F(WidgetsTest, ButtonClicksOnlyOnReleaseOverTheSameButton) {
  struct Step {
    PointerPhase phase;
    Vec2 at;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int clicks_a, clicks_b;
  };
  using P = PointerPhase;
  // The last case releases over a different button than the one pressed, so it must leave both
  // counters at zero, not just A's.
  const Case cases[] = {
      {"press and release on A", {{P::Down, kInA}, {P::Up, kInA}}, 1, 0},
      {"press on A, release outside",
       {{P::Down, kInA}, {P::Move, kOutside}, {P::Up, kOutside}},
       0,
       0},
      {"press on A, out and back, release on A",
       {{P::Down, kInA}, {P::Move, kOutside}, {P::Move, kInA}, {P::Up, kInA}},
       1,
       0},
      {"press outside, slide onto A, release there",
       {{P::Down, kOutside}, {P::Move, kInA}, {P::Up, kInA}},
       0,
       0},
      {"press on A, release on B", {{P::Down, kInA}, {P::Move, kInB}, {P::Up, kInB}}, 0, 0},
  };
  int clicks_a = 0, clicks_b = 0;
  button("A", root, kA, &clicks_a);
  button("B", root, kB, &clicks_b);
  for (const Case& c : cases) {
    // The two buttons serve all cases, so the counters start over here. Every case ends with Up,
    // which leaves pointer 0 free for the next Down.
    clicks_a = clicks_b = 0;
    for (const Step& s : c.steps) {
      pointer(0, s.phase, s.at);
      ui->dispatch();  // one event per frame, as fingers arrive
      if (s.phase != P::Up) {
        EXPECT_EQ(clicks_a + clicks_b, 0) << c.name << ": clicked before release";
      }
    }
    EXPECT_EQ(clicks_a, c.clicks_a) << c.name;
    EXPECT_EQ(clicks_b, c.clicks_b) << c.name;
  }
}

TEST_F(WidgetsTest, ButtonThatCannotActTakesThePressButDoesNotClick) {
  int clicks = 0;
  Button* b = button("A", root, kA, &clicks);
  b->interactable = false;
  tap(kInA);
  EXPECT_EQ(clicks, 0);
  b->interactable = true;
  // The button's own flag is on again by now, so only the group on the parent canvas can stop this
  // tap.
  root->add_component<AlphaGroup>()->interactable = false;
  tap(kInA);
  EXPECT_EQ(clicks, 0);
  // Turned off while held: the release does not click either.
  root->get_component<AlphaGroup>()->interactable = true;
  down(0, kInA);
  // The press is dispatched while the button is still interactable. Queued together with the
  // release, it would meet the flag already off and the test would no longer cover a change during
  // the hold.
  ui->dispatch();
  b->interactable = false;
  up(0, kInA);
  ui->dispatch();
  EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetsTest, PressFeedbackTintsWhileHeldOverAndScalesAboutThePivot) {
  Button* b = button("A", root, kA, nullptr);
  Image* img = b->game_object().get_component<Image>();
  // Sends one event and returns the tint after a fresh layout. Without that layout the image would
  // still carry the tint of the step before.
  auto tint_after = [&](PointerPhase phase, Vec2 at) {
    pointer(0, phase, at);
    ui->dispatch();
    rect(&b->game_object());  // lays out, which applies the feedback
    return img->state_tint;
  };
  EXPECT_EQ(tint_after(PointerPhase::Down, kInA), b->pressed_color);
  EXPECT_EQ(tint_after(PointerPhase::Move, kOutside), b->normal_color);  // held, not over
  EXPECT_EQ(tint_after(PointerPhase::Move, kInA), b->pressed_color);
  EXPECT_EQ(tint_after(PointerPhase::Up, kInA), b->normal_color);
  b->interactable = false;
  // No pointer event is needed here: the layout alone picks up the changed flag.
  rect(&b->game_object());
  EXPECT_EQ(img->state_tint, b->disabled_color);

  b->interactable = true;
  b->transition = Transition::Scale;
  b->game_object().get_component<RectTransform>()->pivot = {0.5f, 0.5f};
  // Measured after the pivot change, because moving the pivot shifts the rect around its anchored
  // position.
  Rect normal = rect(&b->game_object());
  // Half of A's 200 x 100, so the press lands on the centre, which is also the pivot and stays
  // inside the shrunken button.
  down(0, {normal.x + 100, normal.y + 50});
  ui->dispatch();
  Rect pressed = rect(&b->game_object());
  EXPECT_NEAR(pressed.w, normal.w * b->pressed_scale, 1e-3);
  EXPECT_NEAR(pressed.h, normal.h * b->pressed_scale, 1e-3);
  EXPECT_NEAR(pressed.x + pressed.w / 2, normal.x + normal.w / 2, 1e-3);  // about the pivot
  EXPECT_NEAR(pressed.y + pressed.h / 2, normal.y + normal.h / 2, 1e-3);
  EXPECT_EQ(b->transform().local_scale(), Vec3(1, 1, 1));  // feedback never touches the transform
}

TEST_F(WidgetsTest, ToggleNotifiesOnlyWhenItsStateChanges) {
  GameObject* go = element("Toggle", root, kA);
  go->add_component<Image>();
  // The default Place makes the mark 100 x 100 in the toggle's lower-left corner, x 100..200, so
  // the last tap at x 160 lands on it.
  GameObject* mark = element("Check", go, {});
  Image* check = mark->add_component<Image>();
  // Lets presses on the mark fall through to the toggle's own image.
  check->raycast_target = false;
  auto* t = go->add_component<Toggle>();
  t->graphic = check;
  // Comes after the graphic is assigned, so that the silent set also hides the check mark.
  t->set_is_on_without_notify(false);
  std::vector<std::string> log;
  t->on.add_listener(Delegate<>::keyed(&log, "on", [&] { log.push_back("on"); }));
  t->off.add_listener(Delegate<>::keyed(&log, "off", [&] { log.push_back("off"); }));
  // All three listeners write to one log, which makes their order testable: the value event comes
  // before on or off.
  t->on_value_changed.add_listener(Delegate<bool>::keyed(
      &log, "v", [&](bool v) { log.push_back(v ? "value true" : "value false"); }));
  EXPECT_FALSE(check->enabled());

  tap(kInA);
  EXPECT_EQ(log, (std::vector<std::string>{"value true", "on"}));
  EXPECT_TRUE(t->is_on());
  EXPECT_TRUE(check->enabled());
  tap(kInA);
  EXPECT_EQ(log.back(), "off");
  EXPECT_FALSE(check->enabled());

  log.clear();
  t->set_is_on(false);  // already off
  EXPECT_TRUE(log.empty());
  t->set_is_on(true);  // from code: notifies like a click
  EXPECT_EQ(log, (std::vector<std::string>{"value true", "on"}));
  log.clear();
  // Goes from on to off silently, yet the check mark must follow. It also leaves the toggle off,
  // so the next tap reports on.
  t->set_is_on_without_notify(false);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(check->enabled());
  // Pressing the check mark area (no pointer taken by it) still toggles.
  tap({kInA.x - 40, kInA.y});
  EXPECT_EQ(log, (std::vector<std::string>{"value true", "on"}));
}

class SliderTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    // Track over x 100..500.
    GameObject* go = element("Slider", root, {{0, 0}, {0, 0}, {0, 0}, {400, 40}, {100, 100}});
    go->add_component<Image>();
    GameObject* fill_go = element("Fill", go, {});
    // The fill must not take pointers, or it would cover part of the track's image.
    fill_go->add_component<Image>()->raycast_target = false;
    fill = fill_go->get_component<RectTransform>();
    // With no size of its own the fill's extent comes from its anchors alone, so anchor_max.x is
    // the filled fraction.
    fill->size = {0, 0};
    slider = go->add_component<Slider>();
    slider->fill = fill;
    slider->on_value_changed.add_listener(
        Delegate<float>::keyed(&values, "v", [this](float v) { values.push_back(v); }));
  }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  // Notified values in order. Tests clear it between steps to see what one call reported.
  std::vector<float> values;
};

TEST_F(SliderTest, SetFromCodeNotifiesOnlyOnARealChangeAfterClamping) {
  struct Step {
    float set;
    std::vector<float> notified;
  };
  // Each step starts from the value the one before left. 1.5 clamps to 1 and notifies; 2 clamps to
  // 1 again and stays silent, as do -0.1 and 0 after -1.
  const Step steps[] = {
      {0.5f, {0.5f}}, {0.5f, {}},  {1.5f, {1}}, {2, {}},
      {-1, {0}},      {-0.1f, {}}, {0, {}},     {0.25f, {0.25f}},
  };
  for (const Step& s : steps) {
    values.clear();
    slider->set_value(s.set);
    EXPECT_EQ(values, s.notified) << "set_value(" << s.set << ")";
    EXPECT_GE(slider->value(), 0);
    EXPECT_LE(slider->value(), 1);
  }
  values.clear();
  slider->set_value_without_notify(0.75f);
  EXPECT_TRUE(values.empty());
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(fill->anchor_max.x, 0.75f);  // the fill follows the value
}

TEST_F(SliderTest, DraggingSetsTheValueAlongTheTrackAndNotifiesOnChangesOnly) {
  // The track runs from x 100 to 500, so x 200 gives (200 - 100) / 400 = 0.25.
  down(0, {200, 120});
  ui->dispatch();
  EXPECT_EQ(values, (std::vector<float>{0.25f}));
  move(0, {200, 130});  // same x: same value
  move(0, {600, 130});  // past the end: 1
  move(0, {700, 130});  // still 1
  move(0, {300, 700});  // far off the track it still follows x: the slider owns the pointer
  up(0, {300, 700});
  // One dispatch works through all queued events in order: the 1 is reported although the pointer
  // ends at x 300, which is 0.5. The release at that same x adds nothing.
  ui->dispatch();
  EXPECT_EQ(values, (std::vector<float>{0.25f, 1, 0.5f}));
  values.clear();
  slider->interactable = false;
  // x 400 would mean 0.75, not the current 0.5, so the silence comes from the flag and not from an
  // unchanged value.
  tap({400, 120});
  EXPECT_TRUE(values.empty());
}

}  // namespace
