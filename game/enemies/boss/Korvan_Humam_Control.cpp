/*
 * Decides and carries out the boss's moves, while its state objects own the timing. The states ask
 * the methods here whether a shield, skill or attack is due; a yes stamps the matching time and
 * either switches the state or sets a flag for the attack state to read on entry. The entered
 * state puts the kind of move in Cur_attack_type, and Attack_Actiom later turns that into a
 * strike, a card, a minion or falling weights. Un_Hurt is raised here for special moves and
 * lowered again when their state exits.
 */
#include "game/enemies/boss/Korvan_Humam_Control.hpp"

#include <cmath>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/core/Settings.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/characters/Attack_Trigger.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/enemies/boss/Korvan_states.hpp"
#include "game/level/Camer_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Card_Bullet.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Korvan_Humam_Control);
ENG_METHOD(Korvan_Humam_Control, Attack_Actiom);
ENG_METHOD(Korvan_Humam_Control, Add_Call_baby);

using T = state_Type_player;

namespace {
float now() { return eng::Time::time(); }
// An attack's pause under the chosen difficulty.
float pause(float base) { return Settings::current().enemy_cooldown(base); }
}  // namespace

Korvan_Humam_Control::Korvan_Humam_Control() = default;
Korvan_Humam_Control::~Korvan_Humam_Control() = default;

// shiled_CD, call_CD and skill_CD are not listed, because awake takes them from the skill table.
void Korvan_Humam_Control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("Find_player_CD", Find_player_CD);
  v.field("attack_Gap", attack_Gap);
  v.field("Public_Skill_cd", Public_Skill_cd);
  v.field("fama_prefab", fama_prefab);
  v.field("bullet", bullet);
  v.field("Public_CD", Public_CD);
  v.field("Comboe_near_CD", Comboe_near_CD);
  v.field("Comboe_far_CD", Comboe_far_CD);
  v.field("attack_2_force", attack_2_force);
  v.field("Tread_Rage", Tread_Rage);
  v.field("Tread_CD", Tread_CD);
  v.field("shiled_rage", shiled_rage);
  v.field("call_Baby_Count", call_Baby_Count);
  v.field("Kill_baby_count", Kill_baby_count);
}

void Korvan_Humam_Control::check_fields(eng::FieldCheck& check) const {
  if (!Modle) check.fail("Modle", "the boss needs its model child (the height body)");
  if (!anim_trans) check.fail("anim_trans", "the boss needs the object of its skeleton");
  if (!bullet) check.fail("bullet", "the boss needs its card template");
  if (bullet && !bullet.data()) check.fail("bullet", "template \"" + bullet.name() + "\" did not load");
  // The weight may be left unset, since Drop_fama then does nothing; it is checked only when a
  // template is named.
  if (fama_prefab && !fama_prefab.data())
    check.fail("fama_prefab", "template \"" + fama_prefab.name() + "\" did not load");
}

void Korvan_Humam_Control::awake() {
  cur_flip = 1;
  flip_X(-1);
  // These three stamps start at the present time, so the first strike, card and stomp wait out a
  // full cooldown. The shield, summon and weight stamps stay at 0 and so count from the start of
  // game time.
  last_Near_attack_time = last_Far_attack_time = Last_Tread_Time = now();
  Game_Data* g = Game_Data::Instance.get();
  if (g) {
    const Game_Data_Table& table = g->data_table.get();
    if ((Data = table.Get_characer_data("大军"))) {
      Max_Health = Data->health;
      speed = Data->speed;
    }
    // Cooldowns and the shield's duration lose their fraction: 12.7 becomes 12. A missing row
    // leaves the field's default in place.
    auto whole = [](float s) { return std::trunc(s); };
    if (const Skill_data* s = table.Get_skill_data("大军_普攻")) damage = static_cast<int>(s->damage);
    if (const Skill_data* s = table.Get_skill_data("大军_射击"))
      shoot_damage = static_cast<int>(s->damage);
    if (const Skill_data* s = table.Get_skill_data("召唤小弟")) call_CD = whole(s->cd);
    if (const Skill_data* s = table.Get_skill_data("转花色")) {
      shiled_CD = whole(s->cd);
      shiled_Duration = whole(s->durtaion);
    }
    if (const Skill_data* s = table.Get_skill_data("砝码")) skill_CD = whole(s->cd);
  }
  inite_Component();
  Inite_state();
  // Comes after the table is read, so the boss starts with the health of its row.
  Cur_Health = Max_Health;
}

void Korvan_Humam_Control::Inite_state() {
  Character::Inite_state();
  clear_states();
  idle_state = make_state<Korvan_Idle_state>(this, T::idle, Get_state_anim(T::idle));
  walk_state = make_state<Korvan_walk_state>(this, T::walk, Get_state_anim(T::walk));
  attack_state = make_state<Korvan_attack_state>(this, T::attack, Get_state_anim(T::attack));
  hurt_state = make_state<Korvan_hurt_state>(this, T::Hurt, Get_state_anim(T::Hurt));
  tumble_state = make_state<Korvan_Tumble_state<Korvan_Humam_Control>>(
      this, T::Tumble, Get_state_anim(T::Tumble), spine);
  onground = make_state<Korvan_Onground_state>(this, T::OnGround, Get_state_anim(T::OnGround));
  Skill_state = make_state<Boss_Skill_state>(this, T::skill, Get_state_anim(T::skill));
  shiled_state = make_state<Boss_Shiled_State>(this, T::boss_shiled, Get_state_anim(T::boss_shiled));
  Call_state = make_state<Boss_Call_state>(this, T::Boss_call, Get_state_anim(T::Boss_call));
  clear_Shoes_State =
      make_state<Boss_Clear_shoes_state>(this, T::clear_shoes, Get_state_anim(T::clear_shoes));
  Dead_state = make_state<Korvan_Dead_state>(this, T::dead, Get_state_anim(T::dead));
  // Comes last because an update of walk can switch to the shield, skill, summon, idle, attack or
  // shoe state, so their pointers must be set by then.
  SM.inite_state(walk_state);
}

void Korvan_Humam_Control::Update_action() {
  Character::Update_action();
  // Countdowns by delta_time are taken off twice a frame, so a Find_player_CD of 1 lasts half a
  // second. Cooldowns compared with now() are not affected.
  if (SM.Cur_state) SM.Cur_state->Update_state();  // the second update of this frame
}

Character* Korvan_Humam_Control::Player() const {
  Game_Data* g = Game_Data::Instance.get();
  return g ? static_cast<Character*>(g->Player.get()) : nullptr;
}

void Korvan_Humam_Control::Get_Player_forward_point() {
  eng::Vec2 p;
  Game_Data* g = Game_Data::Instance.get();
  if (!g || !g->Get_Player_point(p)) {
    Cur_Direct = {0, 0};
    return;
  }
  eng::Vec2 me = position2();
  bool right = p.x > me.x;
  // With attack_Gap 1 and the player at x 5, a boss at 2 heads for 4. A boss at 4.5 also heads for
  // 4 but keeps facing the player, so it backs away.
  eng::Vec2 goal = p + eng::Vec2{right ? -attack_Gap : attack_Gap, 0};
  flip_X(right ? 1.0f : -1.0f);
  eng::Vec2 d = goal - me;
  // A boss already on its goal gets a zero direction, which the ground states take as the sign to
  // idle.
  Cur_Direct = d.length() <= 1e-5f ? eng::Vec2{0, 0} : d.normalized();
}

eng::Collider2D* Korvan_Humam_Control::Attack_box_hit() const {
  eng::Vec2 c = position2() + eng::Vec2{attack_point.x * cur_flip, attack_point.y};
  return eng::PhysicsWorld::current().overlap_box(c, attack_size, 0, eng::Layers::mask({"Player"}));
}

// Only picks the attack: the caller must enter attack_state, which reads the flag set here and
// clears it on exit. Both kinds share Public_CD on top of their own pause. With the default fields
// and unscaled pauses, a strike at 10.0 blocks both kinds until 11.2 and another strike until
// 11.5.
bool Korvan_Humam_Control::Find_attack_target() {
  Character* p = Player();
  if (!p || p->Cur_state == T::OnGround) return false;
  if (now() <= last_public_attack_time + pause(Public_CD)) return false;
  if (now() > last_Near_attack_time + pause(Comboe_near_CD)) {
    // Once the near pause is over, a tumbling player ends the search, card throw included. While
    // that pause still runs, this test is not reached and a card may be thrown at a tumbling
    // player.
    if (p->Cur_state == T::Tumble) return false;
    if (Attack_box_hit()) {
      last_Near_attack_time = last_public_attack_time = now();
      attack_state->near_Comboe = true;
      return true;
    }
  }
  if (now() > last_Far_attack_time + pause(Comboe_far_CD) && at) {
    eng::Vec2 c = position2() + eng::Vec2{at->shoot_point.x * cur_flip, at->shoot_point.y};
    if (eng::PhysicsWorld::current().overlap_box(c, at->shoot_size, 0,
                                                 eng::Layers::mask({"Player"}))) {
      last_Far_attack_time = last_public_attack_time = now();
      attack_state->far_Comboe = true;
      return true;
    }
  }
  return false;
}

bool Korvan_Humam_Control::Call_Enemy_Skill() {
  // The summon's cooldown is used as it stands; the weights' cooldown below goes through the
  // difficulty first.
  if (now() < last_call_time + call_CD) return false;
  // Raising Un_Hurt before the switch works because this is reached from idle or walk, and walk's
  // exit only stops the movement. Call_state lowers it on exit.
  Un_Hurt = true;
  SM.Change_State(Call_state);
  last_call_time = now();
  return true;
}

bool Korvan_Humam_Control::Skill_Attack_Skill() {
  if (now() < last_skill_time + pause(skill_CD)) return false;
  Un_Hurt = true;
  SM.Change_State(Skill_state);
  last_skill_time = now();
  return true;
}

// Tries the shield first, then the summon, then the weights, with at least Public_Skill_cd between
// two successes. Arming the shield counts as a success although the state does not change.
bool Korvan_Humam_Control::Update_Skill() {
  if (now() < Last_Public_Skill_time + Public_Skill_cd) return false;
  // The shield stays armed until use_shiled raises it, and its cooldown runs from that moment, not
  // from the arming. With the default shiled_CD of 15, a shield raised at 20 can be armed again
  // from 35.
  if (!Pre_shiled && now() >= last_shiled_time + shiled_CD) {
    Pre_shiled = true;
    Last_Public_Skill_time = now();
    return true;
  }
  if (Call_Enemy_Skill() || Skill_Attack_Skill()) {
    Last_Public_Skill_time = now();
    return true;
  }
  return false;
}

// Raises an armed shield when the player is attacking, is less than 1 away in y and faces the
// boss. The states call this before their other steps, so it can cut an attack short.
bool Korvan_Humam_Control::use_shiled() {
  if (!Pre_shiled) return false;
  Character* p = Player();
  if (!p || p->Cur_state != T::attack) return false;
  eng::Vec2 pp = p->position2(), me = position2();
  if (std::fabs(pp.y - me.y) >= 1) return false;
  // The product is positive when the player faces the boss. With the boss at x 6 and the player at
  // 4, facing right gives 2 and passes, facing left gives -2 and fails. An equal x gives 0 and
  // fails too.
  if ((me.x - pp.x) * static_cast<float>(p->cur_flip) <= 0) return false;
  SM.Change_State(shiled_state);
  // Must follow the switch: when the boss leaves attack_state, that state's exit sets Un_Hurt to
  // false and would undo an earlier true.
  Un_Hurt = true;
  last_shiled_time = now();
  Pre_shiled = false;
  return true;
}

int Korvan_Humam_Control::Return_cards() {
  // A card flies at hand height; where it hits is its point on the floor
  // (card_point below it), so that is what the shield's reach is measured to.
  int sent = 0;
  // The circle looks for the card's body, which lies away from its floor point, so it is 2 wider
  // than the real reach. With reach 0.7, a body at (0.5, 1.1) from the boss with card_point (0,
  // -1) has its floor point at (0.5, 0.1), about 0.51 away, and is sent back.
  const float search = shiled_rage + 2;
  for (eng::Collider2D* c :
       eng::PhysicsWorld::current().overlap_circle_all(position2(), search,
                                                        eng::Layers::mask({"card"}))) {
    auto* card = c->game_object().get_component<Card_Bullet>();
    // Only cards with attack_id 0, the player's, are turned. The 2 passed below is the same value
    // the boss gives its own throws.
    if (!card || card->attack_id != 0) continue;
    eng::Vec2 floor_point =
        card->transform().position().xy() + eng::Vec2{card->card_point.x, card->card_point.y};
    if ((floor_point - position2()).length() > shiled_rage) continue;
    card->inite_card(card->direct * -1.0f, card->damage, 2);
    ++sent;
  }
  return sent;
}

// The answer to being hit at close range, asked for by the hurt state. On success it has already
// switched to attack_state, so the caller must stop there; Un_Hurt then holds until that state
// exits.
bool Korvan_Humam_Control::Check_On_Tread_skill() {
  if (now() <= Last_Tread_Time + pause(Tread_CD)) return false;
  eng::Vec2 p;
  Game_Data* g = Game_Data::Instance.get();
  Character* pc = Player();
  if (!g || !pc || !g->Get_Player_point(p)) return false;
  if (pc->Cur_state == T::Tumble) return false;
  // With Tread_Rage 1.2 the player must be nearer than 1.1: a distance of 1.05 passes and 1.15
  // does not.
  if ((p - position2()).length() >= Tread_Rage - 0.1f) return false;
  Last_Tread_Time = now();
  attack_state->Tread_attack = true;
  Un_Hurt = true;
  SM.Change_State(attack_state);
  return true;
}

void Korvan_Humam_Control::Set_attack_rage() {
  if (!at) return;
  // Set back first, so the uppercut's wider 0.9 does not carry over to the next strike.
  at->radious = 0.62f;
  switch (Cur_attack_type) {
    case attck_type::轻攻击_1: at->offset = {0.9f, 1.1f}; break;
    case attck_type::轻攻击_2:
    case attck_type::轻攻击_3: at->offset = {0.5f, 0.8f}; break;
    case attck_type::轻攻击_4: at->offset = {0.7f, 0.8f}; break;
    case attck_type::上勾拳:
      at->offset = {0.96f, 1.1f};
      at->radious = 0.9f;
      break;
    default: break;
  }
}

// The uppercut gets its rush toward the player here, at the blow; the jab got its own on entering
// attack_state. For the jab this only sets Duration_attack, which a landed hit or the state's exit
// clears.
void Korvan_Humam_Control::attack_ability() {
  if (Duration_attack) return;
  if (Cur_attack_type == attck_type::上勾拳) {
    if (Character* p = Player(); p && rb) {
      eng::Vec3 d = p->transform().position() - transform().position();
      // The length includes z, but the force uses x and y alone, so a difference in z weakens the
      // rush. An offset of (3, 0, 4) has length 5 and, at force 150, gives a push of (90, 0).
      float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      if (len > 1e-5f) rb->add_force(eng::Vec2{d.x / len, d.y / len} * attack_2_force);
    }
  } else if (Cur_attack_type == attck_type::轻攻击_1) {
    Duration_attack = true;
  }
}

void Korvan_Humam_Control::Drop_fama(eng::Vec2 at_point) {
  if (!fama_prefab) return;
  game_object().world().instantiate(fama_prefab, eng::Vec3{at_point.x, at_point.y, at_point.y},
                                    eng::Quat::identity());
}

// Adds two weights to the one dropped straight away, 0.2 to 0.6 seconds apart. The player's
// position is read after each wait, so the weights follow a moving player; if there is none, the
// routine ends.
eng::Routine Korvan_Humam_Control::delay_fama() {
  for (int i = 0; i < 2; ++i) {
    co_await eng::wait_seconds(eng::Random::gameplay().range(0.2f, 0.6f));
    eng::Vec2 p;
    Game_Data* g = Game_Data::Instance.get();
    if (!g || !g->Get_Player_point(p)) co_return;
    // A point inside the circle of radius 3 around the player.
    float a = eng::Random::gameplay().range(0.0f, 6.2831853f);
    // The square root spreads the points evenly over the circle's area instead of crowding them at
    // the centre. A draw of 0.25 gives radius 1.5, and the inner half of the radius holds a
    // quarter of the area.
    float r = 3.0f * std::sqrt(eng::Random::gameplay().range(0.0f, 1.0f));
    Drop_fama(p + eng::Vec2{r * std::cos(a), r * std::sin(a)});
  }
}

void Korvan_Humam_Control::Tread_attack() {
  if (auto* fx = Spawn_Mananger::Instance.get())
    fx->Spawn_vxf(transform().position() + eng::Vec3{0.8f * cur_flip, 0, 0}, "smoke_vxf_big", 1,
                  false);
  Character* p = Player();
  if (!p || p->Cur_state == T::Tumble) return;
  if (!eng::PhysicsWorld::current().overlap_circle(position2(), Tread_Rage,
                                                   eng::Layers::mask({"Player"})))
    return;
  float away = p->position2().x >= position2().x ? 1.0f : -1.0f;
  p->On_hurt(10, position2(), {0, 0}, 2, false);
  p->On_Tumble({away * 200, 200}, true, 4, 0.5f);
}

void Korvan_Humam_Control::Attack_Actiom() {
  // The state's entry chooses the type and its exit sets it back to Null, so a call that comes
  // after the state has ended does nothing.
  switch (Cur_attack_type) {
    case attck_type::射击: {
      if (!bullet) return;
      eng::Vec3 at_pos = transform().position() + eng::Vec3{static_cast<float>(cur_flip), 0, 0};
      eng::GameObject* go = game_object().world().instantiate(bullet, at_pos, eng::Quat::identity());
      if (auto* card = go ? go->get_component<Card_Bullet>() : nullptr)
        card->inite_card({static_cast<float>(cur_flip), 0}, shoot_damage, 2);
      return;
    }
    case attck_type::技能: {
      eng::Vec2 p;
      Game_Data* g = Game_Data::Instance.get();
      if (g && g->Get_Player_point(p)) Drop_fama(p);
      start_coroutine(delay_fama());
      return;
    }
    case attck_type::小弟: {
      eng::Vec2 p;
      Game_Data* g = Game_Data::Instance.get();
      if (auto* fx = Spawn_Mananger::Instance.get(); fx && g && g->Get_Player_point(p))
        fx->Spwan_Baby(eng::Vec3{p.x, p.y, p.y});
      return;
    }
    case attck_type::踩踏: Tread_attack(); return;
    case attck_type::Null: return;  // the stomp counter's replay: no attack to apply
    default:
      Set_attack_rage();
      attack_ability();
      if (at) at->Check_Player();
  }
}

// Applies a strike to the first character in the list and leaves the rest alone. The player must
// still be in the attack box, and a target lying on the ground is spared.
void Korvan_Humam_Control::Attack_JustHeight(std::vector<Character*>& characters) {
  if (!Attack_box_hit() || characters.empty()) return;
  Character* target = characters.front();
  if (target->Cur_state == T::OnGround) return;
  attack_state->is_attack_target = true;
  Duration_attack = false;
  target->On_hurt(damage, position2(), {0, 0}, 2, false);
  float f = static_cast<float>(cur_flip);
  float a = 0, b = 0;
  switch (Cur_attack_type) {
    case attck_type::轻攻击_1: a = 50, b = 200; break;
    case attck_type::轻攻击_2: a = 30, b = 160; break;
    case attck_type::轻攻击_4: a = 250, b = 80; break;
    case attck_type::上勾拳: a = 50, b = 500; break;
    // Strike types without a throw of their own still deal the damage above.
    default: return;
  }
  // The sideways part follows the boss's facing and the upward part grows with its gravity_scale.
  // An uppercut facing left at gravity_scale 2 throws with (-50, 1000).
  target->On_Tumble({f * a, gravity_scale * b}, false, 4, 0.5f);
}

void Korvan_Humam_Control::On_hurt(int dmg, eng::Vec2 attacker_point, eng::Vec2 Impact,
                                   int hit_count, bool is_player) {
  // A refused hit leaves no trace: no damage, sound, turn or effect.
  if (is_die || Un_Hurt || Cur_state == T::skill || Cur_state == T::health) return;
  Character::On_hurt(dmg, attacker_point, Impact, hit_count, false);
  if (auto* a = Audio_Manager::Instance.get()) a->Play_Random_auido("打击");
  // Turning toward the attacker must come before hurt_state is entered, because a killing hit
  // throws the boss backward from its facing.
  flip_X(attacker_point.x - transform().position().x);
  if (auto* fx = Spawn_Mananger::Instance.get(); fx && anim_trans)
    fx->Spawn_vxf(anim_trans->position(), "hurt", 1, is_player);
  if (auto* ui = UI_Manager::Instance.get())
    ui->Update_Enemy_health(this, Max_Health > 0 ? Cur_Health / Max_Health : 0);
  // A boss in the air takes the damage and shows the effects but goes on tumbling, without a hurt
  // animation or a push.
  if (SM.Cur_state == tumble_state) return;
  SM.Change_State(hurt_state);
  if (Impact.sq_length() >= eng::kEpsilonSq) {
    // Old velocity is cleared so that the push starts from rest.
    zero_Velocity();
    if (rb) rb->add_force(Impact);
  }
}

void Korvan_Humam_Control::On_dead() {
  // Tested before the base call, so the camera effects are for a boss not yet marked dead.
  if (!is_die) {
    if (auto* cam = Camer_Manager::Instance.get()) {
      cam->Shack_camera(0.3f, 0.3f);
      cam->Dead_Camera_action(1);
    }
  }
  Character::On_dead();
}

void Korvan_Humam_Control::On_Tread(eng::Vec2 attacker_point) {
  if (is_die) return;
  Character::On_Tread(attacker_point);
  // A stomp on the lying boss bounces it backward: facing right, it gets (-50, 50).
  if (SM.Cur_state == onground)
    On_Tumble({static_cast<float>(cur_flip) * -50.0f, 50.0f}, false, 2, 0.5f);
}

void Korvan_Humam_Control::On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                                     float reduce_number) {
  if (Un_Hurt) return;
  // A dead boss can be thrown from the hurt state alone. That lets the killing hit's throw through
  // and ignores later ones.
  if (is_die && Cur_state != T::Hurt) return;
  Character::On_Tumble(Fly_Force, isRotate, hit_count, reduce_number);
  tumble_state->Launch(Fly_Force, isRotate, hit_count, reduce_number);
}

// Adds 5% of Max_Health per follower, so 100 at a maximum of 2000. In the health state, followers
// are refused once ten have been counted.
void Korvan_Humam_Control::Add_Call_baby() {
  if (Cur_state == T::health && call_Baby_Count > 9) return;
  ++call_Baby_Count;
  Cur_Health += 0.05f * Max_Health;
}
