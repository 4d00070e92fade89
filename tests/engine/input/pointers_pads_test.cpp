// Touches, the mouse, the pointer queue for the UI, and gamepads.
#include <SDL.h>

#include <cmath>

#include "engine/input/sdl_input.hpp"
#include "tests/engine/input/input_fixture.hpp"

using eng::AppEvent;
using eng::Axis;
using eng::Input;
using eng::InputEvent;
using eng::PadAxis;
using eng::PadButton;
using eng::PointerEvent;
using eng::TouchPhase;

// Each frame_with call ends in a frame that has read its events, so the checks after it see that
// frame's touches. Finger 1 goes down once and gets no further event, which shows that a held
// touch stays listed without news.
TEST_F(InputTest, TouchPhasesAcrossFrames) {
  frame_with({InputEvent::touch_down(0, {100, 200}), InputEvent::touch_down(1, {900, 50})});
  ASSERT_EQ(Input::touch_count(), 2);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::touches()[1].id, 1);

  frame_with({InputEvent::touch_move(0, {110, 190})});
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
  // The delta is the new position minus the old one: (110, 190) - (100, 200) = (10, -10).
  EXPECT_EQ(Input::touches()[0].delta, eng::Vec2(10, -10));
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Stationary);

  frame_with({InputEvent::touch_up(0)});
  ASSERT_EQ(Input::touch_count(), 2);  // lifted this frame: still listed once
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  // touch_up carries no position, so the ended touch keeps the one from its last move.
  EXPECT_EQ(Input::touches()[0].position, eng::Vec2(110, 190));

  frames(1);
  ASSERT_EQ(Input::touch_count(), 1);
  EXPECT_EQ(Input::touches()[0].id, 1);

  // A tap inside one frame is seen as ended, and its id is free again next frame.
  frame_with({InputEvent::touch_down(2, {5, 5}), InputEvent::touch_up(2)});
  // Finger 1 is still held and comes first in the list, so back() is the newest touch.
  EXPECT_EQ(Input::touches().back().phase, TouchPhase::Ended);
  frame_with({InputEvent::touch_down(2, {6, 6})});
  EXPECT_EQ(Input::touches().back().phase, TouchPhase::Began);
  // Moves and lifts of fingers never put down are ignored.
  frame_with({InputEvent::touch_move(7, {1, 1}), InputEvent::touch_up(8)});
  // The two are finger 1, held since the first frame, and finger 2, put down again in the frame
  // before.
  EXPECT_EQ(Input::touch_count(), 2);
}

// Mouse, touch and UI click events are interleaved on purpose: a queue that grouped them by device
// would hold the same entries and still fail here.
TEST_F(InputTest, PointerQueueKeepsThisFramesOrder) {
  frame_with({InputEvent::mouse_move({300, 400}), InputEvent::mouse_down(eng::MouseButton::Left),
              InputEvent::touch_down(0, {50, 60}), InputEvent::mouse_up(eng::MouseButton::Left),
              InputEvent::wheel({0, -2}), InputEvent::touch_up(0),
              InputEvent::click("Canvas/Pause")});
  const auto& q = Input::pointer_events();
  using K = PointerEvent::Kind;
  // A touch is queued under its touch id, here 0. The mouse's own events share kMousePointerId,
  // and so does the click that was injected by path alone.
  struct Want {
    K kind;
    int pointer;
  } want[] = {{K::Move, eng::kMousePointerId}, {K::Down, eng::kMousePointerId},   {K::Down, 0},
              {K::Up, eng::kMousePointerId},   {K::Scroll, eng::kMousePointerId}, {K::Up, 0},
              {K::Click, eng::kMousePointerId}};
  // This must stop the test on a mismatch, because the loop below indexes want by the queue's
  // length.
  ASSERT_EQ(q.size(), std::size(want));
  for (size_t i = 0; i < q.size(); ++i) {
    EXPECT_EQ(q[i].kind, want[i].kind) << i;
    EXPECT_EQ(q[i].pointer, want[i].pointer) << i;
  }
  EXPECT_EQ(q[1].position, eng::Vec2(300, 400));  // pressed where the mouse was
  EXPECT_EQ(q[4].scroll, eng::Vec2(0, -2));
  EXPECT_EQ(q[6].path, "Canvas/Pause");
  // The press and the release fell in one frame, and both edges are reported, so a fast click is
  // not lost.
  EXPECT_TRUE(Input::mouse_button_down(eng::MouseButton::Left));
  EXPECT_TRUE(Input::mouse_button_up(eng::MouseButton::Left));
  EXPECT_EQ(Input::mouse_scroll_delta(), eng::Vec2(0, -2));

  frames(1);  // the queue and the wheel hold one frame only
  EXPECT_TRUE(Input::pointer_events().empty());
  EXPECT_EQ(Input::mouse_scroll_delta(), eng::Vec2());
  EXPECT_EQ(Input::mouse_position(), eng::Vec2(300, 400));

  // A drag that outlives focus still gets its pointer-up, so no widget stays pressed.
  frame_with({InputEvent::mouse_down(eng::MouseButton::Left)});
  frame_with({InputEvent::focus_lost()});
  // The focus loss itself adds no entry; the single one is the release made up for the button
  // pressed a frame earlier.
  ASSERT_EQ(Input::pointer_events().size(), 1u);
  EXPECT_EQ(Input::pointer_events()[0].kind, K::Up);
}

TEST_F(InputTest, GamepadFeedsTheMovementAxes) {
  // The numbers fit a dead zone of 0.2 taken from the stick's length: 0.6 gives (0.6 - 0.2) / (1 -
  // 0.2) = 0.5. The diagonal (-0.6, -0.8) has length 1, so it stays as it is; cutting each axis on
  // its own would give -0.5 and -0.75 and bend the direction. In the two-pad case 0.3 becomes
  // 0.125, and pad 1's 0.5 wins.
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    float horizontal, vertical;
  } cases[] = {
      {"inside the dead zone", {InputEvent::pad_axis(0, PadAxis::LeftX, 0.15f)}, 0, 0},
      {"past the dead zone, rescaled from 0",
       {InputEvent::pad_axis(0, PadAxis::LeftX, 0.6f)},
       0.5f,
       0},
      {"full up", {InputEvent::pad_axis(0, PadAxis::LeftY, 1)}, 0, 1},
      {"diagonal keeps its direction",
       {InputEvent::pad_axis(0, PadAxis::LeftX, -0.6f),
        InputEvent::pad_axis(0, PadAxis::LeftY, -0.8f)},
       -0.6f,
       -0.8f},
      {"d-pad", {InputEvent::pad_button_down(0, PadButton::DpadLeft)}, -1, 0},
      {"d-pad both ways",
       {InputEvent::pad_button_down(0, PadButton::DpadUp),
        InputEvent::pad_button_down(0, PadButton::DpadDown)},
       0,
       0},
      {"the right stick moves nothing", {InputEvent::pad_axis(0, PadAxis::RightX, 1)}, 0, 0},
      {"the larger deflection of keys and stick wins",
       {InputEvent::key_down(eng::Key::D), InputEvent::pad_axis(0, PadAxis::LeftX, -0.6f)},
       1,
       0},
      {"a second pad",
       {InputEvent::pad_axis(1, PadAxis::LeftX, 0.6f),
        InputEvent::pad_axis(0, PadAxis::LeftX, 0.3f)},
       0.5f,
       0},
      {"scripted axis", {InputEvent::axis(Axis::Vertical, -0.25f)}, 0, -0.25f},
  };
  // One Input serves the whole table, so a D-pad button or the D key left held by one case would
  // steer the next. The focus loss in the reset is what lets go of the key.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Unplug both pads and zero the scripted axes between cases.
    frame_with({InputEvent::pad_removed(0), InputEvent::pad_removed(1), InputEvent::focus_lost(),
                InputEvent::axis(Axis::Horizontal, 0), InputEvent::axis(Axis::Vertical, 0)});
    // Injected events wait for the next frame, so the axes are read after frames(1).
    for (const auto& e : c.events) Input::inject(e);
    frames(1);
    EXPECT_NEAR(Input::get_axis_raw(Axis::Horizontal), c.horizontal, 1e-5f);
    EXPECT_NEAR(Input::get_axis_raw(Axis::Vertical), c.vertical, 1e-5f);
  }
}

// The pad has id 3 while the count is 1: ids are names for pads, not indexes below pad_count.
TEST_F(InputTest, GamepadHotPlugReleasesWhatItHeld) {
  frame_with({InputEvent::pad_added(3)});
  EXPECT_EQ(Input::pad_count(), 1);
  frame_with(
      {InputEvent::pad_button_down(3, PadButton::A), InputEvent::pad_axis(3, PadAxis::LeftX, 1)});
  EXPECT_TRUE(Input::pad_button_down(PadButton::A));
  frames(1);
  EXPECT_TRUE(Input::pad_button(PadButton::A));
  EXPECT_FALSE(Input::pad_button_down(PadButton::A));
  EXPECT_EQ(Input::get_axis_raw(Axis::Horizontal), 1);

  // No button-up or axis event is sent here. The removal alone has to release A and bring the
  // stick back to 0, or the player would keep walking.
  frame_with({InputEvent::pad_removed(3)});
  EXPECT_EQ(Input::pad_count(), 0);
  EXPECT_TRUE(Input::pad_button_up(PadButton::A));  // the release is seen in the unplug frame
  EXPECT_FALSE(Input::pad_button(PadButton::A));
  EXPECT_EQ(Input::get_axis_raw(Axis::Horizontal), 0);
  frames(1);
  EXPECT_FALSE(Input::pad_button_up(PadButton::A));
  EXPECT_TRUE(eng::InputSystem::current()->state().pads().empty());
}

// The SDL side: raw device events become the engine's events.
TEST(SdlInput, TranslatesDeviceEvents) {
  eng::SdlInput sdl(1280, 720);  // no window: the fallback screen size converts positions
  std::vector<InputEvent> out;
  SDL_Event e{};

  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_J;
  ASSERT_TRUE(sdl.translate(e, out));
  // The same event is sent again with the repeat flag set, and out must still hold one entry.
  e.key.repeat = 1;
  sdl.translate(e, out);  // auto-repeat: nothing
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(out[0].code, static_cast<int>(eng::Key::J));

  out.clear();
  e = {};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = 5;
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  e.caxis.value = -32768;  // stick pushed fully up (SDL's y grows downwards)
  sdl.translate(e, out);
  e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  e.caxis.value = 16384;
  sdl.translate(e, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].id, 5);
  // The check is exact because -32768 is one larger in size than the positive limit 32767:
  // dividing by 32767 without a limit would give slightly more than 1.
  EXPECT_EQ(out[0].value, 1.0f);
  // 16384 is half of 32768, and the tolerance also admits 16384 / 32767 = 0.50002. X keeps its
  // sign, unlike Y.
  EXPECT_NEAR(out[1].value, 0.5f, 1e-4f);

  out.clear();
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 20;  // 20 below the top edge
  sdl.translate(e, out);
  // One SDL press becomes two events: its position first, then the button, so the press lands
  // where the mouse is now. The engine's y grows upwards: 720 - 20 = 700.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].position, eng::Vec2(100, 700));
  EXPECT_EQ(out[1].type, InputEvent::Type::MouseDown);
  e.button.which = SDL_TOUCH_MOUSEID;  // the mouse copy of a touch: the touch carries it
  sdl.translate(e, out);
  EXPECT_EQ(out.size(), 2u);

  out.clear();
  e = {};
  e.type = SDL_FINGERDOWN;
  // SDL's finger ids can be any number, so they are mapped to small ones: 987654321 gets 0 and 42
  // gets 1. Lifting the first frees 0, which finger 7 then takes.
  e.tfinger.fingerId = 987654321;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  sdl.translate(e, out);
  e.tfinger.fingerId = 42;
  sdl.translate(e, out);
  e.type = SDL_FINGERUP;
  e.tfinger.fingerId = 987654321;
  sdl.translate(e, out);
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;  // takes the lowest free id again
  sdl.translate(e, out);
  // Four SDL events give five entries, which is why the TouchUp is at index 3 and not 2.
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0].id, 0);
  // SDL gives finger positions as fractions of the window from its top left: 0.25 * 1280 = 320 and
  // (1 - 0.25) * 720 = 540.
  EXPECT_EQ(out[0].position, eng::Vec2(320, 540));
  EXPECT_EQ(out[1].id, 1);
  EXPECT_EQ(out[3].type, InputEvent::Type::TouchUp);
  EXPECT_EQ(out[3].id, 0);
  EXPECT_EQ(out[4].id, 0);

  // Window events are not input: they go on to the listeners, focus loss also releases keys.
  out.clear();
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // The result does not tell whether out was filled: it is false here although two events were
  // added.
  EXPECT_FALSE(sdl.translate(e, out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, InputEvent::Type::FocusLost);
  EXPECT_EQ(out[1].type, InputEvent::Type::App);
  EXPECT_EQ(out[1].code, static_cast<int>(AppEvent::FocusLost));
}

// The app's own events: a phone's background and foreground pairs each count
// once, the back button is no bindable key, and a regained focus is told.
TEST(SdlInput, TranslatesAppEvents) {
  eng::SdlInput sdl(1280, 720);
  // Sends one SDL event and returns the codes of the App events it became, with -1 for an event of
  // another type, so that a stray key event shows up in the comparison. The SdlInput is shared by
  // the calls, because the pairing of background and foreground depends on what came before; their
  // order matters.
  auto send = [&](Uint32 type, int extra = 0) {
    std::vector<InputEvent> out;
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = static_cast<Uint8>(extra);
    if (type == SDL_KEYDOWN || type == SDL_KEYUP)
      e.key.keysym.scancode = static_cast<SDL_Scancode>(extra);
    sdl.translate(e, out);
    std::vector<int> apps;
    for (auto& ev : out) apps.push_back(ev.type == InputEvent::Type::App ? ev.code : -1);
    return apps;
  };
  const int bg = static_cast<int>(AppEvent::Background), fg = static_cast<int>(AppEvent::Foreground);
  EXPECT_EQ(send(SDL_APP_WILLENTERBACKGROUND), std::vector<int>{bg});
  EXPECT_EQ(send(SDL_APP_DIDENTERBACKGROUND), std::vector<int>{}) << "one pause for the pair";
  EXPECT_EQ(send(SDL_APP_WILLENTERFOREGROUND), std::vector<int>{fg});
  EXPECT_EQ(send(SDL_APP_DIDENTERFOREGROUND), std::vector<int>{});
  EXPECT_EQ(send(SDL_APP_DIDENTERFOREGROUND), std::vector<int>{}) << "no foreground without a background";
  // A list with just the Back code also proves that no KeyDown came with it, as that would add a
  // -1.
  EXPECT_EQ(send(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK), std::vector<int>{static_cast<int>(AppEvent::Back)});
  EXPECT_EQ(send(SDL_KEYUP, SDL_SCANCODE_AC_BACK), std::vector<int>{});
  EXPECT_EQ(send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED),
            std::vector<int>{static_cast<int>(AppEvent::FocusGained)});
}
