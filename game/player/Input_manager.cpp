/*
 * Gathers one frame of player input into flags and a direction. update clears the flags, handles
 * the panel keys, then reads movement, skills, attack and the double tap that starts a run; the
 * on-screen buttons add their flags afterwards through the *_bttn_action methods and Button_Input.
 * The skill buttons go through skill_button, which checks cooldown and energy first, while the
 * skill keys set their flags in update without those checks. The attack kinds are separate from
 * this cycle and last until the next set_cur_attack or Clear_attack.
 */
#include "game/player/Input_manager.hpp"

#include "game/ui/Settings_Panel.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/joystick.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Input_manager);
ENG_METHOD(Input_manager, attack_bttn_action);
ENG_METHOD(Input_manager, Run_bttn_action);
ENG_METHOD(Input_manager, eye_bttn_action);
ENG_METHOD(Input_manager, card_bttn_action);
ENG_METHOD(Input_manager, shoes_bttn_action);
ENG_METHOD(Input_manager, Button_Input);
ENG_METHOD(Input_manager, rest_input);

using eng::Input;
using eng::Key;

void Input_manager::visit_fields(eng::FieldVisitor& v) {
  v.field("un_input", un_input);
  v.field("player_input", player_input);
  v.field("joystic", joystic);
  v.field("light_skill_enbale", light_skill_enbale);
  v.field("cur_attack", cur_attack);
  v.field("last_attack", last_attack);
}

void Input_manager::awake() {
  SigleManger_Mono::awake();
  player_input = true;
}

void Input_manager::rest_input() {
  Attack = Strong = Comboe = shoot = Light_attack = Run = Card_skill = eye_skill = shoes_skill =
      false;
}

void Input_manager::update() {
  // Clearing comes before the first return, so a flag lasts one frame at most and none survives
  // from the frame before when un_input is on.
  rest_input();
  if (un_input) return;
  // Escape, or the pad's Start, toggles the pause panel even while paused;
  // over the settings panel the keys are the panel's.
  bool panel_keys = !Settings_Panel::Takes_pause_keys();
  if (panel_keys && Input::get_action_released("pause"))
    if (auto* ui = UI_Manager::Instance.get()) ui->Toggle_setting_panel();
  // P, or the pad's Back, opens the phone (and closes it again).
  if (panel_keys && Input::get_action_released("phone"))
    if (auto* ui = UI_Manager::Instance.get()) ui->Toggle_phone_panel();
  // player_input is off while paused, so the panel keys have to be handled above this return;
  // below it they could not close the panel again. Past this point Cur_input and the tap windows
  // keep their last values.
  if (!player_input) return;
  keyboud_input = {Input::get_axis_raw(eng::Axis::Horizontal), Input::get_axis_raw(eng::Axis::Vertical)};
  joy_input = joystic ? eng::Vec2{joystic->horizontal(), joystic->vertical()} : eng::Vec2{};
  eng::Vec2 v = keyboud_input + joy_input;
  float len = v.length();
  // The result has length 1 or 0, however far the stick is tilted: (0.3, 0) becomes (1, 0), and
  // (1, 1) about (0.71, 0.71). The threshold avoids dividing by zero when nothing is held or the
  // two sources cancel out.
  Cur_input = len > 1e-5f ? v / len : eng::Vec2{};
  float dt = eng::Time::delta_time();
  left_trigger_time -= dt;
  right_trigger_time -= dt;
  // Skills fire when their key (or pad button) comes up.
  if (Input::get_action_released("skill_2")) Card_skill = true;
  if (Input::get_action_released("skill_1")) eye_skill = true;
  if (Input::get_action_released("skill_3")) shoes_skill = true;
  if (!Input::get_key_up(Key::E) && Input::get_action_pressed("attack")) Attack = true;
  // The pad's run button asks for a run directly, like the on-screen one.
  if (Input::get_action_pressed("run")) Run = true;
  if (Run) return;
  if (Input::get_key_down(Key::D)) {
    // A second D within 0.3 seconds runs: tapped again after 0.2, 0.1 is left and Run is set;
    // after 0.35 the window is negative and the tap opens a new one. Zeroing the window keeps a
    // third tap from counting as another double. A has its own window, so D followed by A does not
    // run.
    if (right_trigger_time > 0) {
      Run = true;
      right_trigger_time = 0;
      return;
    }
    right_trigger_time = 0.3f;
  }
  if (Input::get_key_down(Key::A)) {
    if (left_trigger_time > 0) {
      Run = true;
      left_trigger_time = 0;
    } else {
      left_trigger_time = 0.3f;
    }
  }
}

// skill_uncd skips every check, even the one for a player. Otherwise a press during the cooldown
// is ignored silently, and only a lack of energy shows the tip and calls refuse. Energy equal to
// the cost is enough, and nothing is deducted here.
void Input_manager::skill_button(float cost, bool& flag, float cooldown_left, void (*refuse)()) {
  Game_Data* g = Game_Data::Instance.get();
  if (g && g->skill_uncd) {
    flag = true;
    return;
  }
  player_control* p = g ? g->Player.get() : nullptr;
  if (!p) return;
  if (cooldown_left > 0) return;
  if (p->Cur_Mp < cost) {
    if (auto* fx = Spawn_Mananger::Instance.get()) fx->Spawm_tip<player_control>();
    refuse();
    return;
  }
  flag = true;
}

namespace {
player_control* the_player() {
  Game_Data* g = Game_Data::Instance.get();
  return g ? g->Player.get() : nullptr;
}
// Returns 0 without a player; skill_button looks the player up again and stops there by itself.
float cd_of(float player_control::*field) {
  player_control* p = the_player();
  return p ? p->*field : 0;
}
}  // namespace

void Input_manager::eye_bttn_action() {
  // refuse is a plain function pointer, so these lambdas can't capture anything and fetch the UI
  // themselves.
  skill_button(15, eye_skill, cd_of(&player_control::eye_skill_Cur_cd), [] {
    if (auto* ui = UI_Manager::Instance.get()) ui->Interbal_eye();
  });
}

void Input_manager::card_bttn_action() {
  skill_button(60, Card_skill, cd_of(&player_control::card_skill_Cur_cd), [] {
    if (auto* ui = UI_Manager::Instance.get()) ui->Interbal_card();
  });
}

void Input_manager::shoes_bttn_action() {
  skill_button(90, shoes_skill, cd_of(&player_control::shoes_skill_Cur_cd), [] {
    if (auto* ui = UI_Manager::Instance.get()) ui->Interbal_shoes();
  });
}

void Input_manager::Button_Input(const std::string& name) {
  if (un_input) return;
  if (name == "Attack") {
    eng::Log::info("attack");
    Attack = true;
  } else if (name == "Strong") {
    Strong = true;
  } else if (name == "Shoot") {
    shoot = true;
  } else if (name == "Light") {
    if (light_skill_enbale) Light_attack = true;
  } else if (name == "Run") {
    Run = true;
  }
}

void Input_manager::Clear_attack() {
  cur_attack = attck_type::Null;
  last_attack = attck_type::Null;
}

// last_attack keeps the latest kind that was not Null: setting Null after a light attack moves
// that attack into last_attack, and setting Null again leaves it there.
void Input_manager::set_cur_attack(attck_type type) {
  if (cur_attack != attck_type::Null) last_attack = cur_attack;
  cur_attack = type;
}
