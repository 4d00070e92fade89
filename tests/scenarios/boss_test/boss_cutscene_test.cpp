// The real Boss_Test hall, headless: the player walking into the boss-room
// cutscene's trigger, the cutscene itself, and the boss music it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/platform.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_backend.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/event_system.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/enemies/boss/Korvan_Humam_Control.hpp"
#include "game/level/Camer_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/level/Room_Boss_spawn.hpp"
#include "game/level/anima_scene.hpp"
#include "game/player/Input_manager.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/support/test_world.hpp"

namespace {

int log_count(const std::string& text) {
  int n = 0;
  for (auto& e : eng::Log::captured())
    if (e.message.find(text) != std::string::npos) ++n;
  return n;
}

class BossCutscene : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(eng::install_platform(*engine));
    world().set_scene_folder(testing_support::content_dir() + "/scenes");
    world().load_scene_now("Boss_Test");
    frames(1);
    cut = find<anima_scene>("Boss_anim");
    player = find<player_control>("Player");
    ASSERT_TRUE(cut && player && !cut->Show_list.empty());
    boss_go = cut->Show_list[0].get();
    ASSERT_TRUE(boss_go);
  }
  template <class C>
  C* find(const std::string& name) {
    eng::GameObject* go = world().find(name);
    return go ? go->get_component<C>() : nullptr;
  }
  void walk_into_trigger() {
    player->transform().set_position({-3, 0, 0});
    player->zero_Velocity();
    for (int i = 0; i < 10 && !cut->is_play; ++i) frames(1);
    ASSERT_TRUE(cut->is_play);
  }
  // Frames until the cutscene has handed back (it switches its object off).
  template <class Each>
  void play_to_end(Each each) {
    for (int i = 0; i < 60 * 30 && cut->game_object().active_self(); ++i) {
      frames(1);
      each();
    }
    ASSERT_FALSE(cut->game_object().active_self())
        << "the cutscene never ended: " << cut->an->state_time() << " s in, at " << eng::Time::time();
  }
  // The music source's records as "op clip".
  std::vector<std::string> music() const {
    std::vector<std::string> out;
    for (const auto& r : eng::AudioSystem::current()->null_backend()->records())
      if (r.source == "Bgm_Audio_source") out.push_back(std::string(eng::to_string(r.op)) + " " + r.clip);
    return out;
  }
  anima_scene* cut = nullptr;
  player_control* player = nullptr;
  eng::GameObject* boss_go = nullptr;
};

TEST_F(BossCutscene, ItPlaysOnceLockedPansSlowsForTheShotAndHandsThePlayerBack) {
  // The boss stands still and inactive until the end.
  eng::Vec3 boss_at = boss_go->transform().position();
  frames(120);
  EXPECT_FALSE(boss_go->active_self());
  EXPECT_EQ(boss_go->transform().position(), boss_at);

  walk_into_trigger();
  EXPECT_FALSE(player->game_object().active_self()) << "the real player is hidden";
  EXPECT_TRUE(Input_manager::Instance->un_input);
  Panel_Manger* panels = Panel_Manger::Instance.get();
  EXPECT_TRUE(panels->Un_open_Panel);
  panels->Open_panel("Pause");
  EXPECT_EQ(panels->cur_panel, Cur_Panel::Null) << "no panel opens during the cutscene";
  Room_Boss_spawn* room = find<Room_Boss_spawn>("Boss_room");
  ASSERT_TRUE(room);
  EXPECT_FALSE(room->start_room);

  Camer_Manager* cam = Camer_Manager::Instance.get();
  float cam_min = 1e9f, cam_max = -1e9f, slowest = 1;
  bool boss_still = true, second_start = false;
  int frame = 0;
  play_to_end([&] {
    float x = cam->Camera_root->position().x;
    cam_min = std::min(cam_min, x);
    cam_max = std::max(cam_max, x);
    slowest = std::min(slowest, eng::Time::time_scale());
    if (cut->game_object().active_self())  // (the last frame is the one that wakes it)
      boss_still = boss_still && !boss_go->active_self() && boss_go->transform().position() == boss_at;
    if (++frame == 30) {  // the player double walks on the trigger again: ignored
      double t = cut->an->state_time();
      cut->on_trigger_enter(*player->game_object().get_component<eng::Collider2D>());
      second_start = cut->an->state_time() < t;
    }
  });
  EXPECT_TRUE(boss_still) << "the boss wakes only when the cutscene ends";
  EXPECT_FALSE(second_start);
  EXPECT_NEAR(cam_min, cam->boss_pan_start.x, 0.05f) << "the pan starts at the hall's near side";
  EXPECT_NEAR(cam_max, cam->boss_pan_end.x, 0.05f) << "and reaches its far side";
  EXPECT_FLOAT_EQ(slowest, 0.3f) << "the shot is slowed";
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
  EXPECT_EQ(log_count("gunshot"), 1) << "one shot sound";
  EXPECT_EQ(log_count("heal"), 1);
  EXPECT_EQ(cut->kovran_anim->current_animation(), "尊者二飞升");

  // Handed back: (126, 0.32) of the hall's frame, which Boss_Test keeps at x -131.
  EXPECT_EQ(cut->transform().position().x, -131);
  EXPECT_TRUE(player->game_object().active_self());
  eng::Vec3 p = player->transform().position();
  EXPECT_NEAR(p.x, 126 - 131, 1e-3f);
  EXPECT_NEAR(p.y, 0.32f, 1e-3f);
  EXPECT_TRUE(Input_manager::Instance->is_shoot_state);
  EXPECT_FALSE(Input_manager::Instance->un_input);
  EXPECT_FALSE(panels->Un_open_Panel);
  EXPECT_FALSE(cam->Anim_state) << "the camera follows again";
  EXPECT_NEAR(cam->Camera_root->position().x, p.x, 1e-3f);
  EXPECT_TRUE(boss_go->active_self());
  EXPECT_TRUE(room->start_room) << "the waves start";
  auto* boss = boss_go->get_component<Korvan_Humam_Control>();
  ASSERT_TRUE(boss);
  frames(120);
  EXPECT_NE(boss_go->transform().position(), boss_at) << "the boss moves once awake";
}

// The touch layout after the cutscene: the gun button it shows attacks.
TEST_F(BossCutscene, AfterItTheTouchGunButtonStartsTheAttackCombo) {
  UI_Manager::Instance->Show_layout(true);
  walk_into_trigger();
  play_to_end([] {});
  frames(30);
  ASSERT_TRUE(UI_Manager::Instance->shoot_btn->active_self());
  EXPECT_FALSE(UI_Manager::Instance->attack_btn->active_self());
  ASSERT_TRUE(world().subsystem<eng::EventSystem>()->click("HUD/android_part/Shoot"));
  frames(1);
  EXPECT_TRUE(Input_manager::Instance->Attack);
  EXPECT_EQ(player->Cur_state, state_Type_player::attack);
}

// One boss loop from the shot to the boss's death: no cut, no restart, also
// across the pause panel opening and closing.
TEST_F(BossCutscene, TheBossLoopRunsUncutFromTheShotToTheBossDeath) {
  Game_Data::Instance->unhurt = true;  // the player outlasts the fight
  // The street track shares the music source; its loop is due to restart
  // it 12 s from now, in the middle of the boss loop.
  Audio_Manager::Instance->cur_time = 12;
  walk_into_trigger();
  play_to_end([] {});
  std::vector<std::string> at_end = music();
  ASSERT_FALSE(at_end.empty());
  EXPECT_EQ(at_end.back(), "play boss") << "the loop starts with the shot";
  size_t boss_start = at_end.size() - 1;
  frames(60);
  UI_Manager::Instance->Open_setting_panel();
  EXPECT_EQ(Panel_Manger::Instance->cur_panel, Cur_Panel::pasue);
  frames(120);
  UI_Manager::Instance->Toggle_setting_panel();
  for (int i = 0; i < 120 && Panel_Manger::Instance->cur_panel != Cur_Panel::Null; ++i) frames(1);
  EXPECT_EQ(Panel_Manger::Instance->cur_panel, Cur_Panel::Null);
  EXPECT_FLOAT_EQ(eng::Time::time_scale(), 1);
  frames(60);
  auto* boss = boss_go->get_component<Korvan_Humam_Control>();
  for (int i = 0; i < 60 * 20 && boss->Un_Hurt; ++i) frames(1);  // not during a special move
  boss->Cur_Health = 5;
  boss->On_hurt(50, player->position2(), {0, 0}, 2, true);
  ASSERT_TRUE(boss->is_die);
  std::vector<std::string> to_death = music();
  for (int i = 0; i < 60 * 20 && log_count("dead_2") == 0; ++i) frames(1);
  ASSERT_EQ(log_count("dead_2"), 1) << "the boss died and the victory panel opened";
  std::vector<std::string> rest(to_death.begin() + static_cast<long>(boss_start), to_death.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"play boss", "pause boss", "resume boss"}));
  // The victory panel then pauses it, like every panel: nothing restarts it.
  std::vector<std::string> all = music();
  std::vector<std::string> after(all.begin() + static_cast<long>(to_death.size()), all.end());
  EXPECT_EQ(after, (std::vector<std::string>{"pause boss"}));
}

}  // namespace
