/*
 * Runs a short-lived blow object. Its lifetime and damage come from the skill table on awake, a
 * countdown in update removes it with a closing sound, and a separate trigger strikes the fighters
 * inside a box. Inite_card_skill has to run before the trigger, because it mirrors the box when
 * the object points left.
 */
#include "game/effects/skill_attack.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Character.hpp"
#include "game/effects/Skill_support.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(skill_attack);
ENG_METHOD(skill_attack, attack_Trigger);

namespace {

// Bodies lifted higher than this fly over the blow.
constexpr float kMaxBlowHeight = 1.5f;

}  // namespace

void skill_attack::visit_fields(eng::FieldVisitor& v) {
  v.field("attack_size", attack_size);
  v.field("attack_offset", attack_offset);
  v.field("contain", contain);
}

void skill_attack::awake() {
  Skill_row row = Skill_row::of("验牌");
  end_time = Cur_time = row.whole_durtaion;
  damage = row.whole_damage;
}

void skill_attack::Inite_card_skill(eng::Vec2 direct) {
  if (direct.x >= 0) return;
  transform().set_rotation(eng::Quat::euler(0, 180, 0));
  // The box is placed in world space, so turning the object does not move it and the x offset is
  // negated by hand. Call this once per object: a second left-pointing call would put the box back
  // on the right.
  attack_offset.x = -attack_offset.x;
}

void skill_attack::update() {
  // Once the countdown is spent, this guard keeps the sound and the destroy from running again.
  if (Cur_time <= 0) return;
  Cur_time -= eng::Time::delta_time();
  if (Cur_time > 0) return;
  if (auto* a = Audio_Manager::Instance.get())
    a->Play_vxf_audio(Audio_Type::SFX, "攻击_赌神_牌没有问题");
  eng::destroy(&game_object());
}

void skill_attack::attack_Trigger() {
  eng::Vec2 at = (contain ? contain->position() : transform().position()).xy();
  auto found = eng::PhysicsWorld::current().overlap_box_all(at + attack_offset, attack_size, 0,
                                                            eng::Layers::mask({"Enemy"}));
  int dmg = Skill_row::damage_or_999(damage);
  UI_Manager* ui = UI_Manager::Instance.get();
  for (eng::Collider2D* c : found) {
    Character* ch = c->game_object().get_component<Character>();
    // A model lifted to 1.6 is skipped, while one at exactly 1.5 is still hit.
    if (!ch || (ch->Modle && ch->Modle->local_position().y > kMaxBlowHeight)) continue;
    if (ch->Cur_state == state_Type_player::OnGround) continue;
    if (ui) ui->Update_Combe_count();
    ch->On_hurt(dmg, transform().position().xy(), {0, 0}, 2, true);
    ch->On_Tumble({0, 300}, true, 3, 0.5f);  // straight up, whatever the gravity
    if (ui) ui->Update_Combe_count();
  }
}
