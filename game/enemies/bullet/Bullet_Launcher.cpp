/*
 * Decides on each update whether its fighter shoots, and creates the shot. The fighter's life and
 * state are checked first, then the cooldown, then the player's position. Fire itself checks none
 * of these, so a direct call shoots at once and also restarts the cooldown.
 */
#include "game/enemies/bullet/Bullet_Launcher.hpp"

#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/core/Settings.hpp"
#include "game/characters/Character.hpp"
#include "game/enemies/bullet/Bullet.hpp"
#include "game/level/Game_Data.hpp"

ENG_REGISTER_COMPONENT(Bullet_Launcher);

using T = state_Type_player;

void Bullet_Launcher::visit_fields(eng::FieldVisitor& v) {
  v.field("bullet", bullet);
  v.field("muzzle", muzzle);
  v.field("line_band", line_band);
  v.field("range", range);
  v.field("fire_cd", fire_cd);
}

void Bullet_Launcher::awake() {
  // May be null when the object has no Character; update and Fire both check for it.
  owner_ = game_object().get_component<Character>();
  last_fire_time = eng::Time::time();  // a fresh fighter first walks a while
}

void Bullet_Launcher::update() {
  if (!owner_ || !owner_->is_active || owner_->is_die) return;
  // Only on its feet and not busy: walking or standing.
  if (owner_->Cur_state != T::walk && owner_->Cur_state != T::idle) return;
  if (eng::Time::time() <= last_fire_time + Settings::current().enemy_cooldown(fire_cd) || !Player_in_line()) return;
  Fire();
}

bool Bullet_Launcher::Player_in_line() const {
  eng::Vec2 p;
  Game_Data* g = Game_Data::Instance.get();
  if (!g || !g->Get_Player_point(p)) return false;
  eng::Vec2 me = owner_->position2();
  // Distance measured along the facing: from x 5 to a player at 3 it is 2 when facing -1, but -2
  // when facing 1, which counts as behind.
  float ahead = (p.x - me.x) * static_cast<float>(owner_->cur_flip);
  return ahead > 0 && ahead <= range && std::abs(p.y - me.y) <= line_band;
}

eng::GameObject* Bullet_Launcher::Fire() {
  if (!bullet || !owner_) return nullptr;
  last_fire_time = eng::Time::time();
  eng::Vec2 me = owner_->position2();
  int face = owner_->cur_flip;
  eng::Vec3 at{me.x + muzzle * static_cast<float>(face), me.y, me.y};
  eng::GameObject* shot = eng::world().instantiate(bullet, at, eng::Quat::identity());
  // Started in the same call that creates it, so its lifetime is set before its first update.
  if (auto* b = shot ? shot->get_component<Bullet>() : nullptr) b->inite_bullet(face);
  return shot;
}
