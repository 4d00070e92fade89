#pragma once
// The per-fighter animation lists: one entry per state type, filled in the
// editor. Fighters build each state with the asset of its own type.
#include <string>

#include "engine/scene/fields.hpp"
#include "game/core/State_Machine.hpp"

ENG_ENUM_NAMES(state_Type_player, {"idle", state_Type_player::idle},
               {"walk", state_Type_player::walk}, {"attack", state_Type_player::attack},
               {"strong", state_Type_player::strong}, {"run", state_Type_player::run},
               {"runattack", state_Type_player::runattack},
               {"runstrong", state_Type_player::runstrong}, {"Hurt", state_Type_player::Hurt},
               {"Take_walk", state_Type_player::Take_walk},
               {"Take_Idle", state_Type_player::Take_Idle}, {"OnTake", state_Type_player::OnTake},
               {"take_walk_state", state_Type_player::take_walk_state},
               {"takestrong", state_Type_player::takestrong},
               {"Tumble", state_Type_player::Tumble}, {"OnGround", state_Type_player::OnGround},
               {"take_attack", state_Type_player::take_attack},
               {"take_hurt", state_Type_player::take_hurt}, {"Put_Up", state_Type_player::Put_Up},
               {"shoot", state_Type_player::shoot}, {"skill", state_Type_player::skill},
               {"health", state_Type_player::health},
               {"light_attack", state_Type_player::light_attack},
               {"dead", state_Type_player::dead}, {"speed_skill", state_Type_player::speed_skill},
               {"Skill_Card", state_Type_player::Skill_Card},
               {"Skill_Shoes", state_Type_player::Skill_Shoes},
               {"clear_shoes", state_Type_player::clear_shoes},
               {"boss_shiled", state_Type_player::boss_shiled},
               {"Boss_call", state_Type_player::Boss_call});

// A skeletal animation per state type. state_anim names an animation of the
// fighter's skeleton; its duration comes from the skeleton data, or from
// `duration` when the skeleton does not have it (a fighter drawn without one).
class State_Data_spine {
 public:
  std::string state_anim;
  float duration = 0;
  state_Type_player type = state_Type_player::idle;

  // The asset the states are built with (filled by Character::Get_state_anim).
  Spine_Anim_Asset asset;

  void visit_fields(eng::FieldVisitor& v) {
    v.field("state_anim", state_anim);
    v.field("duration", duration);
    v.field("type", type);
  }
};

// The frame-animation counterpart; no lookup reads it.
class State_Data {
 public:
  std::string state_anim;  // a frame-animation state name
  state_Type_player type = state_Type_player::idle;

  void visit_fields(eng::FieldVisitor& v) {
    v.field("state_anim", state_anim);
    v.field("type", type);
  }
};
