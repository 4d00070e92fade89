/*
 * Plays one animator state and removes the object when its time is up. Play_vxf starts the life
 * with a placeholder, update replaces that with the clip length and counts down, and Return_Pool
 * hands the object to the spawner or destroys it. A part that was never started stays idle,
 * because update returns while Cur_anim_time is 0.
 */
#include "game/effects/VXF_Part.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/effects/Spawn_Mananger.hpp"

ENG_REGISTER_COMPONENT(VXF_Part);

void VXF_Part::visit_fields(eng::FieldVisitor& v) {
  v.field("an", an);
  v.field("fist_time", fist_time);
  v.field("anim_start_time", anim_start_time);
  v.field("Cur_anim_time", Cur_anim_time);
  v.field("Get_anim_time", Get_anim_time);
}

void VXF_Part::awake() {
  if (!an) an = game_object().get_component<eng::Animator>();
}

void VXF_Part::update() {
  if (Cur_anim_time <= 0) return;
  Cur_anim_time -= eng::Time::delta_time();
  // The 1 s placeholder covers the first moments; then the real clip length
  // is read once and the effect lives exactly that long.
  if (!Get_anim_time && eng::Time::reached(static_cast<double>(anim_start_time) + fist_time)) {
    // The countdown starts afresh here, so a 0.5 s clip read 0.06 s after the start ends at about
    // 0.56 s. Without an animator the length is 0 and the effect goes in this same update.
    Cur_anim_time = an ? an->current_state_length() : 0;
    Get_anim_time = true;
  }
  if (Cur_anim_time <= 0) Return_Pool();
}

void VXF_Part::Play_vxf(const std::string& vxf_name) {
  Get_anim_time = false;
  anim_start_time = eng::Time::time();
  Cur_anim_time = 1;
  if (eng::Animator* a = an.get()) a->play(vxf_name);
}

void VXF_Part::play_hurt_vxf(bool /*isplayer*/) {
  Play_vxf("hit_vxf_" + std::to_string(get_random_id()));
}

// The upper bound is exclusive.
int VXF_Part::get_random_id() { return eng::Random::cosmetic().range(1, 4); }

// Changes the animation only; the life timer is neither started nor reset.
void VXF_Part::Play_Smoke_Big() {
  if (eng::Animator* a = an.get()) a->play("smoke_vxf_big");
}

void VXF_Part::Play_Smoke_small() {
  if (eng::Animator* a = an.get()) a->play("smoke_vxf");
}

void VXF_Part::Return_Pool() {
  if (Spawn_Mananger* s = Spawn_Mananger::Instance.get())
    s->Return_Vxf(this);
  else
    eng::world().destroy(&game_object());  // no spawner left: the effect still goes
}
