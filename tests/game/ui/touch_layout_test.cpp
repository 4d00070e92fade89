// The touch layout's editor in the settings panel: a button dragged by the
// mouse or a finger moves, keeps its place on a restart and in the fight's
// HUD (on a screen of another shape too), stays whole on the screen, cannot
// be dropped over another button or the HUD's menu buttons, and the reset
// puts every button back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/alpha_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/Settings.hpp"
#include "game/ui/Settings_Panel.hpp"
#include "game/ui/Touch_Layout.hpp"
#include "game/ui/Touch_Layout_Editor.hpp"
#include "game/ui/Text_table.hpp"
#include "tests/game/ui/scene_fixture.hpp"

namespace {

constexpr const char* kEditor = "Menu/Settings_panel/Touch_editor";

class TouchLayout : public scene_test::DefaultSettingsTest {
 protected:
  void start(const std::string& scene, int w = 1280, int h = 720) {
    open(scene, w, h);
    Settings::Load_current();
    frames(1);
  }
  void open_editor() {
    start("Main_Menu");
    ASSERT_TRUE(click("Menu/Buttons/Settings"));
    ASSERT_TRUE(click("Menu/Settings_panel/Frame/Touch_layout"));
    ASSERT_TRUE(shown(kEditor));
    editor = find(kEditor)->get_component<Touch_Layout_Editor>();
    ASSERT_TRUE(editor);
  }
  // Screen pixels with y up (as input events take them) of a shown element's centre.
  eng::Vec2 point_of(const std::string& path) {
    auto w = ui().window_point_of(path);
    EXPECT_TRUE(w) << path << " is not shown";
    return w ? eng::Vec2{w->x, ui().screen_size().y - w->y} : eng::Vec2{};
  }
  // A mouse drag (or a finger's) in a few steps, one frame each.
  void drag(eng::Vec2 from, eng::Vec2 to, bool finger = false) {
    using eng::InputEvent;
    if (finger) {
      eng::Input::inject(InputEvent::touch_down(0, from));
    } else {
      eng::Input::inject(InputEvent::mouse_move(from));
      frames(1);
      eng::Input::inject(InputEvent::mouse_down(eng::MouseButton::Left));
    }
    frames(1);
    for (int i = 1; i <= 4; ++i) {
      eng::Vec2 p = from + (to - from) * (i / 4.0f);
      eng::Input::inject(finger ? InputEvent::touch_move(0, p) : InputEvent::mouse_move(p));
      frames(1);
    }
    eng::Input::inject(finger ? InputEvent::touch_up(0) : InputEvent::mouse_up(eng::MouseButton::Left));
    frames(1);
  }
  // The button's rect on the canvas.
  eng::Rect rect_of(const std::string& path) {
    auto* r = find(path)->get_component<eng::RectTransform>();
    return Touch_Layout::Canvas_rect(*r, ui().canvas_size());
  }
  static eng::Vec2 centre(const eng::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
  bool stored(const std::string& button) { return Settings::current().touch_positions.count(button) > 0; }

  Touch_Layout_Editor* editor = nullptr;
};

// Dragged by the mouse to the screen's middle: the button follows, the place is
// stored at once as canvas fractions (with the gun's button, which shares the
// attack button's place), and the next run's HUD shows both there, on a wider
// screen too.
TEST_F(TouchLayout, ADraggedButtonMovesAndKeepsItsPlaceOnARestart) {
  open_editor();
  std::string attack = std::string(kEditor) + "/Buttons/Attack";
  drag(point_of(attack), {640, 360});
  eng::Vec2 canvas = ui().canvas_size();
  eng::Vec2 c = centre(rect_of(attack));
  EXPECT_NEAR(c.x, canvas.x / 2, 1);
  EXPECT_NEAR(c.y, canvas.y / 2, 1);
  ASSERT_TRUE(stored("Attack"));
  EXPECT_NEAR(Settings::current().touch_positions.at("Attack").first, 0.5f, 1e-3f);
  EXPECT_EQ(Settings::current().touch_positions.at("Shoot"), Settings::current().touch_positions.at("Attack"));
  EXPECT_NE(testing_support::read_file(temp_dir() + "/Settings").find("\"Attack\""), std::string::npos);

  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Settings::current() = Settings();
    start("Game", w, h);
    find("HUD/android_part")->set_active(true);
    frames(1);
    eng::Vec2 size = ui().canvas_size();
    for (const char* b : {"Attack", "Shoot"}) {
      eng::Vec2 at = centre(rect_of(std::string("HUD/android_part/") + b));
      EXPECT_NEAR(at.x, size.x / 2, 1) << b;
      EXPECT_NEAR(at.y, size.y / 2, 1) << b;
    }
  }
}

// A finger drags like the mouse; a drag past the edge leaves the button whole
// on the screen; the reset puts every button back where the layout has it.
TEST_F(TouchLayout, AFingerDragStaysOnScreenAndTheResetRestores) {
  open_editor();
  std::string run = std::string(kEditor) + "/Buttons/Run";
  eng::Rect home = rect_of(run);
  drag(point_of(run), {-400, 1000}, true);
  eng::Rect r = rect_of(run);
  EXPECT_NEAR(r.x, 0, 0.5f) << "against the left edge";
  EXPECT_NEAR(r.y + r.h, ui().canvas_size().y, 0.5f) << "against the top edge";
  ASSERT_TRUE(stored("Run"));

  ASSERT_TRUE(click(std::string(kEditor) + "/Reset"));
  EXPECT_FALSE(stored("Run"));
  EXPECT_NEAR(rect_of(run).x, home.x, 1e-3f);
  EXPECT_NEAR(rect_of(run).y, home.y, 1e-3f);
  EXPECT_EQ(testing_support::read_file(temp_dir() + "/Settings").find("\"Run\""), std::string::npos);

  // Done (or the pause key) goes back to the panel's rows.
  ASSERT_TRUE(click(std::string(kEditor) + "/Done"));
  EXPECT_FALSE(shown(kEditor));
  EXPECT_TRUE(shown("Menu/Settings_panel"));
  ASSERT_TRUE(click("Menu/Settings_panel/Frame/Touch_layout"));
  tap_key(eng::Key::Escape);
  EXPECT_FALSE(shown(kEditor));
  EXPECT_TRUE(shown("Menu/Settings_panel")) << "the pause key closes the editor only";
}

// Dropped over another button or over the HUD's menu buttons, the button goes
// back where the drag began, nothing is stored and the notice says why.
TEST_F(TouchLayout, ADropThatCoversAnotherButtonIsRefused) {
  open_editor();
  std::string eye = std::string(kEditor) + "/Buttons/Eye";
  struct Target {
    const char* what;
    std::string path;
  };
  const Target targets[] = {{"the attack button", std::string(kEditor) + "/Buttons/Attack"},
                            {"the joystick", std::string(kEditor) + "/Buttons/Joystick"},
                            {"the menu buttons", std::string(kEditor) + "/Keep_out/Menu_buttons"}};
  for (const Target& t : targets) {
    SCOPED_TRACE(t.what);
    eng::Rect before = rect_of(eye);
    drag(point_of(eye), point_of(t.path));
    EXPECT_NEAR(rect_of(eye).x, before.x, 1e-3f);
    EXPECT_NEAR(rect_of(eye).y, before.y, 1e-3f);
    EXPECT_FALSE(stored("Eye"));
    EXPECT_EQ(editor->notice_text(), Text_table::get("touch.overlap"));
  }
  // A free spot is taken, and the notice clears.
  drag(point_of(eye), {640, 400});
  EXPECT_TRUE(stored("Eye"));
  EXPECT_EQ(editor->notice_text(), "");
}

// From the pause panel in a fight on a phone: the HUD's buttons follow a drop
// at once, and the opacity the player chose stays on the HUD, not the editor.
TEST_F(TouchLayout, InAFightTheHudFollowsTheDropAtOnce) {
  start("Game");
  Settings::current().touch_opacity = 0.4f;
  Settings::Save_current();
  // A touch brings the touch layout up.
  eng::Input::inject(eng::InputEvent::touch_down(0, {640, 360}));
  frames(1);
  eng::Input::inject(eng::InputEvent::touch_up(0));
  frames(1);
  ASSERT_TRUE(shown("HUD/android_part"));
  ASSERT_TRUE(click("HUD/Menu_buttons/Settings"));
  ASSERT_TRUE(click("HUD/Panels/Pause_panel/Frame/Settings"));
  ASSERT_TRUE(click("HUD/Panels/Settings_panel/Frame/Touch_layout"));
  std::string editor_path = "HUD/Panels/Settings_panel/Touch_editor";
  ASSERT_TRUE(shown(editor_path));
  // A finger, as on a phone (the scripted clicks above count as the mouse's).
  drag(point_of(editor_path + "/Buttons/Card"), {500, 300}, true);
  ASSERT_TRUE(shown("HUD/android_part"));
  eng::Vec2 dropped = centre(rect_of(editor_path + "/Buttons/Card"));
  eng::Vec2 hud = centre(rect_of("HUD/android_part/Card"));
  EXPECT_NEAR(hud.x, dropped.x, 1e-3f);
  EXPECT_NEAR(hud.y, dropped.y, 1e-3f);
  EXPECT_FLOAT_EQ(find("HUD/android_part")->get_component<eng::AlphaGroup>()->alpha, 0.4f);
  EXPECT_FLOAT_EQ(find(editor_path + "/Buttons")->get_component<eng::AlphaGroup>()->alpha, 1.0f);
  // The pause key closes the editor, then the settings panel, and so does the
  // phone's back button: one step at a time, back on the pause panel.
  for (bool back_button : {false, true}) {
    SCOPED_TRACE(back_button ? "back button" : "pause key");
    if (back_button) ASSERT_TRUE(click("HUD/Panels/Pause_panel/Frame/Settings"));
    if (back_button) ASSERT_TRUE(click("HUD/Panels/Settings_panel/Frame/Touch_layout"));
    ASSERT_TRUE(shown(editor_path));
    auto back = [&] {
      if (!back_button) return tap_key(eng::Key::Escape);
      eng::Input::inject(eng::InputEvent::app(eng::AppEvent::Back));
      frames(1);
    };
    back();
    EXPECT_FALSE(shown(editor_path));
    EXPECT_TRUE(shown("HUD/Panels/Settings_panel"));
    back();
    EXPECT_FALSE(shown("HUD/Panels/Settings_panel"));
    EXPECT_TRUE(shown("HUD/Panels/Pause_panel"));
  }
}

// A place is the button's centre as canvas fractions: the same spot on any
// canvas, and a place too near an edge keeps the whole button on it.
TEST_F(TouchLayout, APlaceIsTheSameSpotOnEveryCanvasAndKeepsTheButtonWhole) {
  struct Case {
    eng::Vec2 canvas, fraction, centre;
  };
  // A 200x200 button anchored at the bottom right, as the attack button.
  const Case cases[] = {
      {{1920, 1080}, {0.5f, 0.5f}, {960, 540}},
      {{2400, 1080}, {0.5f, 0.5f}, {1200, 540}},
      {{2400, 1080}, {0.25f, 0.75f}, {600, 810}},
      {{1920, 1080}, {1, 1}, {1820, 980}},   // the corner: the button stays whole
      {{1920, 1080}, {0, 0}, {100, 100}},
      {{1440, 1080}, {0.99f, 0.5f}, {1340, 540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.canvas.x << "x" << c.canvas.y << " at " << c.fraction.x << ","
                                    << c.fraction.y);
    eng::GameObject* go = world().create("Attack");
    auto* r = go->add_component<eng::RectTransform>();
    r->anchor_min = r->anchor_max = {1, 0};
    r->size = {200, 200};
    Touch_Layout::Place(*r, c.canvas, c.fraction);
    eng::Rect b = Touch_Layout::Canvas_rect(*r, c.canvas);
    EXPECT_NEAR(b.x + b.w / 2, c.centre.x, 1e-3f);
    EXPECT_NEAR(b.y + b.h / 2, c.centre.y, 1e-3f);
    EXPECT_NEAR(b.w, 200, 1e-3f);
  }
}

}  // namespace
