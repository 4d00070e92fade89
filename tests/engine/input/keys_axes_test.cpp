// Key edges across frames, the raw axes, actions and the frame hooks of the input system.
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/engine.hpp"
#include "tests/engine/input/input_fixture.hpp"

using eng::Axis;
using eng::Input;
using eng::InputEvent;
using eng::Key;

namespace {

struct Seen {
  bool held, pressed, released;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Seen& s) {
  return o << "{held " << s.held << ", pressed " << s.pressed << ", released " << s.released << "}";
}
Seen seen(Key k) { return {Input::get_key(k), Input::get_key_down(k), Input::get_key_up(k)}; }

}  // namespace

TEST_F(InputTest, KeyEdgesAcrossFrames) {
  InputEvent down = InputEvent::key_down(Key::J), up = InputEvent::key_up(Key::J);
  struct Case {
    const char* what;
    std::vector<std::vector<InputEvent>> frames;  // events of each frame
    std::vector<Seen> after;                      // what J reads after each frame
  } cases[] = {
      {"held over frames reports pressed once",
       {{down}, {}, {}, {up}, {}},
       {{1, 1, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}}},
      {"press and release in one frame sets both edges", {{down, up}, {}}, {{0, 1, 1}, {0, 0, 0}}},
      {"a second down while held (auto-repeat) is no new press",
       {{down}, {down}, {down, down}},
       {{1, 1, 0}, {1, 0, 0}, {1, 0, 0}}},
      {"an up with no down is nothing", {{up}}, {{0, 0, 0}}},
      {"release and press again inside one frame", {{down}, {up, down}}, {{1, 1, 0}, {1, 1, 1}}},
      {"focus loss releases held keys",
       {{down}, {InputEvent::focus_lost()}, {}},
       {{1, 1, 0}, {0, 0, 1}, {0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    frame_with({InputEvent::focus_lost()});  // every key up between cases
    frames(1);
    for (size_t f = 0; f < c.frames.size(); ++f) {
      for (const auto& e : c.frames[f]) Input::inject(e);
      frames(1);
      EXPECT_EQ(seen(Key::J), c.after[f]) << "after frame " << f;
    }
  }
  EXPECT_FALSE(Input::get_key(Key::K));  // other keys untouched throughout
}

TEST_F(InputTest, RawAxesFromKeys) {
  struct Case {
    std::vector<Key> held;
    float horizontal, vertical;
  } cases[] = {
      {{}, 0, 0},
      {{Key::D}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::A, Key::D}, 0, 0},  // opposite keys cancel
      {{Key::Left, Key::D}, 0, 0},
      {{Key::Right}, 1, 0},
      {{Key::Right, Key::D}, 1, 0},
      {{Key::W}, 0, 1},
      {{Key::Down}, 0, -1},
      {{Key::W, Key::S}, 0, 0},
      {{Key::D, Key::W}, 1, 1},
      {{Key::J, Key::Space}, 0, 0},  // other keys move nothing
  };
  for (const auto& c : cases) {
    frame_with({InputEvent::focus_lost()});
    for (Key k : c.held) Input::inject(InputEvent::key_down(k));
    frames(1);
    std::string keys;
    for (Key k : c.held) keys += std::string(eng::key_name(k)) + " ";
    EXPECT_EQ(Input::get_axis_raw("Horizontal"), c.horizontal) << keys;
    EXPECT_EQ(Input::get_axis_raw("Vertical"), c.vertical) << keys;
    EXPECT_EQ(Input::get_axis_raw(Axis::Horizontal), c.horizontal) << keys;
  }
  // Held keys keep the axis over later frames; an unknown axis name reads 0 and warns once.
  frame_with({InputEvent::key_down(Key::A)});
  frames(3);
  EXPECT_EQ(Input::get_axis_raw("Horizontal"), -1);
  EXPECT_EQ(Input::get_axis_raw("Sideways"), 0);
  EXPECT_EQ(Input::get_axis_raw("Sideways"), 0);
  EXPECT_EQ(warnings_containing("Sideways"), 1u);
}

TEST_F(InputTest, ActionsCombineKeysAndPadButtons) {
  frame_with({InputEvent::key_down(Key::J)});
  EXPECT_TRUE(Input::get_action_pressed("attack"));
  EXPECT_TRUE(Input::get_action("attack"));
  frame_with({InputEvent::pad_button_down(0, eng::PadButton::X)});
  EXPECT_TRUE(Input::get_action_pressed("attack"));  // a second binding went down
  frame_with({InputEvent::key_up(Key::J)});
  EXPECT_TRUE(Input::get_action("attack"));           // the pad still holds it
  EXPECT_TRUE(Input::get_action_released("attack"));  // a binding went up this frame
  frame_with({InputEvent::key_up(Key::L)});
  EXPECT_FALSE(Input::get_action_released("skill_2"));  // L was never down
  frame_with({InputEvent::key_down(Key::L), InputEvent::key_up(Key::L)});
  EXPECT_TRUE(Input::get_action_released("skill_2"));
  EXPECT_FALSE(Input::get_action("skill_2"));
  frame_with({InputEvent::pad_button_down(0, eng::PadButton::Start)});
  EXPECT_TRUE(Input::get_action_pressed("pause"));

  EXPECT_FALSE(Input::get_action_pressed("fly"));
  EXPECT_FALSE(Input::get_action("fly"));
  EXPECT_EQ(warnings_containing("\"fly\""), 1u);
}

// Gamepad names come from SDL; ours are a subset of its buttons and axes.
TEST(PadNames, EveryButtonAndAxisRoundTripsAndOthersAreRefused) {
  for (int i = 0; i < eng::kPadButtonCount; ++i) {
    auto b = static_cast<eng::PadButton>(i);
    std::string name(eng::pad_button_name(b));
    EXPECT_NE(name, "?");
    EXPECT_EQ(eng::pad_button_from_name(name), b) << name;
  }
  for (int i = 0; i < eng::kPadAxisCount; ++i) {
    auto a = static_cast<eng::PadAxis>(i);
    std::string name(eng::pad_axis_name(a));
    EXPECT_NE(name, "?");
    EXPECT_EQ(eng::pad_axis_from_name(name), a) << name;
  }
  using std::literals::string_view_literals::operator""sv;
  struct Case {
    std::string_view name;
    std::optional<eng::PadButton> button;
    std::optional<eng::PadAxis> axis;
  } cases[] = {
      {"a", eng::PadButton::A, {}},
      {"DpLeft", eng::PadButton::DpadLeft, {}},  // case does not matter
      {"rightshoulder", eng::PadButton::RightShoulder, {}},
      {"LeftTrigger", {}, eng::PadAxis::LeftTrigger},
      {"misc1", {}, {}},  // SDL knows these buttons; the game has none of them
      {"paddle1", {}, {}},
      {"touchpad", {}, {}},
      {"+leftx", {}, {}},  // half axes of SDL's mapping strings are no names
      {"-lefty", {}, {}},
      {"a\0x"sv, {}, {}},  // SDL would read up to the NUL and find "a"
      {"leftx\0"sv, {}, {}},
      {"", {}, {}},
      {"start ", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    EXPECT_EQ(eng::pad_button_from_name(c.name), c.button);
    EXPECT_EQ(eng::pad_axis_from_name(c.name), c.axis);
  }
}

TEST_F(InputTest, QuitAndFullscreenHooks) {
  int toggles = 0;
  engine->toggle_fullscreen = [&] { ++toggles; };
  frame_with({InputEvent::key_down(Key::F11), InputEvent::key_down(Key::F11)});
  EXPECT_EQ(toggles, 1);  // the repeat does nothing
  frame_with({InputEvent::key_up(Key::F11), InputEvent::key_down(Key::F11)});
  EXPECT_EQ(toggles, 2);
  EXPECT_FALSE(engine->quit_requested());
  frame_with({InputEvent::quit()});
  EXPECT_TRUE(engine->quit_requested());
}

TEST_F(InputTest, QueriesWithoutAnInputSystemReadNothing) {
  engine.reset();  // its subsystems go with it
  EXPECT_EQ(eng::InputSystem::current(), nullptr);
  EXPECT_FALSE(Input::get_key(Key::J));
  EXPECT_EQ(Input::get_axis_raw("Horizontal"), 0);
  EXPECT_FALSE(Input::get_action("attack"));
  EXPECT_TRUE(Input::pointer_events().empty());
  engine = std::make_unique<eng::Engine>(config);  // for TearDown
}
