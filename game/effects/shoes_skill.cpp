/*
 * Runs a dropped shoe in two phases divided by call_enemy. While it lands, Attack_action strikes
 * the enemies in range; Complite_anim then sets the flag, and only from there do the trigger and
 * the exit countdown work. The animation calls both by name, and without Complite_anim the shoe
 * never removes itself.
 */
#include "game/effects/shoes_skill.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/characters/Character.hpp"
#include "game/effects/Skill_support.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(shoes_skill);
ENG_METHOD(shoes_skill, Attack_action);
ENG_METHOD(shoes_skill, Complite_anim);

void shoes_skill::visit_fields(eng::FieldVisitor& v) { v.field("attack_range", attack_range); }

void shoes_skill::awake() {
  call_enemy = false;
  Skill_row row = Skill_row::of("擦皮鞋");
  exit_time = Cur_exit_time = row.whole_durtaion;
  damage = row.whole_damage;
}

void shoes_skill::Attack_action() {
  eng::Vec2 me = transform().position().xy();
  // The 999 switch is read at the blow, not in awake, so a change during the fall still counts.
  int dmg = Skill_row::damage_or_999(damage);
  UI_Manager* ui = UI_Manager::Instance.get();
  for (Character* ch : Landing_blow(transform(), attack_range, "Enemy")) {
    ch->On_hurt(dmg, me, {0, 0}, 2, true);
    if (ui) ui->Update_Combe_count();
    ch->Call_clear_shoes(&transform());
  }
}

void shoes_skill::Complite_anim() { call_enemy = true; }

void shoes_skill::update() {
  if (!call_enemy) return;
  Cur_exit_time -= eng::Time::delta_time();
  if (Cur_exit_time <= 0) eng::destroy(&game_object());
}

void shoes_skill::on_trigger_enter(eng::Collider2D& other) {
  // Enemies entering during the landing are ignored here; Attack_action reaches those within its
  // range.
  if (!call_enemy || !other.game_object().compare_tag("Enemy")) return;
  if (Character* ch = other.game_object().get_component<Character>())
    ch->Call_clear_shoes(&transform());
}
