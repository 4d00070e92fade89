// The HUD's other parts: cooldown overlays in both layouts, the refusal
// shake, buff slots by name, the bug panel fed by the log, the FPS label,
// the layout the session picks and the touch buttons' bindings.
#include <stdexcept>

#include "engine/ui/joystick.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/Exception_handle.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/Pause_Panel.hpp"
#include "game/ui/Sucesses_Panel.hpp"
#include "tests/game/ui/hud_fixture.hpp"

namespace hud_test {
namespace {

using Setter = void (*)(UI_Manager&, float);
using Overlay = eng::Image* (*)(UI_Manager&);

// One row per skill: the call that sets its cooldown and the overlay it should reach in each
// layout. The members are plain function pointers that take the HUD as an argument, so the table
// can be built before a HUD exists and still works after start() has replaced it.
struct SkillCase {
  const char* skill;
  Setter set;
  Overlay touch, keys;
};
const SkillCase kSkills[] = {
    {"eye", [](UI_Manager& u, float v) { u.update_CD_Eye(v); },
     [](UI_Manager& u) { return u.eye_skill_cd.get(); },
     [](UI_Manager& u) { return u.PC_eye_skill_cd.get(); }},
    {"shoes", [](UI_Manager& u, float v) { u.update_CD_shose(v); },
     [](UI_Manager& u) { return u.shoes_skill_cd.get(); },
     [](UI_Manager& u) { return u.PC_shoes_skill_cd.get(); }},
    {"card", [](UI_Manager& u, float v) { u.update_CD_card(v); },
     [](UI_Manager& u) { return u.card_skill_cd.get(); },
     [](UI_Manager& u) { return u.PC_card_skill_cd.get(); }},
};

// Adds nothing to HudTest but the suite's name; every test starts from the fresh HUD that SetUp
// builds.
class Hud : public HudTest {};

// All six overlays are zeroed before each setter runs, then all six are read. For "eye" the two
// eye overlays must be 0.25 and the other four still 0, which catches a setter wired to another
// skill's image as well as one that misses a layout.
TEST_F(Hud, ACooldownSetsBothLayoutsOverlaysAndNoOther) {
  for (const SkillCase& c : kSkills) {
    for (const SkillCase& o : kSkills) {
      o.touch(*hud)->fill_amount = 0;
      o.keys(*hud)->fill_amount = 0;
    }
    c.set(*hud, 0.25f);
    for (const SkillCase& o : kSkills) {
      // Both references point into kSkills, so equal addresses mean the same row.
      float want = &o == &c ? 0.25f : 0.0f;
      EXPECT_FLOAT_EQ(o.touch(*hud)->fill_amount, want) << c.skill << " -> touch " << o.skill;
      EXPECT_FLOAT_EQ(o.keys(*hud)->fill_amount, want) << c.skill << " -> keys " << o.skill;
    }
  }
  // The touch layout is hidden on a desktop run; its overlays still follow.
  EXPECT_FALSE(hud->android_part->game_object().active_self());
}

// The shake test below takes an overlay's parent to be its button. An extra object between the two
// would make it watch the wrong transform, so the parent must carry both an Image and a
// RectTransform.
TEST_F(Hud, TheOverlaysAreDirectChildrenOfTheirButtons) {
  for (const SkillCase& c : kSkills) {
    for (Overlay o : {c.touch, c.keys}) {
      eng::Transform* button = o(*hud)->transform().parent();
      ASSERT_TRUE(button) << c.skill;
      bool is_button = button->game_object().get_component<eng::Image>() &&
                       button->game_object().get_component<eng::RectTransform>();
      EXPECT_TRUE(is_button) << c.skill;
    }
  }
}

TEST_F(Hud, ARefusedSkillShakesItsButtonInBothLayouts) {
  hud->Show_layout(true);  // both parents must move, shown or not
  eng::Transform* touch = hud->eye_skill_cd->transform().parent();
  eng::Transform* keys = hud->PC_eye_skill_cd->transform().parent();
  // The rest positions are read after the layout change and before the first shake, as the end of
  // the test compares against them exactly.
  eng::Vec3 t0 = touch->local_position(), k0 = keys->local_position();
  eng::Vec3 card0 = hud->card_skill_cd->transform().parent()->local_position();
  hud->Interbal_eye();
  // Three frames in, the shake is still under way, so both eye buttons are off their rest position
  // while the card's has not moved.
  frames(3);
  EXPECT_NE(touch->local_position(), t0);
  EXPECT_NE(keys->local_position(), k0);
  EXPECT_EQ(hud->card_skill_cd->transform().parent()->local_position(), card0);
  // A second refusal mid-shake restarts it from the rest position.
  hud->Interbal_eye();
  // The second refusal came while the buttons were displaced. Had it taken that displaced position
  // as its rest, the buttons would end up there and these exact comparisons would fail.
  seconds(0.4f);
  EXPECT_EQ(touch->local_position(), t0);
  EXPECT_EQ(keys->local_position(), k0);
}

// The slot indexes Buff_Roots and Buff_Icons alike, so a buff's root and icon must sit at the same
// position in both lists.
struct BuffCase {
  const char* name;
  int slot;
};
const BuffCase kBuffs[] = {{"护盾", 0}, {"激光", 1}, {"续航", 2}, {"幻影", 3}};

TEST_F(Hud, BuffsAreFoundByName) {
  ASSERT_EQ(hud->Buff_Roots.size(), 4u);
  for (const BuffCase& b : kBuffs) {
    // With every root off, only the Update_Buff call below can turn one on. The icons need no such
    // reset, since each round ends by setting its own back to white.
    for (auto& r : hud->Buff_Roots) r->set_active(false);
    hud->Update_Buff(b.name, true);
    hud->update_Buff_State(b.name, true);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(hud->Buff_Roots[i]->active_self(), i == b.slot) << b.name << " slot " << i;
      // An active state greys the icon to half brightness; the other slots must stay white.
      eng::Color want = i == b.slot ? eng::Color{0.5f, 0.5f, 0.5f, 1} : eng::Color{1, 1, 1, 1};
      EXPECT_EQ(hud->Buff_Icons[i]->color, want) << b.name << " slot " << i;
    }
    hud->update_Buff_State(b.name, false);
    EXPECT_EQ(hud->Buff_Icons[b.slot]->color, (eng::Color{1, 1, 1, 1}));
    hud->Update_Buff(b.name, false);
    EXPECT_FALSE(hud->Buff_Roots[b.slot]->active_self());
  }
}

// The names tried are empty, a translation, a known name with a space inside it, and an unrelated
// word. Slot 0 is shown first, so a failed lookup that fell back to the first slot would be seen:
// it would hide that root or grey its icon.
TEST_F(Hud, AnUnknownBuffNameDoesNothing) {
  hud->Update_Buff("护盾", true);
  for (const char* name : {"", "shield", "护 盾", "Pause"}) {
    hud->Update_Buff(name, false);
    hud->update_Buff_State(name, true);
  }
  EXPECT_TRUE(hud->Buff_Roots[0]->active_self());
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(hud->Buff_Roots[i]->active_self());
  for (auto& icon : hud->Buff_Icons) EXPECT_EQ(icon->color, (eng::Color{1, 1, 1, 1}));
}

TEST_F(Hud, TheShieldBarShowsWithTheShieldBuff) {
  // Asked of the whole hierarchy, because a bar that is itself active is still unseen under an
  // inactive parent.
  EXPECT_FALSE(hud->Shield_slider->game_object().active_in_hierarchy());
  hud->Update_Buff("护盾", true);
  EXPECT_TRUE(hud->Shield_slider->game_object().active_in_hierarchy());
  hud->Update_Player_shield(0.4f);
  EXPECT_FLOAT_EQ(hud->Shield_slider->fill_amount, 0.4f);
}

// Health is read with no frame in between. Energy is given as current and maximum, so 50 of 200
// must settle at 0.25; after three frames it is still on its way down from full. A maximum of 0
// must give 0, not the infinite result of dividing 10 by it.
TEST_F(Hud, HealthIsSetAtOnceAndEnergyGlidesThere) {
  hud->Update_Player_health(0.3f);
  EXPECT_FLOAT_EQ(hud->health_slider->fill_amount, 0.3f);
  hud->Update_Player_Mp(50, 200);
  frames(3);
  EXPECT_GT(hud->magic_slider->fill_amount, 0.25f);
  EXPECT_LT(hud->magic_slider->fill_amount, 1.0f);
  seconds(0.25f);
  EXPECT_FLOAT_EQ(hud->magic_slider->fill_amount, 0.25f);
  hud->Update_Player_Mp(10, 0);  // no energy at all reads as empty
  seconds(0.25f);
  EXPECT_FLOAT_EQ(hud->magic_slider->fill_amount, 0);
}

// ---- The bug panel ----

TEST_F(Hud, AnErrorOpensTheBugPanelWithTheReportAndFreezesTheGame) {
  ASSERT_FALSE(hud->bug_panel->active_self());
  // The entry reaches the panel within this call, as no frame runs before the checks. The third
  // argument ends up as the stack trace.
  eng::Log::write(eng::LogLevel::Error, "no clip named 受击", "Audio_Play.update");
  EXPECT_TRUE(hud->bug_panel->active_self());
  EXPECT_EQ(
      hud->Bug_text->text,
      "LogType:Error\n[exception message]:no clip named 受击\n[stack trace]：Audio_Play.update");
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 0);
  // The close button unfreezes; it works at time scale 0.
  ASSERT_TRUE(ui().click("HUD/Bug_panel/Frame/Close"));
  frames(1);
  EXPECT_FALSE(hud->bug_panel->active_self());
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
}

// Plain log lines and warnings must neither open the panel nor write to it; the other three levels
// do both, with the level's name on the first line. No trace is passed here, so the text ends
// right after its label.
TEST_F(Hud, EachKindOfEntryOpensThePanelOrNot) {
  struct Case {
    eng::LogLevel level;
    bool opens;
    const char* text;
  };
  const Case cases[] = {
      {eng::LogLevel::Log, false, ""},
      {eng::LogLevel::Warning, false, ""},
      {eng::LogLevel::Error, true, "LogType:Error\n[exception message]:m\n[stack trace]："},
      {eng::LogLevel::Assert, true, "LogType:Assert\n[exception message]:m\n[stack trace]："},
      {eng::LogLevel::Exception, true, "LogType:Exception\n[exception message]:m\n[stack trace]："},
  };
  for (const Case& c : cases) {
    // Closing the panel and clearing its text keeps one entry's result from passing for the next
    // one's.
    hud->close_bug_panel();
    hud->Bug_text->text.clear();
    eng::Log::write(c.level, "m");
    EXPECT_EQ(hud->bug_panel->active_self(), c.opens) << eng::to_string(c.level);
    EXPECT_EQ(hud->Bug_text->text, c.text) << eng::to_string(c.level);
  }
}

// A component whose update fails, as a broken fighter state would.
class Throws final : public eng::Behaviour {
  ENG_COMPONENT(Throws)
 public:
  void update() override { throw std::runtime_error("state update failed"); }
};

TEST_F(Hud, AThrowingUpdateIsReportedOnThePanel) {
  world().create("Broken")->add_component<Throws>();
  frames(1);
  ASSERT_TRUE(hud->bug_panel->active_self());
  // Searching backwards from position 0 can match only at the very start, so this is a "begins
  // with" test. The rest of the trace is left open apart from the name looked for below.
  EXPECT_EQ(hud->Bug_text->text.rfind(
                "LogType:Exception\n[exception message]:state update failed\n[stack trace]：", 0),
            0u)
      << hud->Bug_text->text;
  EXPECT_NE(hud->Bug_text->text.find("Throws"), std::string::npos)
      << "the trace names the callback";
  // Frozen: game time stands until the panel is closed.
  float t = eng::Time::time();
  frames(5);
  EXPECT_FLOAT_EQ(eng::Time::time(), t);
}

TEST_F(Hud, WithTheHandlerOffTheLogIsIgnored) {
  // The template's handler goes; one left with IsHandler off registers nothing.
  auto* reporter = world().find_object_of_type<Exception_handle>();
  ASSERT_TRUE(reporter);
  world().destroy(reporter);
  world().create("Quiet")->add_component<Exception_handle>();
  // A frame passes before the entry is logged, so that the swap of handlers has taken effect.
  frames(1);
  eng::Log::error("nobody listens");
  EXPECT_FALSE(hud->bug_panel->active_self());
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
}

TEST_F(Hud, AGoneHudNoLongerListens) {
  world().destroy(hud_object);
  frames(1);
  eng::Log::error("after the HUD");  // must not reach a destroyed HUD
  // An error that was still handled would have set the time scale to 0, so 1 shows that nothing
  // reacted.
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
}

// ---- Labels ----

TEST_F(Hud, TheFpsLabelShowsOneFramesRateWithTwoDecimals) {
  EXPECT_EQ(UI_Manager::Fps_text(1.0f / 60), "FPS:60.00");
  EXPECT_EQ(UI_Manager::Fps_text(1.0f / 120), "FPS:120.00");
  // 1 / 0.0167 is 59.8802, which is cut to two decimals as 59.88.
  EXPECT_EQ(UI_Manager::Fps_text(0.0167f), "FPS:59.88");
  EXPECT_EQ(UI_Manager::Fps_text(0.5f), "FPS:2.00");
  // In the game it refreshes about once a second of game time.
  hud->fps_text->text.clear();
  // Half a second is 30 frames, too early for a refresh; the next 36 bring the total to 1.1 s,
  // past the one-second mark. Each frame lasts 1/60 s, hence 60.00.
  seconds(0.5f);
  EXPECT_EQ(hud->fps_text->text, "");
  seconds(0.6f);
  EXPECT_EQ(hud->fps_text->text, "FPS:60.00");
}

// A whole number is written without decimals, so 3 gives "3" and not "3.0". Both 0 and -1 must
// clear the label, which also wipes the text left by the case before.
TEST_F(Hud, TheLightCooldownLabelIsEmptyUnlessPositive) {
  struct Case {
    float value;
    const char* text;
  };
  for (Case c : {Case{2.5f, "2.5"}, Case{3, "3"}, Case{0.1f, "0.1"}, Case{0, ""}, Case{-1, ""}}) {
    hud->update_light_cd(c.value);
    EXPECT_EQ(hud->light_skill_cd->text, c.text) << c.value;
  }
}

// ---- Layouts and buttons ----

TEST_F(Hud, ADesktopRunShowsTheKeyboardLayout) {
  EXPECT_TRUE(hud->pc_part->game_object().active_self());
  EXPECT_FALSE(hud->android_part->game_object().active_self());
}

TEST_F(Hud, ATouchRunShowsTheTouchLayoutWithItsJoystick) {
  // The config must change before start(), which builds a new engine from it and points hud and
  // input at the new objects. Pointers kept from before that call must not be used.
  config.touch = true;
  start();
  EXPECT_TRUE(hud->android_part->game_object().active_self());
  EXPECT_FALSE(hud->pc_part->game_object().active_self());
  ASSERT_TRUE(input->joystic);
  EXPECT_EQ(input->joystic->transform().parent(), hud->android_part.get());
}

// Each click is followed by two frames: after the first the button's flag must be set, after the
// second it must have cleared itself. A flag that stayed set would go on triggering its action.
TEST_F(Hud, EachTouchButtonSetsItsFlag) {
  config.touch = true;
  start();
  Game_Data::Instance->skill_uncd = true;  // skills without a player or energy
  struct Case {
    const char* button;
    // A pointer to member names the flag without naming an object, so it is read through whichever
    // Input_manager start() has just made.
    bool Input_manager::*flag;
  };
  const Case cases[] = {
      {"Attack", &Input_manager::Attack},     {"Run", &Input_manager::Run},
      {"Eye", &Input_manager::eye_skill},     {"Card", &Input_manager::Card_skill},
      {"Shoes", &Input_manager::shoes_skill},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(ui().click(std::string("HUD/android_part/") + c.button)) << c.button;
    frames(1);
    EXPECT_TRUE(input->*c.flag) << c.button;
    frames(1);
    EXPECT_FALSE(input->*c.flag) << c.button << ": a one-frame flag";
  }
}

// Showing the gun button hides both the normal and the strong attack button, and the shoot button
// then has to raise the same Attack flag that the normal one does. Hiding it brings the normal
// button back.
TEST_F(Hud, TheGunButtonStillAttacks) {
  config.touch = true;
  start();
  hud->Show_Gun_btn();
  EXPECT_FALSE(hud->attack_btn->active_self());
  EXPECT_FALSE(hud->Strong_btn->active_self());
  EXPECT_TRUE(hud->shoot_btn->active_self());
  ASSERT_TRUE(ui().click("HUD/android_part/Shoot"));
  frames(1);
  EXPECT_TRUE(input->Attack);
  hud->Hide_Gun_btn();
  EXPECT_TRUE(hud->attack_btn->active_self());
  EXPECT_FALSE(hud->shoot_btn->active_self());
}

TEST_F(Hud, AfterTheGunSwapTheShownButtonStillStartsThePlayersAttack) {
  config.touch = true;
  start();
  // The fixture gives the session neither a table nor a player, so this test supplies both, and
  // does so after start(), which replaces the session.
  Game_Data::Instance->data_table = Game_Data_Table_ref("tables/Game_Data_Table.json");
  auto* player =
      world()
          .instantiate(eng::PrefabLibrary::get("Player"), {0, 0, 0}, eng::Quat::identity())
          ->get_component<player_control>();
  Game_Data::Instance->Player = player;
  seconds(0.5f);
  // Ruling out an attack already under way means the state seen at the end was started by the
  // click.
  ASSERT_NE(player->Cur_state, state_Type_player::attack);
  hud->Show_Gun_btn();  // what the boss-room cutscene does at its end
  ASSERT_TRUE(ui().click("HUD/android_part/Shoot"));
  frames(1);
  EXPECT_TRUE(input->Attack);
  EXPECT_EQ(player->Cur_state, state_Type_player::attack);
}

// Opening must set the session's pause flag and stop time together, and closing must let time run
// again. The refusal is tried last, with the panel already closed, so finding it closed afterwards
// shows that the open call was turned down.
TEST_F(Hud, TheSettingsButtonAndEscapeOpenAndCloseThePause) {
  ASSERT_TRUE(hud->setting_panel);
  ASSERT_TRUE(ui().click("HUD/Menu_buttons/Settings"));
  frames(1);
  EXPECT_TRUE(hud->setting_panel->is_open());
  EXPECT_TRUE(Game_Data::Instance->On_Puase);
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 0);
  hud->Toggle_setting_panel();  // what Escape does
  EXPECT_FALSE(hud->setting_panel->is_open());
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
  Game_Data::Instance->game_end = true;
  hud->Open_setting_panel();
  EXPECT_FALSE(hud->setting_panel->is_open()) << "no pause once the fight has ended";
}

TEST_F(Hud, TheVictoryTimeReadsMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // The fraction is dropped, not rounded: 83.7 s is 83 whole seconds, or 1 minute 23, and 59.9 s
  // stays at "00 : 59" instead of turning into a minute. Minutes are padded to two digits but may
  // grow beyond them, so 6000 s reads "100 : 00" with no hours.
  for (Case c : {Case{83.7f, "01 : 23"}, Case{605.2f, "10 : 05"}, Case{59.9f, "00 : 59"},
                 Case{0, "00 : 00"}, Case{6000, "100 : 00"}})
    EXPECT_EQ(Sucesses_Panel::time_text(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace hud_test
