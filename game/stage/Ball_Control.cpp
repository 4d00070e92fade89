/*
 * Carries a ball through pick-up, drop and roll, and a basketball through a shot as well.
 * Shoot_Baskball() fixes a curve and Shoot_step() follows it frame by frame, to the hoop, to an
 * open end, or to a room wall where Down_full() lets the model drop. The flags is_take, is_shoot
 * and is_full hold the phase between frames.
 */
#include "game/stage/Ball_Control.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"
#include "game/stage/Baskball_Hoop.hpp"

ENG_REGISTER_COMPONENT(Ball_Control);

using T = state_Type_player;

void Ball_Control::visit_fields(eng::FieldVisitor& v) {
  Drop_Item_Control::visit_fields(v);
  v.field("Rotate_speed", Rotate_speed);
  v.field("shoot_point", shoot_point);
  v.field("is_baskball", is_baskball);
  v.field("flt_speed", flt_speed);
}

void Ball_Control::awake() {
  Inite_drop_item();
  // Seeds the rolling check, so the first frame does not measure a jump from the origin.
  Cur_point = transform().position();
  is_active = true;
}

void Ball_Control::Inite_state() {
  Drop_Item_Control::Inite_state();
  tumble_state = make_state<Tumble_State_Ball<Ball_Control>>(this, T::Tumble);
}

void Ball_Control::Play_state(const char* state) {
  if (auto* a = game_object().get_component_in_children<eng::Animator>()) a->play(state);
}

void Ball_Control::on_trigger_enter(eng::Collider2D& other) {
  if (!is_ball || is_take || is_shoot) return;
  Character* h = other.game_object().get_component<Character>();
  if (!h || h == this) return;
  if (h->Cur_state != T::idle && h->Cur_state != T::walk) return;
  // Get_Ball() is asked last, after the cheap refusals, and the ball counts as taken just when the
  // character accepts it.
  if (h->dont_person || !h->Get_Ball(this)) return;
  is_take = true;
  if (is_baskball) Play_state("baskball");
  transform().set_local_scale({1, 1, 1});
  if (Modle) Modle->set_local_rotation(eng::Quat::identity());
}

// The direct way to pick the ball up. It refuses a ball that is already held, so two takers cannot
// both succeed.
bool Ball_Control::On_Take(eng::Vec2) {
  if (is_take) return false;
  eng::Log::info("take");
  is_take = true;
  transform().set_local_scale({1, 1, 1});
  if (Modle) Modle->set_local_rotation(eng::Quat::identity());
  return true;
}

void Ball_Control::Un_Take() {
  is_take = false;
  Play_state("empoty");
}

void Ball_Control::On_Drop(eng::Vec2 Fly_forec) {
  if (Modle) Modle->set_local_position({shoot_point.x, shoot_point.y, 0});
  Play_state("empoty");
  Itme_Tumble(Fly_forec, true, 4, 0.7f, true);
}

void Ball_Control::Itme_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                               float reduce_number, bool attack_player) {
  if (tumble_state)
    tumble_state->Itme_Launch(Fly_Force, isRotate, hit_count, reduce_number, attack_player);
}

void Ball_Control::Update_action() {
  Drop_Item_Control::Update_action();
  if (is_baskball)
    Shoot_step();
  else
    Roll_step();
}

void Ball_Control::Roll_step() {
  last_point = Cur_point;
  Cur_point = transform().position();
  // The spin does not follow the direction of travel: any move turns it the same way.
  if ((Cur_point - last_point).sq_length() < 1e-10f) return;
  if (body_trans) body_trans->rotate_z(eng::Time::delta_time() * Rotate_speed * 2);
}

void Ball_Control::Shoot_Baskball(eng::Vec3 Target_point) {
  Play_state("empoty");
  eng::Vec2 me = position2();
  // Beyond 5.5 units the shot is a miss that ends 4 units ahead and half a unit lower: from (0, 1)
  // facing right it ends at (4, 0.5).
  if ((Target_point.xy() - me).length() > 5.5f) {
    shoot_emopty = true;
    int face = 1;
    if (Game_Data* s = Game_Data::Instance.get(); s && s->Player) face = s->Player->cur_flip;
    end = {me.x + 4.0f * static_cast<float>(face), me.y - 0.5f};
  } else {
    shoot_emopty = false;
    end = Target_point.xy();
  }
  // Kinematic, because Shoot_step() writes the position itself and physics must not pull the ball
  // off the curve.
  if (rb) rb->set_body_type(eng::BodyType::Kinematic);
  start = me;
  beizer = 0;
  is_shoot = true;
  // The control point sits 70% of the way along and is lifted by the target's height plus 1.5.
  // From (0, 0) to a target at (4, 3) it is (2.8, 6.6).
  midle = start + (end - start) * 0.7f + eng::Vec2{0, Target_point.y + 1.5f};
}

void Ball_Control::Down_full(eng::Vec3 ower_point, eng::Vec3 modle_point) {
  transform().set_position(ower_point);
  if (rb) rb->set_body_type(eng::BodyType::Dynamic);
  // The model is placed after the root, since moving the root would carry it along.
  if (Modle) Modle->set_position(modle_point);
  if (Modle_rb) {
    Modle_rb->set_body_type(eng::BodyType::Dynamic);
    Modle_rb->set_gravity_scale(1.5f);
  }
  is_full = true;
}

void Ball_Control::Shoot_step() {
  float dt = eng::Time::delta_time();
  if (is_shoot && !is_full) {
    beizer += dt * flt_speed;
    if (anim_trans) anim_trans->rotate_z(dt * 300.0f);
    float t = beizer;
    // A quadratic Bezier curve: t = 0 gives start and t = 1 gives end. flt_speed is the share of
    // the curve covered per second, so 2 takes half a second.
    eng::Vec2 p = start * ((1 - t) * (1 - t)) + midle * (2 * t * (1 - t)) + end * (t * t);
    transform().set_position({p.x, p.y, 0});
    if (shoot_emopty) {
      Bound_Manager* rooms = Bound_Manager::Instance.get();
      // A missing wall is replaced by a limit too far away to be reached.
      float right = rooms && rooms->Right_Bound ? rooms->Right_Bound->position().x : 1e9f;
      float left = rooms && rooms->Left_Bound ? rooms->Left_Bound->position().x : -1e9f;
      if (p.x > right - 0.12f || p.x < left + 0.12f) {
        // The root goes half a unit below the shot's starting height while the model stays where
        // the ball was, which gives it a height to fall through.
        Down_full({p.x, start.y - 0.5f, 0}, transform().position());
        return;
      }
      if (beizer >= 1) is_shoot = is_full = is_take = false;
    } else if (beizer >= 1) {
      Game_Data* s = Game_Data::Instance.get();
      Baskball_Hoop* hoop = s && s->baskball_hoop
                                ? s->baskball_hoop->game_object().get_component<Baskball_Hoop>()
                                : nullptr;
      if (hoop) hoop->Hide_basketball(this);
      return;
    }
  }
  // The drop ends once the model is within 0.25 of the root. Gravity and velocity are cleared so
  // it rests there, and the flags are reset so the ball can be taken again.
  if (is_full && Modle && Modle->local_position().y <= 0.25f) {
    eng::Log::info("full");
    is_shoot = is_full = is_take = false;
    if (Modle_rb) {
      Modle_rb->set_gravity_scale(0);
      Modle_rb->set_velocity({});
      Modle_rb->set_body_type(eng::BodyType::Kinematic);
    }
    Modle->set_local_position({0, 0.252f, 0});
  }
}
