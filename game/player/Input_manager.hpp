#pragma once
// Turns the keyboard, a gamepad, the on-screen stick and the on-screen
// buttons into one movement direction and a set of one-frame action flags
// that the player's states read. It also keeps the player's current and
// previous attack kind and toggles the pause panel.
//
// It runs first in the update phase: its step clears the flags and sets the
// keyboard's and gamepad's; the on-screen buttons are dispatched right after
// it, so their flags are still set when the player reads them.
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "game/characters/attck_type.hpp"
#include "game/core/SigleManger.hpp"

namespace eng {
class Joystick;
}

class Input_manager : public SigleManger_Mono<Input_manager> {
  ENG_COMPONENT(Input_manager)
 public:
  bool Attack = false;
  bool Strong = false;        // named button "Strong" only
  bool Comboe = false;        // cleared every frame; nothing sets it
  bool shoot = false;         // named button "Shoot" only
  bool Light_attack = false;  // named button "Light", while light_skill_enbale
  bool Run = false;
  bool Card_skill = false;
  bool eye_skill = false;
  bool shoes_skill = false;
  bool un_input = false;      // all input ignored (cutscenes, defeat)
  bool player_input = true;   // player control on; off while paused
  bool is_shoot_state = false;
  eng::Vec2 Cur_input;        // unit length or (0, 0)
  eng::Vec2 joy_input;
  eng::Vec2 keyboud_input;
  attck_type cur_attack = attck_type::Null;
  attck_type last_attack = attck_type::Null;
  float left_trigger_time = 0;   // double-tap window of A
  float right_trigger_time = 0;  // double-tap window of D
  eng::Ref<eng::Joystick> joystic;
  bool is_joysitc = false;
  bool Move_boos_room = false;
  bool light_skill_enbale = false;

  // Before the on-screen buttons and everything else.
  int execution_order() const override { return -1000; }
  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  void attack_bttn_action() { Attack = true; }
  void Run_bttn_action() { Run = true; }
  void eye_bttn_action();
  void card_bttn_action();
  void shoes_bttn_action();
  void Button_Input(const std::string& name);
  void rest_input();
  void Clear_attack();
  void set_cur_attack(attck_type type);

 private:
  // A skill button: cost in energy, the flag it sets, the cooldown it reads.
  void skill_button(float cost, bool& flag, float cooldown_left, void (*refuse)());
};
