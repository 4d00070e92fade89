/*
 * Runs a minion's behaviour: the walking state decides, and the strike, hurt and ground states run
 * their course and hand back to it or on to death. Entering the walk binds one member function as
 * the mode, which the updates then call, so a changed flag takes effect at the next entry. A
 * minion killed by a hit goes from hurt into a tumble, and the ground state sends it on to the
 * dead state, which does the counting and deletes the object. The states work on the owning
 * Baby_control and share its heading, its cooldown stamp and is_die.
 */
#include "game/enemies/minion/Baby_states.hpp"

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/core/EventManager.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"

using T = state_Type_player;

namespace {

// Adds to an int field of a component found by its editor name: the boss
// keeps its follower count in a field, and its class is built elsewhere.
class Int_field_adder final : public eng::FieldVisitor {
 public:
  Int_field_adder(const char* field, int amount) : field_(field), amount_(amount) {}
  bool found = false;
  void visit(const char* n, int& v) override {
    if (std::strcmp(n, field_) == 0) v += amount_, found = true;
  }
  // The remaining kinds are left alone: the boss's visit_fields offers its fields one after
  // another, and just the int with the given name may change.
  void visit(const char*, bool&) override {}
  void visit(const char*, float&) override {}
  void visit(const char*, double&) override {}
  void visit(const char*, std::string&) override {}
  void visit(const char*, eng::Vec2&) override {}
  void visit(const char*, eng::Vec3&) override {}
  void visit(const char*, eng::Color&) override {}
  void visit(const char*, eng::PrefabRef&) override {}
  void visit_ref(const char*, eng::RefSlot&) override {}
  void visit_list(const char*, eng::ListSlot&) override {}
  void visit_struct(const char*, void (*)(void*, FieldVisitor&), void*) override {}
  void visit_enum(const char*, int&, const std::vector<std::pair<const char*, int>>*) override {}

 private:
  const char* field_;
  int amount_;
};

bool is_walking(const State_Machine* sm) {
  return sm->Cur_state && sm->Cur_state->state_type == T::walk;
}

}  // namespace

Baby_state_base::Baby_state_base(Baby_control* owner, state_Type_player type,
                                 const Spine_Anim_Asset* anim)
    : State_Base(owner, type, anim), Owner(owner) {}

// ---------------------------------------------------------------- walking

void Walk_state_baby::Enter_state() {
  Ground_state_baby::Enter_state();
  Set_anim(spine_name, true);
  if (Owner->Clear_Shoes) {
    walk_action = &Walk_state_baby::Clear_Shoes_action;
    return;
  }
  if (Owner->is_shoot)
    walk_action = &Walk_state_baby::Shoot_Baby_action;
  else if (Owner->is_follower)
    walk_action = &Walk_state_baby::follower_baby_action;
  else
    walk_action = &Walk_state_baby::fight_Baby_action;
  // Used by the wander, which a follower falls back on without a boss; the fight and shoot modes
  // work out their own heading.
  walk_dirct = inite_direct ? Owner->Random_for_player_direct() : Owner->Random_Direct();
}

void Walk_state_baby::Update_state() {
  Ground_state_baby::Update_state();
  // The shared update may have changed the state; without the check a walk already left could
  // still move the body or start a strike.
  if (is_walking(SM) && walk_action) (this->*walk_action)();
}

void Walk_state_baby::Exit_state() {
  Owner->zero_Velocity();
  eng::Log::info("exite_walk");
}

void Walk_state_baby::walk_along(eng::Vec2 direction) {
  Owner->flip_X(direction.x);
  Owner->Move(direction.normalized(), Owner->speed);
}

void Walk_state_baby::fight_Baby_action() {
  if (Owner->Find_attack_target()) {
    SM->Change_State(Owner->attack_state);
    return;
  }
  Owner->Get_Player_forward_point();
  Owner->Move(Owner->Cur_Direct, Owner->speed);
}

void Walk_state_baby::Shoot_Baby_action() {
  if (Owner->Find_attack_target()) {
    SM->Change_State(Owner->shoot_state);
    return;
  }
  Owner->Get_Player_forward_point();
  Owner->Move(Owner->Cur_Direct, Owner->speed);
}

void Walk_state_baby::nor_Baby_action() {
  eng::PhysicsWorld& physics = eng::PhysicsWorld::current();
  eng::Vec2 me = Owner->position2();
  float r = Owner->obstacle_rage + 0.1f;
  uint32_t bound = eng::Layers::mask({"Bound"});
  if (physics.overlap_circle(me, r, bound)) {
    // The overlap only tells that a wall is near; the cast of length zero supplies the contact
    // point to turn from. A point of exactly (0, 0) is taken as no hit.
    eng::RaycastHit2D hit = physics.circle_cast(me, r, {1, 0}, 0, bound);
    if (!(hit.point == eng::Vec2{0, 0})) walk_dirct = Get_newdirect(hit.point);
  }
  if (Owner->Is_thierf && eng::Time::frame_count() % 3 == 0) {
    Game_Data* g = Game_Data::Instance.get();
    eng::Vec2 p;
    if (g && g->Get_Player_point(p) && eng::distance(p, me) < 1) {
      eng::Vec3 away = Owner->transform().position() - g->Player->transform().position();
      eng::Vec3 n = away.normalized();
      // Adds a unit push away from the player, so the old heading bends rather than being
      // replaced; walk_along normalizes the sum, so it brings no extra speed.
      walk_dirct = walk_dirct + eng::Vec2{n.x, n.y};
    }
  }
  walk_along(walk_dirct);
}

// Turns away from the obstacle on the axis where its offset is larger and keeps the walk's sign on
// the other, so the result is a diagonal. Contact at (0.4, 0.1) from the minion while walking
// (0.8, 0.6) gives (-1, 1), normalized to about (-0.71, 0.71). A zero walk component counts as
// negative.
eng::Vec2 Walk_state_baby::Get_newdirect(eng::Vec2 obstacl_point) const {
  eng::Vec2 r = obstacl_point - Owner->position2();
  float x, y;
  if (std::fabs(r.x) > std::fabs(r.y)) {
    x = r.x > 0 ? -1.0f : 1.0f;
    y = walk_dirct.y > 0 ? 1.0f : -1.0f;
  } else {
    x = walk_dirct.x > 0 ? 1.0f : -1.0f;
    y = r.y > 0 ? -1.0f : 1.0f;
  }
  return eng::Vec2{x, y}.normalized();
}

void Walk_state_baby::follower_baby_action() {
  Character* boss = Owner->boss();
  if (!boss) {
    nor_Baby_action();
    return;
  }
  eng::Vec2 me = Owner->position2();
  if (eng::distance(me, boss->position2()) < 0.2f) {
    Owner->Callde_to_Kovran();
    return;
  }
  // The heading is rebuilt on every third frame and kept in between, which spares two neighbour
  // queries out of three.
  if (eng::Time::frame_count() % 3 == 0) {
    eng::Vec3 mine = Owner->transform().position();
    eng::Vec3 to_boss = (boss->transform().position() - mine).normalized();
    walk_dirct = {to_boss.x, to_boss.y};
    auto near = eng::PhysicsWorld::current().overlap_circle_all(
        me, Owner->obstacle_rage + 0.1f, eng::Layers::mask({"Enemy"}));
    // The query can find the minion's own collider too, so two results may mean a single
    // neighbour. With the boss straight right and a neighbour straight above, (1, 0) plus (0, -1)
    // walks down and right past it.
    if (near.size() >= 2)
      for (eng::Collider2D* c : near) {
        // Crowding only: the boss it walks into is no obstacle.
        if (&c->game_object() == &Owner->game_object() || &c->game_object() == &boss->game_object())
          continue;
        eng::Vec3 apart = (mine - c->transform().position()).normalized();
        walk_dirct = walk_dirct + eng::Vec2{apart.x, apart.y};
      }
  }
  walk_along(walk_dirct);
}

void Walk_state_baby::Clear_Shoes_action() {
  eng::Transform* shoes = Owner->shoes_trans.get();
  if (!shoes) {
    // Must be cleared before Enter_state, which would otherwise choose this mode again.
    Owner->Clear_Shoes = false;
    Enter_state();  // a normal mode again
    return;
  }
  eng::Vec3 to = (shoes->position() - Owner->transform().position()).normalized();
  Owner->Cur_Direct = {to.x, to.y};
  Owner->flip_X(to.x);
  Owner->Move(Owner->Cur_Direct, Owner->speed);
  if (eng::distance(shoes->position().xy(), Owner->position2()) < 1)
    SM->Change_State(Owner->clear_shoes_state);
}

// ---------------------------------------------------------------- strikes

void Attack_Bayb_state::Enter_state() {
  Baby_state_base::Enter_state();
  bool second = eng::Random::gameplay().range(0, 2) == 1;
  Set_anim(second ? "斧头帮_轻攻击_2" : spine_name, false);
}

void Attack_Bayb_state::Update_state() {
  // Ends at its own asset's length, whichever swing was drawn.
  if (Anim_over()) SM->Change_State(Owner->walk_state);
}

void Shoot_State_Baby::Enter_state() {
  Baby_state_base::Enter_state();
  Set_anim(spine_name, false);
}

void Shoot_State_Baby::Update_state() {
  if (Anim_over()) SM->Change_State(Owner->walk_state);
}

// ---------------------------------------------------------------- reactions

int Hit_state_baby::get_random_id() {
  int n;
  // Redraws until the number from 1 to 4 differs from the last, so no reaction plays twice
  // running; the caller stores the new one.
  do {
    n = eng::Random::gameplay().range(1, 5);
  } while (n == last_anim_id);
  return n;
}

void Hit_state_baby::Enter_state() {
  Baby_state_base::Enter_state();
  if (Owner->is_die) {
    // Thrown against its facing: cur_flip 1 gives (-100, 100), back and up. The return keeps a
    // hurt animation from replacing the tumble.
    Owner->On_Tumble({static_cast<float>(Owner->cur_flip) * -100.0f, 100.0f}, true, 2, 0.5f);
    return;
  }
  int n = get_random_id();
  last_anim_id = n;
  std::string name;
  if (n == 1) {
    name = spine_name;
  } else if (Owner->Is_thierf && (n == 2 || n == 3)) {
    name = "受击_小偷_" + std::to_string(n);
  } else if (Owner->Is_Cat && (n == 3 || n == 4)) {
    name = "受击_cat_" + std::to_string(n);
  } else {
    // Each '1' in the name becomes the drawn digit, so a name ending in _1 ends in _3 for a draw
    // of 3; a further 1 in the name would change as well.
    name = spine_name;
    for (char& c : name)
      if (c == '1') c = static_cast<char>('0' + n);
  }
  if (n > 1) eng::Log::info(name + "id=" + std::to_string(n));
  Set_anim(name, false);
}

void Hit_state_baby::Update_state() {
  Anim_length_latch(false);
  if (Anim_over()) SM->Change_State(Owner->walk_state);
}

void OnGround_state_baby::Enter_state() {
  Baby_state_base::Enter_state();
  if (Owner->is_die) {
    SM->Change_State(Owner->dead_state);
    return;
  }
  Set_anim(spine_name, false);
  Onground_time = Owner->OnGround_time;
}

void OnGround_state_baby::Update_state() {
  Onground_time -= eng::Time::delta_time();
  if (Onground_time > 0) return;
  // An exact compare is enough after Cut_health, which stops at 0 and leaves is_die unset.
  if (Owner->Cur_Health == 0) {
    Owner->is_die = true;  // cut to nothing by a throw: it dies here
    SM->Change_State(Owner->dead_state);
  } else {
    SM->Change_State(Owner->is_die ? static_cast<State_Base*>(Owner->dead_state)
                                   : Owner->walk_state);
  }
}

void Dead_state_baby::Enter_state() {
  Baby_state_base::Enter_state();
  if (auto* a = Audio_Manager::Instance.get())
    a->Play_single_audio(Audio_Type::SFX, "其它_赌神_击败敌人");
  // The counts are raised on entry, since the update would repeat them each frame. A follower also
  // adds to the boss's own field through the visitor, and nothing changes if the boss offers no
  // int of that name.
  if (!Owner->is_Call_Character)
    if (auto* rooms = Bound_Manager::Instance.get()) rooms->Update_Level_person_Count();
  if (Owner->is_follower)
    if (Character* boss = Owner->boss()) {
      EventManager::instatnce().InvokEvent("Get_Room_had_baby");
      Int_field_adder add("Kill_baby_count", 1);
      boss->visit_fields(add);
    }
  if (Owner->is_auhuman_wave) EventManager::instatnce().InvokEvent("Add_Kill_auHuman_count");
  Set_anim(spine_name, false);
}

void Dead_state_baby::Update_state() {
  // The object may be updated again before it is gone, so destroying is checked to ask for its
  // removal once.
  if (eng::Time::time() > last_enter_time + spine_time && !Owner->destroying())
    eng::destroy(&Owner->game_object());
}

void Clear_Shoes_Baby_state::Enter_state() {
  Baby_state_base::Enter_state();
  Set_anim(spine_name, true);
  if (rb) rb->set_velocity({0, 0});
}

void Clear_Shoes_Baby_state::Update_state() {
  // Repeated each update, so a push cannot carry it off the shoes. There is no timer: the state
  // holds until shoes_trans is empty.
  if (rb) rb->set_velocity({0, 0});
  if (!Owner->shoes_trans) {
    Owner->Clear_Shoes = false;
    SM->Change_State(Owner->walk_state);
  }
}

void Baby_Take_car_state::Enter_state() {
  Baby_state_base::Enter_state();
  Set_anim("翻滚", true);
}
