/*
 * Sets up a minion and turns outside events into state changes. Set-up has two ways in: start
 * builds a minion in full, while Exter_Inite_action lets a spawner build or wake one; is_inite
 * keeps start from building it again. After that the walking state calls the queries here for its
 * heading and its target, and a strike comes back through attack_event, which throws a card or
 * checks for the player. Hits and throws enter through On_hurt and On_Tumble, which depend on
 * is_active and is_die and switch the state.
 */
#include "game/enemies/minion/Baby_control.hpp"

#include "game/core/Settings.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/characters/Attack_Trigger.hpp"
#include "game/core/EventManager.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/effects/SpineChangeSkin.hpp"
#include "game/enemies/minion/Baby_states.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Card_Bullet.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Baby_control);
ENG_REGISTER_COMPONENT(Baby_Attack_state);
ENG_METHOD(Baby_control, attack_event);
ENG_METHOD(Baby_control, Enbale_Modle);
ENG_METHOD(Baby_control, destory_baby);
ENG_METHOD(Baby_control, inite_baby_walk);
ENG_METHOD(Baby_control, Callde_to_Kovran);

using T = state_Type_player;

Baby_control::Baby_control() { fire_time = 2; }
Baby_control::~Baby_control() = default;

void Baby_control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("obstacle_rage", obstacle_rage);
  v.field("is_dash", is_dash);
  v.field("Is_thierf", Is_thierf);
  v.field("Is_Cat", Is_Cat);
  v.field("Is_mike", Is_mike);
  v.field("is_shoot", is_shoot);
  v.field("is_follower", is_follower);
  v.field("bullet", bullet);
  v.field("shoot_point", shoot_point);
  v.field("shoot_size", shoot_size);
  v.field("Attack_CD", Attack_CD);
  v.field("shoot_gap", shoot_gap);
  v.field("is_Call_Character", is_Call_Character);
  v.field("is_auhuman_wave", is_auhuman_wave);
  v.field("pars", pars);
}

void Baby_control::check_fields(eng::FieldCheck& check) const {
  // What a minion cannot fight without; found at load, not in the middle of a fight.
  if (!Modle) check.fail("Modle", "a minion needs its model child (the height body)");
  if (!body_trans) check.fail("body_trans", "a minion needs its body transform (the facing)");
  if (!anim_trans) check.fail("anim_trans", "a minion needs the object of its skeleton");
  auto* sk = anim_trans->game_object().get_component<eng::SkeletonAnimation>();
  if (!sk || sk->skeleton_data.empty())
    check.fail("anim_trans", "the object \"" + anim_trans->game_object().name() +
                                 "\" has no SkeletonAnimation with a skeleton");
  if (is_shoot && !bullet) check.fail("bullet", "a card thrower (is_shoot) needs its card template");
  if (is_shoot && bullet && !bullet.data())
    check.fail("bullet", "template \"" + bullet.name() + "\" did not load");
  if (const eng::SkeletonData* data = sk->data()) {
    for (const auto& e : state_spine__list)
      if (!data->find_animation(e.state_anim))
        check.fail("state_spine__list", std::string("animation \"") + e.state_anim + "\" of state " +
                                            to_string(e.type) + " is not in " + sk->skeleton_data);
  }
}

void Baby_control::start() {
  if (is_inite) return;  // started by a spawner in the frame it was made: never seat it again
  // A follower gets its components but no states, and is_inite stays false, so Exter_Inite_action
  // builds the states when it is woken. Until then is_active is off, which makes On_hurt and
  // On_Tumble return at once.
  if (is_follower) {
    is_active = false;
    inite_Component();
    if (auto* sk = skeleton_animation()) sk->set_animation("坐_Tavi信徒", true);
    if (circle_colider) circle_colider->set_enabled(false);
    if (Modle_coliedr) Modle_coliedr->set_enabled(false);
    return;
  }
  inite_baby();
}

void Baby_control::inite_baby() {
  Game_Data* g = Game_Data::Instance.get();
  const Character_data* row =
      g ? g->data_table->Get_characer_data(is_shoot ? "赌徒" : "斧头") : nullptr;
  if (row) {
    Max_Health = row->health;
    speed = row->speed;
    damage = static_cast<int>(row->attack);
  }
  cur_flip = 1;
  if (body_trans) body_trans->set_local_scale({1, 1, 1});
  inite_Component();
  // The outfit is chosen before the identity is read, so the HUD head
  // matches what the minion wears.
  if (anim_trans)
    if (auto* skin = anim_trans->game_object().get_component<SpineChangeSkin>()) {
      skin->Change_Skin();
      Enemy_name = static_cast<enemy_name>(skin->type);
    }
  Inite_state();
  is_inite = true;
}

void Baby_control::inite_Component() {
  Character::inite_Component();
  Modle_coliedr = Modle ? Modle->game_object().get_component<eng::Collider2D>() : nullptr;
}

void Baby_control::Inite_state() {
  Character::Inite_state();
  clear_states();
  walk_state = make_state<Walk_state_baby>(this, T::walk, Get_state_anim(T::walk));
  take_Car_State = make_state<Baby_Take_car_state>(this, T::Tumble, Get_state_anim(T::Tumble));
  Hurt_state = make_state<Hit_state_baby>(this, T::Hurt, Get_state_anim(T::Hurt));
  Tumble_state =
      make_state<Tumble_state_baby<Baby_control>>(this, T::Tumble, Get_state_anim(T::Tumble));
  OnGround_state = make_state<OnGround_state_baby>(this, T::OnGround, Get_state_anim(T::OnGround));
  dead_state = make_state<Dead_state_baby>(this, T::dead, Get_state_anim(T::dead));
  clear_shoes_state =
      make_state<Clear_Shoes_Baby_state>(this, T::clear_shoes, Get_state_anim(T::clear_shoes));
  // Just one strike state is built. The walking state picks its action by the same flag, so
  // changing is_shoot after this would send it to a state that was not made.
  if (is_shoot)
    shoot_state = make_state<Shoot_State_Baby>(this, T::shoot, Get_state_anim(T::shoot));
  else
    attack_state = make_state<Attack_Bayb_state>(this, T::attack, Get_state_anim(T::attack));
  // No dash state is built: a minion marked to dash walks instead of
  // starting in a state that does not exist.
  if (is_dash && !dash_reported_) {
    dash_reported_ = true;
    eng::Log::warning("Baby_control \"" + game_object().name() +
                      "\": is_dash is set but no dash state exists; it walks");
  }
  SM.inite_state(walk_state);
}

// Starts a minion from outside, turned to the given side. A seated follower gets its colliders
// back, and a minion without states gets them here; is_inite then makes a later start return at
// once. Reading the data row and changing the outfit are left to inite_baby.
void Baby_control::Exter_Inite_action(int face) {
  if (is_follower) {
    if (!circle_colider) inite_Component();  // woken in the frame it was made
    Enbale_Modle();
  }
  cur_flip = 1;
  if (body_trans) body_trans->set_local_scale({1, 1, 1});
  is_active = true;
  flip_X(static_cast<float>(face));
  if (!is_inite) {
    inite_Component();
    Inite_state();
    is_inite = true;
  }
}

void Baby_control::inite_baby_walk() {
  if (!walk_state) return;
  // Has to be set before the change, because entering the walk reads it to draw a direction away
  // from the player rather than a free one.
  walk_state->inite_direct = true;
  SM.Change_State(walk_state);
}

void Baby_control::Enbale_Modle() {
  if (circle_colider) circle_colider->set_enabled(true);
  if (Modle_coliedr) Modle_coliedr->set_enabled(true);
}

// Aims at a point beside the player, on the side the minion is already on, and faces the player.
// With shoot_gap 0.8, the player at x 5 and the minion at x 2, the target is x 4.2; a left bound
// at 4.5 leaves no room there, so it becomes x 5.8 with y raised by 2. Equal x counts as standing
// on the player's right.
void Baby_control::Get_Player_forward_point() {
  eng::Vec2 p;
  Game_Data* g = Game_Data::Instance.get();
  if (!g || !g->Get_Player_point(p)) {
    Cur_Direct = {0, 0};
    return;
  }
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  eng::Vec2 me = position2();
  float g_ = shoot_gap;
  eng::Vec2 target;
  float face;
  if (p.x > me.x) {
    target = {p.x - g_, p.y};
    // No room on the player's left: its right, a little deeper.
    if (rooms && rooms->Left_Bound && rooms->Left_Bound->position().x > p.x - g_)
      target = {p.x + g_, p.y + 2};
    face = 1;
  } else {
    target = {p.x + g_, p.y};
    if (rooms && rooms->Right_Bound && rooms->Right_Bound->position().x < p.x + g_)
      target = {p.x - g_, p.y - 2};
    face = -1;
  }
  Cur_Direct = (target - me).normalized();
  flip_X(face);
}

eng::Vec2 Baby_control::probe_centre() const {
  return position2() + eng::Vec2{shoot_point.x * static_cast<float>(cur_flip), shoot_point.y};
}

// A true result also starts the cooldown, so the caller must strike on it. The cheap time test
// comes before the physics query, and a probe that finds nobody leaves the stamp alone, so the
// minion can strike as soon as the player enters the box.
bool Baby_control::Find_attack_target() {
  if (eng::Time::time() <= last_attack_time + Settings::current().enemy_cooldown(Attack_CD))
    return false;
  if (!eng::PhysicsWorld::current().overlap_box(probe_centre(), shoot_size, 0,
                                                eng::Layers::mask({"Player"})))
    return false;
  last_attack_time = eng::Time::time();
  eng::Log::info("find_player");
  return true;
}

eng::Vec2 Baby_control::Random_Direct() {
  int a = eng::Random::gameplay().range(0, 360);
  return eng::rotate_right(static_cast<float>(a));
}

eng::Vec2 Baby_control::Random_for_player_direct() {
  eng::Vec2 p;
  Game_Data* g = Game_Data::Instance.get();
  if (!g || !g->Get_Player_point(p)) return Random_Direct();  // nobody to walk away from
  bool player_right = p.x > position2().x;
  // Degrees from straight right: a player on the right gives 135 to 224, the quarter turn around
  // left; otherwise it is the quarter around right. A draw of 180 walks straight left.
  int a = player_right ? eng::Random::gameplay().range(135, 225)
                       : eng::Random::gameplay().range(-45, 45);
  return eng::rotate_right(static_cast<float>(a));
}

void Baby_control::attack_event() {
  if (is_shoot) {
    eng::Log::info("shoot");
    shoot_action();
    return;
  }
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "攻击_斧头帮");
  if (at) at->Check_Player();
}

void Baby_control::shoot_action() {
  if (!bullet) return;
  eng::Vec3 at_pos = transform().position() + eng::Vec3{static_cast<float>(cur_flip), 0, 0};
  eng::GameObject* go = game_object().world().instantiate(bullet, at_pos, eng::Quat::identity());
  if (auto* card = go ? go->get_component<Card_Bullet>() : nullptr)
    card->inite_card({static_cast<float>(cur_flip), 0}, damage, 1);
}

// Tests its own box before dealing damage, so a filled list alone is not enough for a hit. Just
// the first character is struck, one lying on the ground is spared, and the zero Impact asks for
// no push.
void Baby_control::Attack_JustHeight(std::vector<Character*>& characters) {
  if (characters.empty()) return;
  eng::Vec2 c = position2() + eng::Vec2{attack_point.x * static_cast<float>(cur_flip), attack_point.y};
  if (!eng::PhysicsWorld::current().overlap_box(c, attack_size, 0, eng::Layers::mask({"Player"})))
    return;
  Character* first = characters.front();
  if (!first || first->Cur_state == T::OnGround) return;
  first->On_hurt(damage, position2(), {0, 0}, 2, false);
}

void Baby_control::On_hurt(int dmg, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
                           bool is_player) {
  if (is_die || !is_active) return;
  Character::On_hurt(dmg, attacker_point, Impact, hit_count, is_player);
  if (auto* a = Audio_Manager::Instance.get()) a->Play_Random_auido("打击");
  // The facing matters beyond looks: a killed minion is launched against it, and so away from
  // whoever struck.
  flip_X(attacker_point.x - transform().position().x);
  Spawn_hurt_vxf(is_player, Impact.sq_length() >= eng::kEpsilonSq);
  if (auto* ui = UI_Manager::Instance.get())
    ui->Update_Enemy_health(this, Max_Health > 0 ? Cur_Health / Max_Health : 0);
  // In mid-tumble the hit and the HUD update still count, but the flight goes on without a hurt
  // reaction or a push.
  if (!SM.Cur_state || SM.Cur_state->state_type == T::Tumble) return;
  SM.Change_State(Hurt_state);
  // The push follows the state change, because leaving the walk zeroes the velocity.
  if (Impact.sq_length() >= eng::kEpsilonSq) {
    zero_Velocity();
    if (rb) rb->add_force(Impact);
  }
}

void Baby_control::On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                             float reduce_number) {
  if (!is_active || !Tumble_state) return;
  // A dead minion can still be launched out of a hurt state: Hit_state_baby throws a killed one
  // this way, and the ground state then passes it on to dying. In other states the call is
  // refused.
  if (is_die && Cur_state != T::take_hurt && Cur_state != T::Hurt) return;
  Character::On_Tumble(Fly_Force, isRotate, hit_count, reduce_number);  // drops a carried ball
  eng::Log::info("fly " + std::to_string(Fly_Force.x) + "," + std::to_string(Fly_Force.y));
  Tumble_state->Launch(Fly_Force, isRotate, hit_count, reduce_number);
}

bool Baby_control::On_Take(eng::Vec2 Taker_point) {
  // No state for being held is built, so a grab is refused: the minion
  // would otherwise be left in a state that does not exist.
  if (is_die || Cur_state > T::walk || !Ontake_state) return false;
  untake_ball();
  flip_X(Taker_point.x - transform().position().x);
  return true;
}

void Baby_control::Attack_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                                 float reduce_number, bool) {
  if (Tumble_state) Tumble_state->hit_attack = true;
  On_Tumble(Fly_Force, isRotate, hit_count, reduce_number);
}

// Takes health without a hurt reaction or a death: is_die is left alone. The floor is exact, 30
// less 50 gives 0 and not -20, and OnGround_state_baby relies on that when it compares the health
// with 0 to decide whether the minion gets up.
void Baby_control::Cut_health(int dmg) {
  Cur_Health = std::max(Cur_Health - static_cast<float>(dmg), 0.0f);
  if (auto* ui = UI_Manager::Instance.get())
    ui->Update_Enemy_health(this, Max_Health > 0 ? Cur_Health / Max_Health : 0);
}

void Baby_control::untake_ball() {
  Character* ball = Take_target.get();
  if (ball) {
    // Placed while still a child, so the 0.5 is measured from its parent; after detaching, the
    // same numbers would be a place in the world.
    ball->transform().set_local_position({0.5f, 0, 0});
    ball->transform().set_parent(nullptr);
    eng::MethodTable::instance().call(ball->game_object(), "Un_Take");
  }
  // Cleared even when the ball is already gone, so a lost ball cannot leave the minion marked as
  // carrying.
  Take_target.reset();
  had_Ball = false;
  is_Take = false;
}

Character* Baby_control::boss() const {
  Game_Data* g = Game_Data::Instance.get();
  return g ? g->Korvan.get() : nullptr;
}

void Baby_control::call_boss(const std::string& method) const {
  Character* k = boss();
  if (!k) return;
  if (const eng::MethodInfo* m = eng::MethodTable::instance().find(*k, method)) m->call(*k, {});
}

// Ends a follower that has reached the boss. is_die goes up first, so a second call from the
// walking state on a later frame counts nothing, and later hits are ignored. The dead state is not
// entered from here, so its counting and its removal do not run; destory_baby is the separate step
// that deletes the object.
void Baby_control::Callde_to_Kovran() {
  if (is_die) return;
  is_die = true;
  if (audio_play) audio_play->Play_sigle_audio("吸收");
  EventManager::instatnce().InvokEvent("Get_Room_had_baby");
  call_boss("Add_Call_baby");
  zero_Velocity();
  if (auto* anim = game_object().get_component<eng::Animator>()) anim->cross_fade("Called_Kovran", 0);
  if (pars) pars->play();
}

void Baby_control::destory_baby() {
  if (!destroying()) eng::destroy(&game_object());
}
