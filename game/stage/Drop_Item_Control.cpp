/*
 * Runs a prop through two states on top of Character: Inite_state creates them and starts in the
 * idle one, and On_Tumble and On_Drop launch a flight through Itme_Tumble. On_hurt sets
 * attack_player on the flight state, and Flight_victim reads it when Attack_JustHeight looks at
 * the colliders around the prop. Such a contact ends either in the knockdown of one fighter or in
 * Explode_action, which strikes the characters within a circle and destroys the prop.
 */
#include "game/stage/Drop_Item_Control.hpp"

#include <algorithm>
#include <sstream>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "game/characters/Collider_attack.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"

ENG_REGISTER_COMPONENT(Drop_Item_Control);

using T = state_Type_player;

Idle_stae_drop_item::Idle_stae_drop_item(Drop_Item_Control* owner, state_Type_player type)
    : State_Base(owner, type), Owner(owner) {}

void Idle_stae_drop_item::Enter_state() {
  State_Base::Enter_state();
  eng::Vec3 p = Owner->transform().position();
  // Copies y into z when the prop comes to rest: at y = -2 it gets z = -2.
  Owner->transform().set_position({p.x, p.y, p.y});
}

void Drop_Item_Control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("is_ball", is_ball);
  v.field("is_Explode", is_Explode);
  v.field("explode_rage", explode_rage);
}

void Drop_Item_Control::awake() { Inite_drop_item(); }

void Drop_Item_Control::Inite_drop_item() {
  fire_time = 2;
  if (Is_drop_item) dont_person = true;
  // Recorded before Update_action can switch the root to "emoty"; read later, that temporary layer
  // could be the one restored.
  self_layer = game_object().layer();
  inite_Component();
  if (Modle) {
    collide = Modle->game_object().get_component<eng::Collider2D>();
    colider_atk = Modle->game_object().get_component<Collider_attack>();
  }
  // A virtual call, so a derived class such as the ball sets up its own states here, after the
  // model's collider and contact trigger have been looked up.
  Inite_state();
}

void Drop_Item_Control::on_destroy() {
  // The states die with the component; the machine must not point at them.
  SM.Cur_state = nullptr;
}

void Drop_Item_Control::Inite_state() {
  Character::Inite_state();
  // Clearing has to come before the two make_state calls, or it would discard the very states that
  // the pointers below refer to.
  clear_states();
  Tumble_state = make_state<Tumle_State_Drop_item<Drop_Item_Control>>(this, T::Tumble);
  OnGround_state = make_state<Idle_stae_drop_item>(this, T::idle);
  SM.inite_state(OnGround_state);
}

void Drop_Item_Control::Update_action() {
  Character::Update_action();
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  Game_Data* session = Game_Data::Instance.get();
  eng::Vec2 player;
  if (!rooms || !rooms->is_follow || !session || !session->Get_Player_point(player)) return;
  // The difference is signed: with the player at x = 10 a prop at 6 is 4 behind and drops out, one
  // at 6.5 is exactly 3.5 behind and stays, and one ahead of the player gives a negative number
  // and stays too.
  bool behind = player.x - transform().position().x > kBehindPlayer;
  int layer = behind ? eng::Layers::name_to_layer("emoty") : self_layer;
  if (game_object().layer() != layer) game_object().set_layer(layer);
}

void Drop_Item_Control::On_hurt(int, eng::Vec2, eng::Vec2, int, bool is_player) {
  if (is_ball) return;
  hurt_event.invoke();
  // Punched by the player it flies at enemies only; by anyone else, at everyone.
  if (Tumble_state) Tumble_state->attack_player = !is_player;
}

void Drop_Item_Control::On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                                  float reduce_number) {
  // The base knockdown step runs for the ball as well; only the launch below is skipped for it.
  Character::On_Tumble(Fly_Force, isRotate, hit_count, reduce_number);
  if (is_ball) return;
  Itme_Tumble(Fly_Force, isRotate, hit_count, reduce_number, true);
}

void Drop_Item_Control::Itme_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                                    float reduce_number, bool) {
  // The flight keeps the attack_player of the last hit, not this argument.
  if (Tumble_state) Tumble_state->Itme_Launch(Fly_Force, isRotate, hit_count, reduce_number);
}

// The first eligible character decides. For a box of prop, player, enemy the result is the enemy
// when attack_player is false and the player when it is true. With explode set the result is null
// as well, so the caller must test explode first.
Character* Drop_Item_Control::Flight_victim(const std::vector<eng::Collider2D*>& box,
                                            bool& explode) const {
  explode = false;
  int player_layer = eng::Layers::name_to_layer("Player");
  bool hurts_player = Tumble_state && Tumble_state->attack_player;
  for (eng::Collider2D* c : box) {
    Character* h = c->game_object().get_component<Character>();
    // The prop's own colliders are always in its box, and a prop punched by
    // the player flies past the player.
    if (!h || h == this) continue;
    if (!hurts_player && c->game_object().layer() == player_layer) continue;
    if (is_Explode) {
      explode = true;
      return nullptr;
    }
    // A fighter already marked is_impact yields null, and the search does not go on to the next
    // one. The explosive case above comes earlier, so even a marked fighter sets it off.
    return h->is_impact ? nullptr : h;
  }
  return nullptr;
}

void Drop_Item_Control::Attack_JustHeight(std::vector<Character*>&) {
  eng::Vec2 centre = position2() + attack_point;
  auto box = eng::PhysicsWorld::current().overlap_box_all(centre, attack_size);
  // A single collider can only be the prop's own, so there is nobody to strike.
  if (box.size() < 2) return;
  bool explode = false;
  Character* victim = Flight_victim(box, explode);
  if (explode) {
    Explode_action();
    return;
  }
  if (!victim) return;
  // Marked before the hit, so Flight_victim turns this fighter down on further contacts for as
  // long as the flag stays up.
  victim->is_impact = true;
  victim->On_hurt(1, position2(), {0, 0}, 2, false);
  // No body, or a speed of zero or to the left, pushes left. A prop flying right with
  // gravity_scale 2 gives (100, 200).
  float s = rb && rb->velocity().x > 0 ? 1.0f : -1.0f;
  eng::Vec2 force{s * 100.0f, 100.0f * gravity_scale};
  std::ostringstream line;
  line << "drop_item_force:" << force.x << "," << force.y;
  eng::Log::info(line.str());
  victim->On_Tumble(force, true, 3, 0.8f);
}

void Drop_Item_Control::Explode_action() {
  if (exploded_) return;
  // Set before the blast is dealt, so a call that arrives while Explode_Fly runs below returns at
  // once.
  exploded_ = true;
  if (Game_Data* s = Game_Data::Instance.get()) s->Add_Explode_Count();
  eng::Vec3 at = transform().position();
  if (Spawn_Mananger* fx = Spawn_Mananger::Instance.get()) fx->Spawn_vxf(at, "Explode_vxf", 1, false);
  std::vector<Character*> blown;
  for (eng::Collider2D* c : eng::PhysicsWorld::current().overlap_circle_all(at.xy(), explode_rage)) {
    Character* h = c->game_object().get_component<Character>();
    // One blast per fighter, even one with several colliders on its root.
    if (!h || std::find(blown.begin(), blown.end(), h) != blown.end()) continue;
    blown.push_back(h);
  }
  for (Character* h : blown) h->Explode_Fly(at);
  eng::World::current().destroy(&game_object());
}

void Drop_Item_Control::On_Put_up() {
  is_take = true;
  transform().set_local_scale({1, 1, 1});
  if (Modle) {
    // Clears the rotation that On_Drop or a flight may have left, so the lift starts with the
    // model upright.
    Modle->set_rotation(eng::Quat::identity());
    Modle->set_local_position({0, 0.535f, 0});
  }
  if (auto* a = game_object().get_component<eng::Animator>()) a->cross_fade("Put_Up", 0);
}

void Drop_Item_Control::On_Drop(eng::Vec2 Fly_forec) {
  if (auto* a = game_object().get_component<eng::Animator>()) a->cross_fade("Emopty");
  if (Modle) {
    Modle->set_local_position({0, 1.1f, 0});
    Modle->set_rotation(eng::Quat::euler_z(90));
  }
  if (anim_trans) anim_trans->set_local_position({0, 0, 0});
  // Launches directly instead of through On_Tumble, so Character's knockdown step is not run for a
  // drop. The model has already been raised to 1.1 and laid on its side for the start of the
  // flight.
  Itme_Tumble(Fly_forec, true, 4, 0.6f, true);
}
