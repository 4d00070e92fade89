/*
 * Holds stateless steps that read a fighter's position and facing and write the result back to it
 * or return it. A missing player, HUD or body is tolerated: the step that needs it is left out.
 */
#include "game/enemies/Enemy_moves.hpp"

#include "engine/core/random.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/layers.hpp"
#include "game/characters/Character.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/level/Game_Data.hpp"
#include "game/ui/UI_Manager.hpp"

eng::Collider2D* Player_in_attack_box(const Character& c) {
  eng::Vec2 centre = c.position2() + eng::Vec2{c.attack_point.x * c.cur_flip, c.attack_point.y};
  return eng::PhysicsWorld::current().overlap_box(centre, c.attack_size, 0,
                                                  eng::Layers::mask({"Player"}));
}

bool Aim_beside_player(Character& c, float gap) {
  eng::Vec2 p;
  Game_Data* g = Game_Data::Instance.get();
  if (!g || !g->Get_Player_point(p)) {
    c.Cur_Direct = {0, 0};
    return false;
  }
  eng::Vec2 me = c.position2();
  bool right = p.x > me.x;
  // With gap 1 and the player at x 5, a fighter at 2 aims for 4 and faces right, and one at 8 aims
  // for 6 and faces left.
  eng::Vec2 target = p + eng::Vec2{right ? -gap : gap, 0};
  c.Cur_Direct = (target - me).normalized();
  c.flip_X(right ? 1.0f : -1.0f);
  return true;
}

void Show_enemy_hit(Character& c, eng::Vec2 attacker_point, bool is_player, bool launch) {
  c.flip_X(attacker_point.x - c.transform().position().x);
  c.Spawn_hurt_vxf(is_player, launch);
  if (auto* ui = UI_Manager::Instance.get())
    ui->Update_Enemy_health(&c, c.Max_Health > 0 ? c.Cur_Health / c.Max_Health : 0);
}

void Push_by_impact(Character& c, eng::Vec2 Impact) {
  // Leaving before the stop matters: a hit without Impact keeps the fighter's current velocity.
  if (Impact.sq_length() < eng::kEpsilonSq) return;
  c.zero_Velocity();
  if (c.rb) c.rb->add_force(Impact);
}

int Draw_hurt_id(int last) {
  int n;
  // The upper bound 5 is exclusive. Three or more numbers differ from last, so the loop ends.
  do {
    n = eng::Random::gameplay().range(1, 5);
  } while (n == last);
  return n;
}
