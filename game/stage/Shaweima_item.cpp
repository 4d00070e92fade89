/*
 * Runs the thrown shawarma from launch to pickup. shoot fixes start, end and the control point
 * midle and raises is_fly; update then advances beizer until it reaches 1, which drops is_fly and
 * raises can_eat. Both trigger callbacks lead to Eat, which can_eat keeps shut until the landing.
 */
#include "game/stage/Shaweima_item.hpp"

#include <sstream>

#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Shaweima_item);

namespace {
std::string point_text(const char* what, eng::Vec3 p) {
  std::ostringstream s;
  s << what << ":(" << p.x << ", " << p.y << ", " << p.z << ")";
  return s.str();
}
}  // namespace

void Shaweima_item::visit_fields(eng::FieldVisitor& v) {
  v.field("modle", modle);
  v.field("speed", speed);
  v.field("rotate_speed", rotate_speed);
  v.field("shaweima_audio", shaweima_audio);
}

// Without a session or a player position it returns before is_fly is raised, so no flight begins.
// With z at 0, a player 8 units away gives a landing 5 units along the line toward them; one 4
// units away is the landing point.
void Shaweima_item::shoot(eng::Vec3 shoot_point) {
  beizer = 0;
  start = shoot_point;
  eng::Log::info(point_text("start", start));
  eng::Vec2 player;
  Game_Data* session = Game_Data::Instance.get();
  if (!session || !session->Get_Player_point(player)) return;
  eng::Vec3 target{player.x, player.y, 0};
  if ((player - start.xy()).length() <= kMaxThrow)
    end = target;
  else
    end = start + (target - start).normalized() * kMaxThrow;  // z takes part, as it always did
  eng::Log::info(point_text("end", end));
  midle = {end.x, end.y + 3, 0};
  eng::Log::info(point_text("midle", midle));
  is_fly = true;
}

void Shaweima_item::update() {
  if (!is_fly) return;
  float dt = eng::Time::delta_time();
  beizer += dt * speed;
  if (modle) modle->rotate_z(dt * rotate_speed);
  float b = beizer;
  // The object goes straight while the picture follows a quadratic Bezier curve: from (0,0) to
  // (4,0) with midle at (4,3), beizer 0.5 puts the object at (2,0) and the picture at (3,1.5).
  transform().set_position(start + (end - start) * b);
  if (modle)
    modle->set_position(start * ((1 - b) * (1 - b)) + midle * (2 * b * (1 - b)) + end * (b * b));
  if (beizer >= 1) {
    is_fly = false;
    can_eat = true;
  }
}

void Shaweima_item::on_trigger_enter(eng::Collider2D& other) {
  eng::Log::info("ENTER");
  if (other.game_object().tag() == "Player") Eat();
}

// Covers a player already inside the trigger at the landing, whose enter came while can_eat was
// still false.
void Shaweima_item::on_trigger_stay(eng::Collider2D& other) {
  if (other.game_object().tag() != "Player") return;
  eng::Log::info("STAY");
  Eat();
}

void Shaweima_item::Eat() {
  if (!can_eat) return;
  can_eat = false;  // one meal, even with two contacts before the object goes
  Game_Data* session = Game_Data::Instance.get();
  if (player_control* p = session ? session->Player.get() : nullptr) p->Cur_Health = p->Max_Health;
  if (UI_Manager* ui = UI_Manager::Instance.get(); ui && ui->health_slider)
    ui->health_slider->set_fill_amount(1);
  eng::World::current().destroy(&game_object());
}
