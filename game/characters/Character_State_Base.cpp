// The parts of State_Base that read its owner fighter (the construction-time
// copies of its animation players and body, the state it mirrors, its
// skeleton): they live with Character, so the state machine in game/core
// needs nothing of it.
#include "engine/anim/players.hpp"
#include "engine/core/log.hpp"
#include "engine/time/time.hpp"
#include "game/characters/Character.hpp"
#include "game/core/State_Machine.hpp"

// Copies the animation players and body once, at construction, so the owner's set-up must have
// found them before its states are built. With a null owner these pointers are all null.
State_Base::State_Base(Character* owner, state_Type_player type)
    : an(owner ? owner->an : nullptr),
      spine(owner ? owner->spine : nullptr),
      rb(owner ? owner->rb : nullptr),
      SM(owner ? &owner->SM : nullptr),
      state_type(type),
      character(owner) {}

State_Base::State_Base(Character* owner, state_Type_player type, const Spine_Anim_Asset* anim)
    : an(owner ? owner->an : nullptr),
      rb(owner ? owner->rb : nullptr),
      SM(owner ? &owner->SM : nullptr),
      state_type(type),
      character(owner) {
  if (anim && owner) {
    spine = owner->spine;
    anim_time = anim->duration;
    spine_time = anim->duration * (spine ? spine->time_scale() : 1.0f);
    spine_name = anim->name;
  }
}

// Restarts the clocks of the state: Anim_length_latch may measure once more after 0.06 s, and
// Asset_over counts from this moment.
void State_Base::Enter_state() {
  if (character) character->Cur_state = state_type;
  set_anim_time = false;
  start_attack_time = 0.06f;
  last_enter_time = eng::Time::time();
}

void State_Base::Set_anim(const std::string& spine_an, bool isloop) {
  if (!character || !character->is_spine) return;
  if (spine_an.empty()) {
    eng::Log::info(spine_name);
    return;
  }
  // The constructor may have copied a null player, so the owner is asked again and the answer is
  // kept for later calls.
  if (!spine) {
    eng::Log::info("spine==null");
    spine = character->Get_spine();
    if (!spine) return;
  }
  spine->set_animation(spine_an, isloop);
}

void State_Base::Anim_length_latch(bool divide_by_scale) {
  Latch_rule rule;
  rule.divide_by_scale = divide_by_scale;
  Anim_length_latch(rule);
}

// Meant to be called every frame. With frames of 0.025 s the timer goes 0.035, 0.01, -0.015, so
// the third call measures. The flag is set before measuring, so a failed attempt is not repeated
// until the next Enter_state.
void State_Base::Anim_length_latch(const Latch_rule& rule) {
  start_attack_time -= eng::Time::delta_time();
  if (start_attack_time >= 0 || set_anim_time) return;
  set_anim_time = true;
  if (character && character->is_spine) {
    eng::SkeletonPlayer* sp = spine ? spine : character->Get_spine();
    if (!sp) return;
    // An empty or unknown name measures nothing: keep the construction length.
    std::string name = rule.animation ? *rule.animation : sp->current_animation();
    float d = name.empty() ? 0 : sp->animation_duration(name);
    if (d <= 0) return;
    float scale = sp->time_scale();
    // A 1.2 s animation at time scale 2 gives 0.6 when dividing, else 1.2.
    anim_time = rule.divide_by_scale && scale > 0 ? d / scale : d;
  } else if (an) {
    anim_time = an->current_state_length() * (rule.animator_speed ? an->speed() : 1.0f);
  }
}

bool State_Base::Asset_over() const {
  float scale = spine ? spine->time_scale() : 1.0f;
  // The scale is read on each call, so changing it mid-state moves the end; zero or negative
  // counts as 1, which avoids dividing by zero.
  return eng::Time::time() > last_enter_time + anim_time / (scale > 0 ? scale : 1.0f);
}
