// The settings panel in the real scenes: reached from the menu and from the
// pause panel, every text of every panel in English after the switch (and
// back), refused rebinding conflicts, the shake switch on a hit, the FPS
// label, and the settings of one run read by the next.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "game/core/Achievement.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/Settings.hpp"
#include "game/level/Camer_Manager.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/Pause_Panel.hpp"
#include "game/ui/Phone_panel.hpp"
#include "game/ui/Settings_Panel.hpp"
#include "game/ui/Text_table.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/game/ui/scene_fixture.hpp"

namespace {

using eng::Key;

// A CJK ideograph or full-width form in UTF-8 (E3..E9 lead bytes, and EF for
// the full-width punctuation).
bool has_chinese(const std::string& s) {
  for (unsigned char c : s)
    if (c >= 0xE3 && c <= 0xEF) return true;
  return false;
}

class SettingsPanel : public scene_test::DefaultSettingsTest {
 protected:
  // A scene as the game starts it: the settings read, the language switch in place.
  void start(const std::string& scene) {
    open(scene);
    Settings::Load_current();
    Language_system::install(world());
    frames(1);
  }
  // "path: text" of every shown label still in Chinese ("中文" names the language).
  std::vector<std::string> chinese_shown() {
    std::vector<std::string> out;
    for (eng::Text* t : world().find_objects_of_type<eng::Text>())
      if (has_chinese(t->text) && t->text != "中文") out.push_back(t->game_object().name() + ": " + t->text);
    return out;
  }
  Settings_Panel* panel(const std::string& path) {
    eng::GameObject* go = find(path);
    return go ? go->get_component<Settings_Panel>() : nullptr;
  }
};

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (auto& x : v) s += x + "\n";
  return s;
}

TEST_F(SettingsPanel, FromTheMenuTheLanguageSwitchesEveryTextAtOnceAndBack) {
  start("Main_Menu");
  EXPECT_EQ(find("Menu/Buttons/Start/Label")->get_component<eng::Text>()->text, "开始游戏") << "中文 by default";
  ASSERT_TRUE(click("Menu/Buttons/Settings"));
  ASSERT_TRUE(shown("Menu/Settings_panel"));
  ASSERT_TRUE(click("Menu/Settings_panel/Frame/Row_language"));
  EXPECT_EQ(Settings::current().language, "en");
  EXPECT_TRUE(chinese_shown().empty()) << joined(chinese_shown());
  EXPECT_EQ(find("Menu/Settings_panel/Frame/Title/Label")->get_component<eng::Text>()->text, "Settings");
  // The tutorial sheet behind the panel too.
  ASSERT_TRUE(click("Menu/Settings_panel/Frame/Back"));
  EXPECT_FALSE(shown("Menu/Settings_panel"));
  ASSERT_TRUE(click("Menu/Buttons/Teach"));
  frames(30);
  EXPECT_TRUE(chinese_shown().empty()) << joined(chinese_shown());
  EXPECT_EQ(find("Menu/Buttons/Start/Label")->get_component<eng::Text>()->text, "Start");
  // And back: the Chinese texts return.
  Settings::current().language = "zh";
  frames(1);
  EXPECT_EQ(find("Menu/Buttons/Start/Label")->get_component<eng::Text>()->text, "开始游戏");
}

// Every panel of the fight, the HUD, the texts the code writes (a skill's
// description, achievement names, an unlock pop-up): English throughout.
TEST_F(SettingsPanel, EnglishShowsOnEveryPanel) {
  start("Game");
  Settings::current().language = "en";
  frames(1);
  EXPECT_TRUE(chinese_shown().empty()) << "HUD:\n" << joined(chinese_shown());
  const char* panels[] = {"Pause_panel", "Phone_panel", "Achievement_panel", "Help_panel",
                          "Over_panel",  "Victory_panel", "Settings_panel"};
  for (const char* name : panels) {
    SCOPED_TRACE(name);
    eng::GameObject* go = find(std::string("HUD/Panels/") + name);
    ASSERT_TRUE(go);
    go->set_active(true);
    if (std::string(name) == "Phone_panel")
      if (auto* phone = go->get_component<Phone_panel>()) phone->enbale_Skill("激光");
    frames(2);
    EXPECT_TRUE(chinese_shown().empty()) << joined(chinese_shown());
    go->set_active(false);
  }
  EventManager::instatnce().InvokEvent<Achievement>("spawn_item", Achievement::哦沙威玛);
  frames(2);
  EXPECT_TRUE(chinese_shown().empty()) << "pop-up:\n" << joined(chinese_shown());
}

TEST_F(SettingsPanel, FromThePausePanelARebindingConflictIsRefusedAndNamed) {
  start("Game");
  ASSERT_TRUE(click("HUD/Menu_buttons/Settings"));  // the pause panel
  ASSERT_TRUE(click("HUD/Panels/Pause_panel/Frame/Settings"));
  Settings_Panel* p = panel("HUD/Panels/Settings_panel");
  ASSERT_TRUE(p && p->game_object().active_in_hierarchy());
  std::string before = testing_support::read_file(temp_dir() + "/Settings");

  ASSERT_TRUE(click("HUD/Panels/Settings_panel/Frame/Key_attack"));
  EXPECT_TRUE(p->listening());
  tap_key(Key::I);  // 眼神杀's key
  EXPECT_FALSE(p->listening());
  EXPECT_EQ(p->notice_text(), "已被「眼神杀」占用");
  EXPECT_EQ(testing_support::read_file(temp_dir() + "/Settings"), before) << "nothing stored";
  EXPECT_TRUE(Settings::current().keys.empty());

  // The pad's button of another action, named in English.
  Settings::current().language = "en";
  ASSERT_TRUE(click("HUD/Panels/Settings_panel/Frame/Pad_run"));
  eng::Input::inject(eng::InputEvent::pad_button_down(0, eng::PadButton::X));
  frames(1);
  EXPECT_EQ(p->notice_text(), "Taken by \"Attack\"");
  eng::Input::inject(eng::InputEvent::pad_button_up(0, eng::PadButton::X));
  frames(1);

  // The pause action on a new key: the key's own release does not close the panels.
  ASSERT_TRUE(click("HUD/Panels/Settings_panel/Frame/Key_pause"));
  tap_key(Key::Backspace);
  EXPECT_EQ(Settings::current().keys.at("pause"), "Backspace");
  EXPECT_TRUE(shown("HUD/Panels/Settings_panel"));
  EXPECT_TRUE(shown("HUD/Panels/Pause_panel"));

  // A free key binds, is stored and works at once; the old one is free.
  ASSERT_TRUE(click("HUD/Panels/Settings_panel/Frame/Key_attack"));
  tap_key(Key::U);
  EXPECT_EQ(p->notice_text(), "");
  EXPECT_EQ(Settings::current().keys.at("attack"), "U");
  EXPECT_NE(testing_support::read_file(temp_dir() + "/Settings").find(R"("attack": "U")"), std::string::npos);
  eng::Input::inject(eng::InputEvent::key_down(Key::U));
  frames(1);
  EXPECT_TRUE(eng::Input::get_action("attack"));
  eng::Input::inject(eng::InputEvent::key_up(Key::U));
  eng::Input::inject(eng::InputEvent::key_down(Key::J));
  frames(1);
  EXPECT_FALSE(eng::Input::get_action("attack"));
  eng::Input::inject(eng::InputEvent::key_up(Key::J));
  frames(1);

  // Escape while waiting gives up and keeps the binding (and closes nothing);
  // the reset brings the data's back.
  ASSERT_TRUE(click("HUD/Panels/Settings_panel/Frame/Key_attack"));
  tap_key(Key::Escape);
  EXPECT_FALSE(p->listening());
  EXPECT_TRUE(shown("HUD/Panels/Settings_panel"));
  EXPECT_TRUE(shown("HUD/Panels/Pause_panel"));
  EXPECT_EQ(Settings::current().keys.at("attack"), "U");
  ASSERT_TRUE(click("HUD/Panels/Settings_panel/Frame/Reset"));
  EXPECT_TRUE(Settings::current().keys.empty());
  eng::Input::inject(eng::InputEvent::key_down(Key::J));
  frames(1);
  EXPECT_TRUE(eng::Input::get_action("attack"));
}

// The player takes a blow: with the shake on the camera jolts and zooms,
// with it off neither happens.
TEST_F(SettingsPanel, ShakeOffMeansAHitMovesNoCamera) {
  for (bool shake : {true, false}) {
    SCOPED_TRACE(shake ? "shake on" : "shake off");
    start("Game");
    Settings::current().screen_shake = shake;
    Settings::Apply_current();  // as the panel does when a switch changes
    auto* player = world().find_object_of_type<player_control>();
    eng::Camera* cam = Camer_Manager::Instance->Main_camer.get();
    ASSERT_TRUE(player && cam);
    eng::Vec3 at = cam->transform().local_position();
    float size = cam->orthographic_size;
    float moved = 0, zoomed = 0;
    player->On_hurt(5, player->position2() + eng::Vec2{1, 0}, {0, 0}, 1, false);
    for (int i = 0; i < 20; ++i) {
      frames(1);
      eng::Vec3 now = cam->transform().local_position();
      moved = std::max(moved, std::abs(now.x - at.x) + std::abs(now.y - at.y));
      zoomed = std::max(zoomed, std::abs(cam->orthographic_size - size));
    }
    if (shake) {
      EXPECT_GT(moved, 0.01f);
      EXPECT_GT(zoomed, 0.01f);
    } else {
      EXPECT_EQ(moved, 0);
      EXPECT_EQ(zoomed, 0);
    }
  }
}

TEST_F(SettingsPanel, TheFpsLabelFollowsItsSwitch) {
  start("Game");
  eng::Text* fps = UI_Manager::Instance->fps_text.get();
  ASSERT_TRUE(fps);
  EXPECT_TRUE(fps->game_object().active_in_hierarchy()) << "on by default";
  ASSERT_TRUE(click("HUD/Menu_buttons/Settings"));
  ASSERT_TRUE(click("HUD/Panels/Pause_panel/Frame/Settings"));
  ASSERT_TRUE(click("HUD/Panels/Settings_panel/Frame/Row_fps"));
  EXPECT_FALSE(fps->game_object().active_in_hierarchy());
  // The pause key closes the settings panel back to the pause panel, then that one.
  tap_key(Key::Escape);
  EXPECT_FALSE(shown("HUD/Panels/Settings_panel"));
  EXPECT_TRUE(shown("HUD/Panels/Pause_panel"));
  tap_key(Key::Escape);
  EXPECT_FALSE(shown("HUD/Panels/Pause_panel"));
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
  // The panel underneath closes: the settings panel goes too.
  ASSERT_TRUE(click("HUD/Menu_buttons/Settings"));
  ASSERT_TRUE(click("HUD/Panels/Pause_panel/Frame/Settings"));
  ASSERT_TRUE(shown("HUD/Panels/Settings_panel"));
  find("HUD/Panels/Pause_panel")->get_component<Pause_Panel>()->Close_panel();
  frames(1);
  EXPECT_FALSE(shown("HUD/Panels/Pause_panel"));
  EXPECT_FALSE(shown("HUD/Panels/Settings_panel"));
}

// What the panel sets, the next run reads: a new engine with the settings
// forgotten shows the menu in English with the shake off.
TEST_F(SettingsPanel, WhatThePanelSetsSurvivesARestart) {
  start("Main_Menu");
  ASSERT_TRUE(click("Menu/Buttons/Settings"));
  ASSERT_TRUE(click("Menu/Settings_panel/Frame/Row_language"));
  ASSERT_TRUE(click("Menu/Settings_panel/Frame/Row_shake"));
  ASSERT_TRUE(click("Menu/Settings_panel/Frame/Row_difficulty"));
  Settings::current() = Settings();
  start("Main_Menu");
  EXPECT_EQ(Settings::current().language, "en");
  EXPECT_FALSE(Settings::current().screen_shake);
  EXPECT_EQ(Settings::current().difficulty, Difficulty::困难);
  EXPECT_EQ(find("Menu/Buttons/Start/Label")->get_component<eng::Text>()->text, "Start");
}

}  // namespace
