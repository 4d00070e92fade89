// The main menu scene as shipped: start waits for the intro car, the volume
// sliders store both volumes across a restart, clearing leaves a default
// save, the tutorial cover, and the keyboard's reach over every control.
#include <gtest/gtest.h>

#include "engine/app/engine.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/ui/Focus_group.hpp"
#include "game/ui/Menu_Panel.hpp"
#include "tests/game/ui/scene_fixture.hpp"

namespace {

class Menu : public scene_test::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    open("Main_Menu");
    menu = Menu_Panel::Instance.get();
    ASSERT_TRUE(menu);
    focus = menu->game_object().get_component<Focus_group>();
    ASSERT_TRUE(focus);
  }
  std::string save_text() {
    return eng::files::read_all(eng::files::join(temp_dir(), "AchiveData")).value_or("");
  }
  std::string focused() { return focus->focused_object() ? focus->focused_object()->name() : ""; }
  Menu_Panel* menu = nullptr;
  Focus_group* focus = nullptr;
};

TEST_F(Menu, EnterStartsTheFightOnlyOnceTheIntroCarHasPassed) {
  EXPECT_EQ(focused(), "Start") << "the start button has the focus when the menu opens";
  EXPECT_TRUE(menu->bgm_source->is_playing()) << "the menu's music";
  tap_key(eng::Key::Enter);
  EXPECT_TRUE(menu->loading());
  seconds(1);
  EXPECT_EQ(world().active_scene(), "Main_Menu") << "the car is still driving";
  EXPECT_FALSE(menu->anim_compite);
  seconds(1.2f);
  EXPECT_EQ(world().active_scene(), "Game");
}

TEST_F(Menu, AStartAfterTheIntroSwitchesAtOnce) {
  seconds(2.2f);
  ASSERT_TRUE(menu->anim_compite);
  ASSERT_TRUE(click("Menu/Buttons/Start"));
  frames(2);
  EXPECT_EQ(world().active_scene(), "Game");
}

TEST_F(Menu, TheSlidersStoreBothVolumesAndTheNextStartShowsThem) {
  menu->bgm_slider->set_value(0);
  menu->sxf_slider->set_value(0.4f);
  EXPECT_EQ(save_text(), R"({"achievements":[],"Bgm_Volume":0.0,"Sxf_Volume":0.4})");
  EXPECT_EQ(menu->bgm_icon->sprite, menu->bgm_icon_fales);
  EXPECT_FLOAT_EQ(menu->bgm_source->volume(), 0);

  open("Main_Menu");  // the game started again
  Menu_Panel* again = Menu_Panel::Instance.get();
  EXPECT_FLOAT_EQ(again->bgm_slider->value(), 0);
  EXPECT_FLOAT_EQ(again->sxf_slider->value(), 0.4f);
  EXPECT_EQ(again->bgm_icon->sprite, again->bgm_icon_fales) << "a stored 0 shows muted";
  EXPECT_EQ(again->sxf_icon->sprite, again->sxf_icon_true);
  EXPECT_FLOAT_EQ(again->bgm_source->volume(), 0);
}

TEST_F(Menu, ClearingLeavesADefaultSave) {
  ArchiveData_manager::Instance->Set_Achievement(Achievement::头顶尖尖);
  menu->sxf_slider->set_value(0.3f);
  ASSERT_TRUE(click("Menu/Buttons/Clear"));
  EXPECT_EQ(save_text(), R"({"achievements":[],"Bgm_Volume":1.0,"Sxf_Volume":1.0})");
  EXPECT_FLOAT_EQ(menu->sxf_slider->value(), 1);
  menu->bgm_slider->set_value(0.5f);  // and the next change writes on top of it
  EXPECT_EQ(save_text(), R"({"achievements":[],"Bgm_Volume":0.5,"Sxf_Volume":1.0})");
}

TEST_F(Menu, TheKeyboardReachesEveryControl) {
  const char* order[] = {"Start", "Teach", "Settings", "Slider", "Slider", "Clear", "Quit", "Start"};
  for (size_t i = 1; i < std::size(order); ++i) {
    tap_key(eng::Key::Down);
    EXPECT_EQ(focused(), order[i]) << i;
  }
  tap_key(eng::Key::Up);
  EXPECT_EQ(focused(), "Quit") << "up wraps round";
  // On a slider, left and right change the value by a tenth and store it.
  focus->focus(3);
  float before = menu->bgm_slider->value();
  tap_key(eng::Key::Left);
  EXPECT_NEAR(menu->bgm_slider->value(), before - 0.1f, 1e-5f);
  EXPECT_NEAR(ArchiveData_manager::Instance->Get_Bgm_Volume(), before - 0.1f, 1e-5f);
  EXPECT_EQ(focused(), "Slider") << "left on a slider does not move the focus";
  // The ring sits on the focused control.
  ASSERT_TRUE(focus->ring);
  EXPECT_EQ(focus->ring->transform().parent(), &focus->focused_object()->transform());
}

TEST_F(Menu, TheTutorialCoverFadesInAndEscapeOrAClickHidesIt) {
  auto* cover = menu->teach_caver.get();
  focus->focus(1);
  tap_key(eng::Key::Enter);
  seconds(0.4f);
  EXPECT_FLOAT_EQ(cover->alpha, 1);
  EXPECT_TRUE(menu->open_teach);
  EXPECT_EQ(menu->teachbtn_text->color.r, 0.5f) << "the button's label greys";
  tap_key(eng::Key::Escape);
  seconds(0.4f);
  EXPECT_FLOAT_EQ(cover->alpha, 0);
  EXPECT_FALSE(menu->open_teach);
  // Twice within the fade: the first ends at once and the reverse starts.
  menu->teach_action();
  frames(3);
  menu->teach_action();
  EXPECT_FLOAT_EQ(cover->alpha, 1) << "the first fade was completed";
  seconds(0.4f);
  EXPECT_FLOAT_EQ(cover->alpha, 0);
  // Hidden, it takes no pointers: the buttons under it still answer.
  ASSERT_TRUE(click("Menu/Buttons/Teach"));
  EXPECT_TRUE(menu->open_teach);
  seconds(0.4f);
  ASSERT_TRUE(click("Menu/Teach_cover"));  // shown, a click anywhere closes it
  EXPECT_FALSE(menu->open_teach);
}

TEST_F(Menu, QuitEndsTheRun) {
  focus->focus(6);
  tap_key(eng::Key::Enter);
  EXPECT_TRUE(engine->quit_requested());
}

}  // namespace
