/*
 * Holds a ball between two calls: Hide_basketball stores it, switches its object off and starts
 * the clip; Show_Basketball, registered by name, places it, switches it on and forgets it.
 */
#include "game/stage/Baskball_Hoop.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "game/stage/Ball_Control.hpp"

ENG_REGISTER_COMPONENT(Baskball_Hoop);
ENG_METHOD(Baskball_Hoop, Show_Basketball);

void Baskball_Hoop::visit_fields(eng::FieldVisitor& v) {
  v.field("an", an);
  v.field("show_ball_point", show_ball_point);
  v.field("Hide_ball_point", Hide_ball_point);
}

void Baskball_Hoop::awake() {
  if (!an) an = game_object().get_component<eng::Animator>();
}

void Baskball_Hoop::Hide_basketball(Ball_Control* ball) {
  basketball = ball;
  if (ball) ball->game_object().set_active(false);
  if (an) an->play("Enter_hollo");
}

void Baskball_Hoop::Show_Basketball() {
  Ball_Control* ball = basketball.get();
  if (!ball) return;
  eng::Vec3 hoop = transform().position();
  // The first point keeps the hoop's y, the second is raised: a hoop at (10, 2) gives (10.4, 2)
  // and (10.4, 4.6) by default.
  ball->Down_full({hoop.x + show_ball_point.x, hoop.y, 0}, hoop + show_ball_point);
  ball->game_object().set_active(true);
  basketball.reset();
}
