/*
 * Looks up skill numbers in the session's data table and performs the search part of a landing
 * blow. Landing_blow only spawns the dust and collects the characters; hurting them is left to the
 * caller.
 */
#include "game/effects/Skill_support.hpp"

#include <cmath>

#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "game/characters/Character.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/level/Game_Data.hpp"

Skill_row Skill_row::of(const char* atk_type) {
  Game_Data* g = Game_Data::Instance.get();
  const Skill_data* row = g ? g->data_table->Get_skill_data(atk_type) : nullptr;
  if (!row) return {};
  // Both values are cut toward zero, not rounded: a damage of 12.9 becomes 12 and a durtaion of
  // 0.8 becomes 0.
  return {static_cast<int>(row->damage), std::trunc(row->durtaion)};
}

int Skill_row::damage_or_999(int damage) {
  Game_Data* g = Game_Data::Instance.get();
  return g && g->heightdamage ? 999 : damage;
}

std::vector<Character*> Landing_blow(const eng::Transform& at, float range, const char* layer) {
  eng::Vec3 p = at.position();
  // Without a spawner the dust is left out, but the characters are still collected.
  if (auto* fx = Spawn_Mananger::Instance.get())
    fx->Spawn_vxf(p + eng::Vec3{-0.6f, -0.3f, 0}, "smoke_vxf_big", 1, false);
  std::vector<Character*> hit;
  for (eng::Collider2D* c :
       eng::PhysicsWorld::current().overlap_circle_all(p.xy(), range, eng::Layers::mask({layer})))
    if (Character* ch = c->game_object().get_component<Character>()) hit.push_back(ch);
  return hit;
}
