/*
 * Feeds one frame's input through cooldown and energy checks into a state change, then lets the
 * animation key of that state fire the actual blow or skill. awake() loads the stats before it
 * builds the states, and Update_action() runs the timers for shield, revival, speed buff, energy
 * and skills. Incoming damage passes On_hurt(), where a raised shield can swallow it before
 * health, facing and state are touched. Managers are looked up at each use and may be absent, in
 * which case the step that needs them is skipped.
 */
#include "game/player/player_control.hpp"

#include "game/core/Settings.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/characters/Attack_Trigger.hpp"
#include "game/core/Feel_Options.hpp"
#include "game/effects/Skill_support.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/effects/shoes_skill.hpp"
#include "game/effects/skill_attack.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Camer_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Card_Bullet.hpp"
#include "game/player/Input_manager.hpp"
#include "game/player/LaserBeam2D.hpp"
#include "game/player/Player_states.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(player_control);
ENG_METHOD(player_control, Anim_event);
ENG_METHOD(player_control, Shiled_skill);
ENG_METHOD(player_control, close_Shiled_skill);
ENG_METHOD(player_control, Speed_shadow_state);

using T = state_Type_player;

namespace {

// Each of these may give null when the scene has no such manager, so the callers below test the
// result before using it.
Input_manager* input() { return Input_manager::Instance.get(); }
UI_Manager* ui() { return UI_Manager::Instance.get(); }
Game_Data* session() { return Game_Data::Instance.get(); }

}  // namespace

player_control::player_control() = default;
player_control::~player_control() = default;

void player_control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("take_Bone", take_Bone);
  v.field("tip_contain", tip_contain);
  v.field("skill_speed", skill_speed);
  v.field("Move_speed", Move_speed);
  v.field("vxf_spawn_gap", vxf_spawn_gap);
  v.field("eye_skill_cd", eye_skill_cd);
  v.field("shoes_skill_cd", shoes_skill_cd);
  v.field("card_skill_cd", card_skill_cd);
  v.field("Enbale_recover", Enbale_recover);
  v.field("Recover_CD", Recover_CD);
  v.field("Enbale_shield", Enbale_shield);
  v.field("shield_value_max", shield_value_max);
  v.field("shield_recover_time", shield_recover_time);
  v.field("shield_vxf", shield_vxf);
  v.field("laser", laser);
  // awake() later sets Cur_Mp to Max_Mp, so a value loaded before it does not last.
  v.field("Cur_Mp", Cur_Mp);
}

void player_control::awake() {
  cur_flip = 1;
  cur_attack_id = 0;
  is_active = true;
  warn_missing_managers();
  // Without a session or a matching row the fields keep what they had. run_speed and recover_speed
  // start at 0, so the player then has no run speed and regains no energy.
  if (Game_Data* g = session()) {
    if (const Character_data* row = g->data_table->Get_characer_data("主角")) {
      Max_Health = row->health;
      Max_Mp = row->magic;
      recover_speed = row->magic_recover;
      speed = row->speed;
      run_speed = row->run_speed;
    }
  }
  inite_Component();
  Inite_state();
  cur_time_scale = spine ? spine->time_scale() : 1.0f;
  // Shield_color keeps the sprite's own tint. The flash and its fade change just the alpha of this
  // copy and write the whole colour back.
  if (shield_vxf) Shield_color = shield_vxf->color;
  Cur_Mp = Max_Mp;
}

// Without these the player stands still and nothing says why: the speeds
// come from the session's data table, the moves from the input manager.
void player_control::warn_missing_managers() {
  std::string missing;
  if (!session()) missing += " Game_Data (no speed or health from the data table)";
  if (!input()) missing += " Input_manager (no input)";
  if (!missing.empty())
    eng::Log::warning("player_control: the scene has no" + missing + ", so the player cannot move");
}

// Rebuilds the whole state set. Every state pointer of the header is assigned again after
// clear_states(), so a state added there needs its make_state() line here too, or its pointer
// stays null. The machine starts last, once idle_state exists.
void player_control::Inite_state() {
  Character::Inite_state();
  clear_states();
  idle_state = make_state<Player_Idle_state>(this, T::idle, Get_state_anim(T::idle));
  idle_state->clear_run_time = 0.3f;
  walk_state = make_state<Player_Walk_state>(this, T::walk, Get_state_anim(T::walk));
  walk_state->spawn_smoke_cd = 0.3f;
  attack_state = make_state<Player_Attack_state>(this, T::attack, Get_state_anim(T::attack));
  Hurt_State = make_state<Player_OnHurt_state>(this, T::Hurt, Get_state_anim(T::Hurt));
  onground_state = make_state<Player_OnGround_state>(this, T::OnGround, Get_state_anim(T::OnGround));
  Tumble_state =
      make_state<Player_Tumble_state<player_control>>(this, T::Tumble, Get_state_anim(T::Tumble));
  shoot = make_state<Player_Shoot_state>(this, T::shoot, Get_state_anim(T::shoot));
  card_state = make_state<Player_Card_Skill_state>(this, T::Skill_Card, Get_state_anim(T::Skill_Card));
  shoes_state =
      make_state<Player_Shoes_Skill_state>(this, T::Skill_Shoes, Get_state_anim(T::Skill_Shoes));
  Dead_state = make_state<Player_Dead_state>(this, T::dead, Get_state_anim(T::dead));
  speed_state = make_state<Player_Speed_State>(this, T::speed_skill, Get_state_anim(T::speed_skill));
  // Had_shield is left as it is: a full value alone does not raise the shield, Recover_shield()
  // does.
  shield_value = shield_value_max;
  SM.inite_state(idle_state);
}

// The movement is copied before the base update, so whatever that runs already sees this frame's
// input. The timers follow, and the skill cooldowns come last.
void player_control::Update_action() {
  float dt = eng::Time::delta_time();
  if (Input_manager* in = input()) cur_input = in->Cur_input;
  Character::Update_action();
  if (Enbale_shield) {
    if (!Had_shield) {
      // Refills a broken shield at an even rate: with a maximum of 50 and 8 seconds it gains 6.25
      // per second. A shield that is damaged but still up gets nothing back.
      shield_value += dt / shield_recover_time * shield_value_max;
      if (shield_value >= shield_value_max) Recover_shield();
    }
    if (shield_vxf && shield_vxf->color.a > 0) {
      // At 2 per second the flash of alpha 0.5 set by Play_shield_vxf() is gone after a quarter of
      // a second.
      Shield_color.a -= 2 * dt;
      shield_vxf->color = Shield_color;
    }
  }
  // The countdown needs the buff switched on, so turning it off freezes the time left instead of
  // clearing it.
  if (Enbale_recover && Had_recover_CD) {
    Cur_recover_CD -= dt;
    if (Cur_recover_CD <= 0) Had_recover_CD = false;
  }
  // Tested each frame rather than once when the buff starts, so a buff gained while hurt, tumbling
  // or lying down waits until the player has left that state.
  if (Enbale_Speed && !play_Speed_anim && Cur_state != T::runstrong && Cur_state != T::Hurt &&
      Cur_state != T::Tumble && Cur_state != T::OnGround && Cur_state != T::dead) {
    // The hands are emptied before the state changes. Take_strong_put() returns at once when
    // nothing is carried, so the else branch needs no test of its own.
    if (had_Ball)
      Un_Take_Ball(false, false);
    else
      Take_strong_put(static_cast<float>(cur_flip));
    SM.Change_State(speed_state);
  }
  Spawn_speed_state_vxf();
  // The bar is told about the energy just while it is filling. The clamp stops the last step from
  // passing Max_Mp.
  if (Cur_Mp < Max_Mp) {
    Cur_Mp = eng::clamp(Cur_Mp + recover_speed * dt, 0, Max_Mp);
    if (auto* u = ui()) u->Update_Player_Mp(Cur_Mp, Max_Mp);
  }
  Update_skill_cd();
}

void player_control::Update_skill_cd() {
  float dt = eng::Time::delta_time();
  // Lowers one cooldown and reports the share still to wait: 1.5 seconds left of 3 gives 0.5. The
  // frame that reaches 0 still reports 0, which clears the display, and later frames return early.
  // A cooldown length of 0 reports 0 instead of dividing by it.
  auto run_down = [dt](float& left, float cd, void (UI_Manager::*report)(float)) {
    if (left <= 0) return;
    left = std::max(left - dt, 0.0f);
    if (auto* u = ui()) (u->*report)(cd > 0 ? left / cd : 0);
  };
  run_down(eye_skill_Cur_cd, eye_skill_cd, &UI_Manager::update_CD_Eye);
  run_down(card_skill_Cur_cd, card_skill_cd, &UI_Manager::update_CD_card);
  run_down(shoes_skill_Cur_cd, shoes_skill_cd, &UI_Manager::update_CD_shose);
}

// Picks one action per call, in the order eye, card, shoes, attack, movement. A skill that is
// refused returns at once, so the same call does not fall through to an attack or a step. The
// facing is updated first and therefore turns even when the skill is refused.
void player_control::input_value() {
  flip_X(cur_input.x);
  Input_manager* in = input();
  if (!in) return;
  Game_Data* g = session();
  bool uncd = g && g->skill_uncd;
  if (in->eye_skill) {
    // The cooldown is tested before Consumer_Mp(), since that call spends the energy when it
    // succeeds; the other way round a press during the cooldown would cost 15 for nothing. With
    // skill_uncd set both tests are skipped and no energy is taken, though the cooldown is still
    // started.
    if (!uncd && (eye_skill_Cur_cd > 0 || !Consumer_Mp(15))) return;
    eye_skill_Cur_cd = eye_skill_cd;
    eng::Log::info("eye_skill");
    SM.Change_State(shoot);
  } else if (in->Card_skill) {
    if (!uncd && (card_skill_Cur_cd > 0 || !Consumer_Mp(60))) return;
    card_skill_Cur_cd = card_skill_cd;
    SM.Change_State(card_state);
    if (uncd) eng::Log::info("Card_skill");
  } else if (in->shoes_skill) {
    if (!uncd && (shoes_skill_Cur_cd > 0 || !Consumer_Mp(90))) return;
    shoes_skill_Cur_cd = shoes_skill_cd;
    SM.Change_State(shoes_state);
    if (uncd) eng::Log::info("shoes_skill");
  } else if (in->Attack) {
    SM.Change_State(attack_state);
  } else {
    // Run mode is raised here but not lowered, so letting go of the button does not end it in this
    // method.
    if (in->Run && !is_Run) is_Run = true;
    if (cur_input != eng::Vec2{0, 0})
      SM.Change_State(walk_state);
    else
      SM.Change_State(idle_state);
  }
}

// Pays in full or not at all. Having exactly the price is enough: 60 energy pays for a cost of 60
// and leaves 0.
bool player_control::Consumer_Mp(float value) {
  if (Cur_Mp < value) return false;
  Cur_Mp -= value;
  if (auto* u = ui()) u->Update_Player_Mp(Cur_Mp, Max_Mp);
  return true;
}

// Starts a strike's animation and moves the combo counter on at the same moment, so the
// animation's key later reads the advanced value. Successive calls from 0 give 1, 2, 0, while
// ischange restarts at 0. The heavy counter alternates between 0 and 1.
void player_control::Attack_anim_action(const std::string& spinename, bool is_strong,
                                        bool ischange, attck_type type) {
  if (is_spine && spine) spine->set_animation(spinename, false);
  // Null means no new attack type: the one stored in the input manager stays in force for the hit
  // lookup.
  if (type != attck_type::Null)
    if (Input_manager* in = input()) in->set_cur_attack(type);
  if (is_strong)
    cur_strong_id = ischange ? 0 : (cur_strong_id <= 0 ? cur_strong_id + 1 : 0);
  else
    cur_attack_id = ischange ? 0 : (cur_attack_id < 2 ? cur_attack_id + 1 : 0);
}

// One key serves all animations, and the current state decides what it means. A state without a
// case of its own is treated as a normal strike, so a new skill state needs a case here.
void player_control::Anim_event() {
  switch (Cur_state) {
    case T::shoot: shoot_action(); break;
    case T::Skill_Card: Card_skill_action(); break;
    case T::Skill_Shoes: Shoes_Skill_action(); break;
    default: Attack_Actiom();
  }
}

namespace {

void play_line(const char* name) {
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, name);
}

}  // namespace

void player_control::shoot_action() {
  play_line("攻击_赌神_眼神杀");
  int dmg = Skill_row::damage_or_999(Skill_row::of("眼神杀").whole_damage);
  if (laser) laser->FireLaser(cur_flip, dmg, "laser_start");
}

void player_control::Card_skill_action() {
  play_line("攻击_赌神_我要验牌");
  if (auto* fx = Spawn_Mananger::Instance.get())
    fx->Spawn_Card_skill({static_cast<float>(cur_flip), 0}, transform().position());
}

// Aims 3 units ahead of the player and pulls the spot back inside the walls. With the right wall
// at 10 and the player at 8.5 facing right, 11.5 becomes 9.5.
void player_control::Shoes_Skill_action() {
  eng::Vec3 me = transform().position();
  float x = me.x + 3.0f * static_cast<float>(cur_flip);
  // Inside the current room: half a unit from a wall at most.
  if (Bound_Manager* rooms = Bound_Manager::Instance.get()) {
    if (rooms->Left_Bound && x < rooms->Left_Bound->position().x + 0.5f)
      x = rooms->Left_Bound->position().x + 0.5f;
    else if (rooms->Right_Bound && x > rooms->Right_Bound->position().x - 0.5f)
      x = rooms->Right_Bound->position().x - 0.5f;
  }
  play_line("攻击_赌神_给我擦皮鞋");
  if (auto* fx = Spawn_Mananger::Instance.get()) fx->Spawn_shoes_skill({x, me.y, me.z});
}

// Resolves one strike: finds its damage, throws the card, and at one step of the combo also asks
// the melee trigger for enemies.
void player_control::Attack_Actiom() {
  Character::Attack_Actiom();
  Game_Data* g = session();
  // The counter runs from 0 to 2 and the rows from 1 to 3, so a counter of 2 reads \"普攻_3\".
  std::string row = "普攻_" + std::to_string(cur_attack_id + 1);
  const Skill_data* skill = g ? g->data_table->Get_skill_data(row) : nullptr;
  // A missing session or row gives 0, which damage_or_999() then receives as the card's damage.
  attack_damage = skill ? skill->damage : 0;
  if (auto* fx = Spawn_Mananger::Instance.get()) {
    int dmg = Skill_row::damage_or_999(static_cast<int>(attack_damage));
    eng::Vec3 from = take_Bone ? take_Bone->position() : transform().position();
    fx->Spawn_Card_bullet<Card_Bullet>({static_cast<float>(cur_flip), 0}, dmg, from);
  }
  if (cur_attack_id == 2 && at) {
    // The reach has to be set before the check, because it depends on the attack type stored last.
    Set_attack_rage();
    at->Check_enemy();
  }
}

void player_control::Set_attack_rage() {
  if (!at) return;
  // Both values are reset first, so the reach of an earlier attack does not linger. Types without
  // a branch keep these, and a branch that sets just the offset keeps the radius 0.6, as 17 does.
  at->radious = 0.6f;
  at->offset = {0.71f, 0.75f};
  Input_manager* in = input();
  int a = in ? static_cast<int>(in->cur_attack) : 0;
  if (a >= 1 && a <= 4) {
    at->offset = {0.8f, 0.75f};
  } else if (a == 10) {
    at->offset = {0.8f, 0.8f};
  } else if (a >= 11 && a <= 13) {
    at->offset = {1.0f, 1.0f};
  } else if (a == 14) {
    at->offset = {0.0f, 0.85f};
    at->radious = 0.5f;
  } else if (a == 17) {
    at->offset = {0.0f, 1.0f};
  }
}

// Hits the enemies that are both in the characters list and inside a box in front of the player.
// The box is mirrored with the facing: an attack_point.x of 0.7 lies 0.7 to the left when cur_flip
// is -1.
void player_control::Attack_JustHeight(std::vector<Character*>& characters) {
  Character::Attack_JustHeight(characters);
  eng::Vec2 me = position2();
  eng::Vec2 centre = me + eng::Vec2{attack_point.x * cur_flip, attack_point.y};
  auto box = eng::PhysicsWorld::current().overlap_box_all(centre, attack_size, 0,
                                                          eng::Layers::mask({"Enemy"}));
  Input_manager* in = input();
  for (eng::Collider2D* c : box) {
    Character* own = c->game_object().get_component<Character>();
    auto it = std::find(characters.begin(), characters.end(), own);
    // Skips colliders whose object carries no Character, and characters that touch the box but are
    // not in the list.
    if (!own || it == characters.end()) continue;
    attack_target = own;
    if (in && in->cur_attack == attck_type::踩踏) {
      own->On_Tread(me);
      if (auto* u = ui()) u->Update_Combe_count();
    } else {
      if (own->Cur_state == T::OnGround) return;  // the whole resolution stops here
      if (auto* u = ui()) u->Update_Combe_count();
      Hurt_Enemy(own);
    }
  }
}

// Looks up damage, launch force, spin, contact count and reduction factor by attack type, then
// hurts the enemy and, if knock holds, launches it.
void player_control::Hurt_Enemy(Character* enemy) {
  if (!enemy) return;
  Input_manager* in = input();
  attck_type a = in ? in->cur_attack : attck_type::Null;
  float f = static_cast<float>(cur_flip), g = gravity_scale;
  struct Row {
    int damage;
    eng::Vec2 force;
    bool spin;
    int contacts;
    float factor;
  };
  // The fallback row. Sideways parts carry the facing f and upward parts the player's own
  // gravity_scale g: facing left with g at 2 the force is (-100, 100).
  Row r{10, {50 * g * f, 50 * g}, true, 2, 0.5f};
  bool knock = true;
  eng::Vec2 impact{0, 0};
  switch (a) {
    case attck_type::轻攻击_4: r = {20, {10 * f, 180 * g}, true, 1, 0.5f}; break;
    case attck_type::砸地:
      r = {20, {80 * f, 100 * g}, true, 3, 0.5f};
      if (auto* fx = Spawn_Mananger::Instance.get())
        fx->Spawn_vxf(transform().position() + eng::Vec3{0.75f * f, 0, 0}, "smoke_vxf_big", cur_flip,
                      true);
      break;
    case attck_type::上勾拳: r = {20, {0, 500 * g}, true, 3, 0.5f}; break;
    case attck_type::上勾拳_2: r = {20, {0, 300 * g}, true, 3, 0.5f}; break;
    // The minus sign pulls the enemy back against the player's facing instead of pushing it away.
    case attck_type::双手上勾拳: r = {20, {-100 * f, 500 * g}, true, 3, 0.5f}; break;
    case attck_type::后蹬腿: r = {20, {0, 300 * g}, true, 3, 0.5f}; break;
    case attck_type::飞扑_1:
      r = {1, {110 * f, 30 * g}, true, 2, 0.8f};
      // The one row with an impact: it goes to On_hurt() as a shove on top of the launch. With
      // run_speed 5, facing right, it is (55, 10).
      impact = {11 * run_speed * f, 10};
      break;
    case attck_type::飞扑_2: r = {20, {60 * f, 30 * g}, false, 2, 0.8f}; break;
    case attck_type::风车拳: r = {10, {50 * f, 80 * g}, true, 3, 0.3f}; break;
    case attck_type::冲刺拳:
      r = {20, {100 * f, 270 * g}, true, 3, 0.3f};
      // The first hit launches the enemy and marks it. While is_impact stays set, further hits of
      // this type still do damage but do not launch it again.
      knock = !enemy->is_impact;
      if (knock) enemy->is_impact = true;
      break;
    case attck_type::射击: r = {10, {500 * f, 80 * g}, true, 3, 0.3f}; break;
    case attck_type::激光: r = {10, {20 * f, 40 * g}, true, 3, 0.3f}; break;
    default:
      // A plain punch only juggles what is already flying, or a prop.
      knock = enemy->Cur_state == T::Tumble || enemy->Is_drop_item;
  }
  Game_Data* s = session();
  int dmg = s && s->heightdamage ? 999 : r.damage;
  enemy->On_hurt(dmg, position2(), impact, 2, true);
  if (knock) enemy->On_Tumble(r.force, r.spin, r.contacts, r.factor);
  // A blow that sends the enemy flying is a heavy one.
  Feel_Options::Hit_stop(knock);
  if (knock) Feel_Options::Rumble(0.6f, 0.4f, 120);
}

// The early exits come in a fixed order: dead, round over or unhurt, then the shield. Nothing is
// played, shaken or subtracted until all of them are passed.
void player_control::On_hurt(int dmg, eng::Vec2 attacker_point, eng::Vec2 Impact, int hit_count,
                             bool is_player) {
  if (is_die) return;
  Game_Data* g = session();
  if (g && (g->game_end || g->unhurt)) return;
  // Enemy blows under the chosen difficulty (the room's kill blow stays a kill).
  if (dmg < 999) dmg = Settings::current().enemy_damage(dmg);
  // The shield is charged with the damage after the difficulty has been applied.
  if (Shield_Action(static_cast<float>(dmg))) return;
  if (auto* a = Audio_Manager::Instance.get()) {
    // When the voice line reports that it did not play, a random numbered hit sound takes its
    // place.
    if (!a->Play_CD_audio(Audio_Type::SFX, "受击_赌神_小瘪三"))
      a->Play_vxf_audio(Audio_Type::SFX, "受击_" + std::to_string(eng::Random::gameplay().range(1, 5)));
  }
  Spawn_hurt_vxf(false, Impact.sq_length() >= eng::kEpsilonSq, cur_flip);
  if (auto* cam = Camer_Manager::Instance.get()) cam->Shack_camera(0.3f, 0.3f);
  Feel_Options::Rumble(0.8f, 0.8f, 200);
  Character::On_hurt(dmg, attacker_point, Impact, hit_count, is_player);
  if (auto* u = ui()) u->Update_Player_health(Max_Health > 0 ? Cur_Health / Max_Health : 0);
  // Throws the carried target behind the player. This comes before the turn below, because the
  // throw is aimed by the current facing.
  if (is_Take && !had_Ball) Take_strong_put(-1);
  if (Cur_state != T::OnTake) flip_X(attacker_point.x - transform().position().x);
  // A tumble in progress is not cut short: the damage counts, but the hurt state and the push are
  // left out.
  if (SM.Cur_state && SM.Cur_state->state_type == T::Tumble) return;
  SM.Change_State(Hurt_State);
  if (Impact.sq_length() >= eng::kEpsilonSq) {
    // The old velocity is cleared so the push starts from rest and does not add to a run.
    zero_Velocity();
    if (rb) rb->add_force(Impact);
  }
}

// Returns true when the shield took the blow. Damage beyond what is left does not carry over: 10
// points against a blow of 30 break the shield, and health stays untouched. Breaking it clears
// Had_shield, which starts the refill in Update_action().
bool player_control::Shield_Action(float dmg) {
  if (!Enbale_shield || !Had_shield) return false;
  Play_shield_vxf();
  shield_value -= dmg;
  if (shield_value <= 0) {
    shield_value = 0;
    if (auto* u = ui()) u->Update_Player_shield(0);
    Destroy_shield();
  } else if (auto* u = ui()) {
    u->Update_Player_shield(shield_value / shield_value_max);
  }
  return true;
}

void player_control::Play_shield_vxf() {
  Shield_color.a = 0.5f;
  if (shield_vxf) shield_vxf->color = Shield_color;
}

// Raises a full shield. The buff display receives false here and true in Destroy_shield(); the
// guards in both keep it from being told twice.
void player_control::Recover_shield() {
  if (Had_shield) return;
  Had_shield = true;
  shield_value = shield_value_max;
  if (auto* u = ui()) u->update_Buff_State("护盾", false);
}

void player_control::Destroy_shield() {
  if (!Had_shield) return;
  Had_shield = false;
  if (auto* u = ui()) u->update_Buff_State("护盾", true);
}

// Switching the buff off leaves Had_shield and shield_value alone. A shield that was up with 20
// points therefore returns with 20, while a broken one returns full.
void player_control::Shiled_skill() {
  if (Enbale_shield) return;
  Enbale_shield = true;
  Recover_shield();
}

void player_control::On_dead() {
  // Tested before the base call, so a repeated call on a dead player does not start the death
  // camera again.
  if (!is_die)
    if (auto* cam = Camer_Manager::Instance.get()) cam->Dead_Camera_action(1.0f);
  Character::On_dead();
}

// Brings the player back with half health and returns true, or returns false when the buff is off
// or still cooling down. A Max_Health of 200 gives 100. The object is made active again before the
// change to idle.
bool player_control::Recover_Action() {
  if (!Enbale_recover || Had_recover_CD) return false;
  is_die = false;
  game_object().set_active(true);
  SM.Change_State(idle_state);
  Had_recover_CD = true;
  Cur_recover_CD = Recover_CD;
  Cur_Health = 0.5f * Max_Health;
  if (auto* u = ui()) {
    u->Update_Player_health(0.5f);
    u->update_Buff_State("续航", false);
  }
  return true;
}

void player_control::On_Tumble(eng::Vec2 Fly_Force, bool isRotate, int hit_count,
                               float reduce_number) {
  // On_hurt() leaves the player in Hurt, so a killing blow can still knock it over from there. In
  // any other state a dead player stays as it is.
  if (is_die && Cur_state != T::Hurt) return;
  // The shield turns knockdowns away only while it is up and switched on;
  // a shield left up when the buff went off must not make the player
  // unshakeable (nor keep a dying player from falling).
  if (Enbale_shield && Had_shield) return;
  Character::On_Tumble(Fly_Force, isRotate, hit_count, reduce_number);
  if (is_Take && !had_Ball) Take_strong_put(-1);
  float m = Modle_rb ? Modle_rb->mass() : 1.0f;
  // The launch force is multiplied by the model body's mass: (100, 50) at mass 2 becomes (200,
  // 100). rotate_speed is set after the call so that its value is the one that stands.
  Tumble_state->Launch(Fly_Force * m, isRotate, hit_count, reduce_number);
  Tumble_state->rotate_speed = Fly_Force.y;  // the spin starts from the unscaled force
}

// Switching on multiplies and switching off divides by the same factors: a speed of 4 becomes 6
// and then 4 again. The guards stop a repeated call from scaling twice. Move_speed and skill_speed
// must be nonzero and stay unchanged while the buff is on, or the old speeds do not come back.
void player_control::Speed_shadow_state(bool is_enbale) {
  auto* sk = skeleton_animation();
  if (is_enbale) {
    if (Enbale_Speed) return;
    if (audio_play) audio_play->Play_sigle_audio_CD("雷击");
    Enbale_Speed = true;
    speed *= Move_speed;
    run_speed *= Move_speed;
    if (sk) sk->set_time_scale(sk->time_scale() * skill_speed);
  } else {
    if (!Enbale_Speed) return;
    Enbale_Speed = false;
    // Cleared so that the next buff plays its animation again.
    play_Speed_anim = false;
    speed /= Move_speed;
    run_speed /= Move_speed;
    if (sk) sk->set_time_scale(sk->time_scale() / skill_speed);
  }
  cur_time_scale = spine ? spine->time_scale() : 1.0f;
}

void player_control::Spawn_speed_state_vxf() {
  if (!Enbale_Speed) return;
  float t = eng::Time::time();
  // Puffs are spaced by time, not frames: a gap of 0.08 seconds allows about 12 per second.
  if (t <= last_vxf_spawn_time + vxf_spawn_gap) return;
  last_vxf_spawn_time = t;
  auto* fx = Spawn_Mananger::Instance.get();
  if (!fx) return;
  // A random point within half a unit, centred half a unit above the model.
  eng::Vec2 d = eng::Random::cosmetic().inside_unit_circle() * 0.5f;
  eng::Vec3 base = Modle ? Modle->position() : transform().position();
  fx->Spawn_vxf(base + eng::Vec3{d.x, 0.5f + d.y, 0}, "speed_smoke", 1, true);
}

// Lets go of the carried target with a launch. It is detached, set upright and placed half a unit
// in front of the player before the force is given.
void player_control::Take_strong_put(float drop_direct) {
  Character* target = Take_target.get();
  if (!target) return;
  is_Take = false;
  cur_take_attack_count = 0;
  target->transform().set_parent(nullptr);
  target->transform().set_rotation(eng::Quat::identity());
  target->transform().set_position(transform().position() + eng::Vec3{0.5f * cur_flip, 0, 0});
  // The value -1 means against the facing and anything else means along it; the size of the number
  // is not used. Facing right, -1 gives a sideways force of -200.
  float d = drop_direct == -1 ? -static_cast<float>(cur_flip) : static_cast<float>(cur_flip);
  eng::Vec2 force{200 * d, 200 * gravity_scale};
  // A minion is thrown as a weapon: its landing hurts it. Nothing else can
  // be carried, but anything would at least fly.
  if (auto* minion = dynamic_cast<Baby_control*>(target))
    minion->Attack_Tumble(force, false, 4, 0.5f, true);
  else
    target->On_Tumble(force, false, 4, 0.5f);
  // With the reference gone, a second call returns at the top.
  Take_target.reset();
}

// Puts the target down without any force. Unlike Take_strong_put() it also requires is_Take and
// sends the player back to idle itself.
void player_control::Off_take() {
  if (!Take_target || !is_Take) return;
  is_Take = false;
  SM.Change_State(idle_state);
  cur_take_attack_count = 0;
  Take_target->transform().set_rotation(eng::Quat::identity());
  Take_target->transform().set_position(transform().position() + eng::Vec3{0.5f * cur_flip, 0, 0});
  Take_target.reset();
}
