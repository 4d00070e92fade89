// Who gets a pointer: the topmost element, bubbling to its widget; blockers;
// one pointer per finger; pointers lost to hidden widgets; scripted clicks;
// dispatch inside the frame, also while the game is frozen.
#include <gtest/gtest.h>

#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;
using ui_test::Place;

namespace {

const Place kFull{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
const Place kBox{{0, 0}, {0, 0}, {0, 0}, {200, 100}, {100, 100}};
const Vec2 kInBox{200, 150};

class PointerTest : public ui_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = canvas();
  }
  GameObject* root = nullptr;
};

TEST_F(PointerTest, TopmostElementWinsAndPassesThePressToItsWidget) {
  int under = 0, over = 0, parent = 0, child = 0;
  button("Under", root, kBox, &under);
  button("Over", root, kBox, &over);  // a later sibling is drawn on top
  tap(kInBox);
  EXPECT_EQ(under, 0);
  EXPECT_EQ(over, 1);

  Button* p = button("Parent", root, {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {600, 100}}, &parent);
  Button* c =
      button("Child", &p->game_object(), {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0}}, &child);
  // An icon with no widget and a label both pass the press up to the parent.
  GameObject* icon =
      element("Icon", &p->game_object(), {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {100, 0}});
  icon->add_component<Image>();
  GameObject* label = element("Label", &p->game_object(), kFull);
  label->add_component<Text>()->text = "Go";
  tap({610, 110});  // on the child button
  tap({710, 110});  // on the icon
  tap({770, 180});  // on the label only
  EXPECT_EQ(child, 1);
  EXPECT_EQ(parent, 2);
  (void)c;
}

TEST_F(PointerTest, BlockersStopPressesFromReachingWidgetsBehindThem) {
  struct Case {
    const char* name;
    bool active, blocks;
    float alpha;
    bool reaches_button;
  };
  const Case cases[] = {
      {"shown blocker", true, true, 1, false},
      {"invisible blocker still blocks", true, true, 0, false},
      {"blocker that lets pointers through", true, false, 1, true},
      {"hidden blocker", false, true, 1, true},
  };
  int clicks = 0;
  button("Button", root, kBox, &clicks);
  GameObject* mask = element("Mask", root, kFull);
  mask->add_component<Image>()->color = {0, 0, 0, 0.5f};
  auto* group = mask->add_component<AlphaGroup>();
  for (const Case& c : cases) {
    clicks = 0;
    mask->set_active(c.active);
    group->blocks_pointers = c.blocks;
    group->alpha = c.alpha;
    tap(kInBox);
    EXPECT_EQ(clicks, c.reaches_button ? 1 : 0) << c.name;
  }
}

TEST_F(PointerTest, LaterCanvasTakesPointersFirst) {
  int low = 0, high = 0;
  GameObject* hud = canvas("Hud", 10);
  button("High", hud, kBox, &high);
  button("Low", root, kBox, &low);  // made later, but on a canvas drawn earlier
  tap(kInBox);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(low, 0);
}

class MultiTouchTest : public PointerTest {
 protected:
  void SetUp() override {
    PointerTest::SetUp();
    // Ring of radius 100 centred at (300, 300); knob inside; attack button at the right.
    GameObject* ring =
        element("Joystick", root, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 300}});
    ring->add_component<Image>();
    GameObject* knob =
        element("Knob", ring, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80}, {}});
    knob->add_component<Image>();
    stick = ring->add_component<Joystick>();
    stick->handle = knob->get_component<RectTransform>();
    attack = button("Attack", root, {{1, 0}, {1, 0}, {1, 0}, {200, 200}, {-100, 100}}, &clicks);
  }
  Joystick* stick = nullptr;
  Button* attack = nullptr;
  int clicks = 0;
  const Vec2 kCentre{300, 300};
  const Vec2 kAttack{1720, 200};
};

TEST_F(MultiTouchTest, JoystickAndButtonWorkAtTheSameTime) {
  down(0, kCentre);
  move(0, {400, 300});  // full right
  ui->dispatch();
  EXPECT_FLOAT_EQ(stick->horizontal(), 1);
  down(1, kAttack);
  move(0, {300, 350});  // half up, while the other finger holds the button
  ui->dispatch();
  EXPECT_FLOAT_EQ(stick->horizontal(), 0);
  EXPECT_FLOAT_EQ(stick->vertical(), 0.5f);
  EXPECT_TRUE(attack->pressed());
  up(1, kAttack);
  ui->dispatch();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(stick->held());
  // The stick keeps its finger even over the button; the button is not pressed by it.
  move(0, kAttack);
  ui->dispatch();
  EXPECT_NEAR(stick->direction().length(), 1, 1e-5);  // far out: limited to full deflection
  EXPECT_GT(stick->horizontal(), 0.99f);
  EXPECT_FALSE(attack->pressed());
  up(0, kAttack);
  ui->dispatch();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(stick->direction(), Vec2(0, 0));
}

TEST_F(MultiTouchTest, HidingAWidgetWhileHeldCancelsItsPointer) {
  down(0, kCentre);
  move(0, {400, 300});
  down(1, kAttack);
  ui->dispatch();
  stick->game_object().set_active(false);
  attack->game_object().set_active(false);
  ui->dispatch();
  EXPECT_EQ(stick->direction(), Vec2(0, 0));
  EXPECT_FALSE(attack->held());
  // Shown again before the fingers lift: the releases do nothing.
  stick->game_object().set_active(true);
  attack->game_object().set_active(true);
  move(0, {400, 300});
  up(1, kAttack);
  ui->dispatch();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(stick->direction(), Vec2(0, 0));
}

TEST_F(PointerTest, PointerEventsSeeDownDragUpAndWheel) {
  GameObject* paper = element("Paper", root, kBox);
  paper->add_component<Image>();
  auto* ev = paper->add_component<PointerEvents>();
  std::vector<std::string> log;
  auto note = [&](const char* what) {
    return Delegate<>::keyed(&log, what, [&log, what] { log.push_back(what); });
  };
  ev->on_pointer_down_calls.add_listener(note("down"));
  ev->on_drag_calls.add_listener(note("drag"));
  ev->on_pointer_up_calls.add_listener(note("up"));
  ev->on_scroll_calls.add_listener(Delegate<float>::keyed(
      &log, "scroll", [&](float y) { log.push_back("scroll " + std::to_string(int(y))); }));
  down(UiPointerEvent::kMouse, kInBox);
  move(UiPointerEvent::kMouse, {900, 900});  // dragged off: still its pointer
  up(UiPointerEvent::kMouse, {900, 900});
  ui->push({UiPointerEvent::kMouse, PointerPhase::Wheel, ui->to_window(kInBox), {0, 3}});
  ui->push({UiPointerEvent::kMouse,
            PointerPhase::Wheel,
            ui->to_window({900, 900}),
            {0, 5}});  // not over it
  ui->dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "drag", "up", "scroll 3"}));
  // A press cut short by hiding the element still ends with "up".
  log.clear();
  down(0, kInBox);
  ui->dispatch();
  paper->set_active(false);
  ui->dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerTest, ScriptedClickGoesThroughTheHitTest) {
  int clicks = 0;
  GameObject* hud = element("Hud", root, kFull);
  button("Attack", hud, kBox, &clicks);
  EXPECT_TRUE(ui->click("Canvas/Hud/Attack"));
  ui->dispatch();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(ui->click("Canvas/Hud/Nothing"));
  EXPECT_TRUE(Log::contains("ui click Canvas/Hud/Nothing: no such element on a shown canvas"));
  GameObject* mask = element("Mask", root, kFull);
  mask->add_component<Image>();
  EXPECT_TRUE(ui->click("Canvas/Hud/Attack"));
  EXPECT_TRUE(Log::contains("ui click Canvas/Hud/Attack: lands on Canvas/Mask (no widget)"));
  ui->dispatch();
  EXPECT_EQ(clicks, 1);
}

// The input reader clears its flags first in every update; a flag a button
// sets must survive until the player (order 0) has read it.
struct Ui_test_reader : public Behaviour {
  ENG_COMPONENT(Ui_test_reader)
 public:
  bool Attack = false;
  int execution_order() const override { return -1000; }
  void update() override { Attack = false; }
  void attack_bttn_action() { Attack = true; }
};
struct Ui_test_player : public Behaviour {
  ENG_COMPONENT(Ui_test_player)
 public:
  Ref<Ui_test_reader> input;
  std::vector<bool> seen;
  void update() override { seen.push_back(input->Attack); }
};
ENG_REGISTER_COMPONENT(Ui_test_reader);
ENG_REGISTER_COMPONENT(Ui_test_player);
ENG_METHOD(Ui_test_reader, attack_bttn_action);

TEST_F(PointerTest, ButtonCallbacksRunAfterTheInputReaderEvenWhileFrozen) {
  auto* reader = world().create("Input")->add_component<Ui_test_reader>();
  auto* player = world().create("Player")->add_component<Ui_test_player>();
  player->input = reader;
  Button* b = button("Attack", root, kBox, nullptr);
  b->on_click.add(reader->game_object(), "attack_bttn_action");
  Time::set_time_scale(0);
  frames(1);
  ASSERT_TRUE(ui->click("Canvas/Attack"));
  frames(2);
  EXPECT_EQ(player->seen, (std::vector<bool>{false, true, false}));
  EXPECT_FLOAT_EQ(Time::delta_time(), 0);
}

}  // namespace
