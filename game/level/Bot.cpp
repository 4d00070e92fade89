#include "game/level/Bot.hpp"
#include "game/level/Bot_keys.hpp"

#include "engine/app/digest.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/input/input.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/characters/Character.hpp"
#include "game/enemies/boss/Korvan_Humam_Control.hpp"
#include "game/enemies/god_daemon/GodDaemon_Control.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/enemies/sway_fist/Sway_Fist_Control.hpp"
#include "game/enemies/sway_fist/Sway_states.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/level/Level_Enter_Trigger.hpp"
#include "game/player/Card_Bullet.hpp"
#include "game/player/Input_manager.hpp"
#include "game/player/player_control.hpp"
#include "game/stage/Drop_Item_Control.hpp"
#include "game/stage/Shaweima_item.hpp"
#include "game/stage/inter_item_control.hpp"
#include "game/stage/shaweima_build.hpp"

ENG_REGISTER_COMPONENT(Bot);

using eng::Key;
using eng::Vec2;
using T = state_Type_player;

using namespace bot_keys;

namespace {

constexpr std::pair<uint32_t, Key> kKeys[] = {
    {kLeft, Key::Left}, {kRight, Key::Right}, {kUp, Key::Up},  {kDown, Key::Down},
    {kAttack, Key::J},  {kEye, Key::I},       {kCard, Key::L}, {kShoes, Key::K},
    {kRunRight, Key::D}, {kRunLeft, Key::A},
};

// Storeys lie 7 units apart; anything below this is the lower one.
constexpr float kStoreyLine = -3.5f;
// Farther off its line than this a street fighter's punch misses (its box is
// half a unit deep; the player's root circle a quarter).
constexpr float kSwayMiss = 0.53f;
// Closer than this the swing-fist enemy dodges off its line.
constexpr float kSwayDodge = Walk_state_Sway::kDodgeRange + 0.05f;
int storey(float y) { return y < kStoreyLine ? 1 : 0; }

bool can_act(T s) { return s == T::idle || s == T::walk || s == T::attack || s == T::run; }

}  // namespace

void Bot::visit_fields(eng::FieldVisitor& v) {
  v.field("attack_gap_frames", attack_gap_frames);
  v.field("reach", reach);
  v.field("line_slack", line_slack);
  v.field("card_range", card_range);
  v.field("retreat_health", retreat_health);
  v.field("retreat_time", retreat_time);
  v.field("rescan_time", rescan_time);
  v.field("minion_bias", minion_bias);
  v.field("gambler_bias", gambler_bias);
  v.field("card_watch", card_watch);
  v.field("heal_in_fight", heal_in_fight);
  v.field("heal_when_clear", heal_when_clear);
  v.field("spend_from", spend_from);
  v.field("skill_room", skill_room);
  v.field("phone_buffs", phone_buffs);
}

eng::GameObject* Bot::install(eng::World& world) {
  eng::GameObject* go = world.create("Bot");
  // Outside the game's state: a run it plays and the replay of its record
  // digest alike.
  go->set_tag(eng::kUntrackedTag);
  Bot* bot = go->add_component<Bot>();
  bot->trace_ = std::getenv("GAME_BOT_TRACE") != nullptr;
  world.dont_destroy_on_load(go);
  return go;
}

void Bot::apply(KeySet want) {
  // Strikes and skills are taps: a key down in the last frame goes up in
  // this one (skills fire as their key comes up).
  want &= ~(held_ & kTaps);
  for (auto [bit, key] : kKeys) {
    bool on = want & bit, was = held_ & bit;
    if (on && !was) eng::Input::inject(eng::InputEvent::key_down(key));
    if (!on && was) eng::Input::inject(eng::InputEvent::key_up(key));
  }
  held_ = want;
}

bool Bot::is_enemy(const Character& c) const {
  if (!c.game_object().compare_tag("Enemy") || !c.is_active || c.is_die) return false;
  if (!c.game_object().active_in_hierarchy()) return false;
  // Only the current room's: between its walls.
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (!rooms || !rooms->Left_Bound || !rooms->Right_Bound) return true;
  float x = c.transform().position().x;
  return x > rooms->Left_Bound->position().x && x < rooms->Right_Bound->position().x;
}

void Bot::rescan() {
  enemies_.clear();
  for (Character* c : game_object().world().find_objects_of_type<Character>())
    if (is_enemy(*c)) enemies_.emplace_back(c);
  next_scan_ = eng::Time::time() + rescan_time;
}

Character* Bot::nearest_enemy(Vec2 from) const {
  Character* best = nullptr;
  float best_d = 0;
  for (auto& r : enemies_) {
    Character* c = r.get();
    if (!c || !is_enemy(*c)) continue;
    Vec2 d = c->position2() - from;
    // Depth costs more than distance along the street: lining up is slower.
    float cost = std::abs(d.x) + 2 * std::abs(d.y) + target_bias(*c) +
                 (storey(c->position2().y) != storey(from.y) ? 50 : 0);
    if (!best || cost < best_d) best = c, best_d = cost;
  }
  return best;
}

bool Bot::start_from_menu() {
  if (game_object().world().active_scene() != "Main_Menu") {
    menu_frames_ = 0;
    return false;
  }
  release_all();
  if (++menu_frames_ == 10) eng::Input::inject(eng::InputEvent::click("Menu/Buttons/Start"));
  return true;
}

void Bot::update() {
  if (start_from_menu()) return;
  Game_Data* g = Game_Data::Instance.get();
  Input_manager* in = Input_manager::Instance.get();
  player_control* p = g ? g->Player.get() : nullptr;
  if (!p || !p->game_object().active_in_hierarchy() || p->is_die || g->On_Puase || g->game_end ||
      (in && (in->un_input || !in->player_input))) {
    release_all();
    return;
  }
  if (use_phone_buffs(*p)) {
    release_all();
    return;
  }
  report_progress();
  if (trace_) trace(*p);
  float now = eng::Time::time();
  if (last_health_ >= 0 && p->Cur_Health < last_health_ &&
      p->Cur_Health < retreat_health * p->Max_Health)
    retreat_until_ = now + retreat_time;
  last_health_ = p->Cur_Health;
  if (!can_act(p->Cur_state)) {
    release_all();
    return;
  }
  if (KeySet keys = dodge_weights(*p)) {
    apply(keys);
    return;
  }
  if (now >= next_scan_) rescan();
  Character* target = nearest_enemy(p->position2());
  if (KeySet keys = 0; eat(*p, target != nullptr, keys)) {
    apply(keys);
    return;
  }
  if (!target) {
    apply(walk_without_enemies(*p));
    return;
  }
  if (now < retreat_until_) {
    apply(back_off(*p, *target));
    return;
  }
  if (KeySet dodge = dodge_cards(*p)) {
    apply(dodge);
    return;
  }
  if (KeySet keys = fight_boss(*p, *target)) {
    apply(keys);
    return;
  }
  if (KeySet keys = 0; clear_props(*p, *target, keys)) {
    apply(keys);
    return;
  }
  if (auto* sway = dynamic_cast<Sway_Fist_Control*>(target))
    apply(fight_sway(*p, *sway));
  else if (auto* god = dynamic_cast<GodDaemon_Control*>(target))
    apply(fight_god_daemon(*p, *god));
  else
    apply(fight(*p, *target));
}

Bot::KeySet Bot::back_off(const player_control& p, const Character& from) {
  Vec2 me = p.position2(), away = me - from.position2();
  float side = away.x >= 0 ? 1.0f : -1.0f;
  // With a wall at its back it slips away along the depth instead.
  if (wall_near(me.x, side, 1.0f)) side = 0;
  float depth = away.y >= 0 ? 1.0f : -1.0f;
  return walk_to(p, me + Vec2{side * 2, depth});
}

Bot::KeySet Bot::fight(player_control& p, Character& target) {
  Vec2 me = p.position2(), them = target.position2();
  float side = them.x >= me.x ? 1.0f : -1.0f;  // which way the enemy is
  float ahead = (them.x - me.x) * side;        // distance along the street, >= 0
  bool on_line = std::abs(them.y - me.y) <= line_slack;
  // Every strike throws a card along the line, so from the line it pays to
  // strike while the enemy is still coming; too close, the bot steps back.
  Vec2 spot{them.x - side * std::clamp(ahead, reach, card_range * 0.6f), them.y};
  if (float lo, hi; room_limits(lo, hi) && (spot.x < lo || spot.x > hi)) {
    side = -side;  // no room behind: the other side
    spot.x = them.x - side * reach;
  }
  float hold;
  bool waves = wave_hold(hold);
  if (waves) {
    // Let them come, then meet them at fist's reach: the second combo
    // step's punch hits every one of a crowd, a card only the first.
    if (ahead <= card_range * 0.6f) spot.x = them.x - side * reach;
    spot.x = std::min(spot.x, hold);
  }
  if (!on_line || ahead > card_range || ahead < reach * 0.5f) return walk_to(p, spot);
  return strike(p, target, side, ahead, !waves);
}

bool Bot::wave_hold(float& x) const {
  // The bronze-men room sends its men in at the far side of a player near a
  // wall: standing near the left wall, they all come from the right, one
  // after another, instead of from both sides at once.
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (!rooms || !rooms->Left_Bound || rooms->Get_Cur_level_name() != "铜人阵") return false;
  // The waves start once the left wall's sweep behind the view has reached
  // the room: until then it walks on, so that the view (and the wall) follow.
  if (rooms->is_follow) return false;
  x = rooms->Left_Bound->position().x + wave_hold_from_wall;
  return true;
}

Bot::KeySet Bot::strike(const player_control& p, Character& target, float side, float ahead,
                        bool skills) {
  moving_x_ = moving_y_ = false;
  if (p.cur_flip != static_cast<int>(side)) return side > 0 ? kRight : kLeft;  // turn round
  if (KeySet s = skills ? skill(p, target, ahead) : 0) return s;
  long frame = eng::Time::frame_count();
  if (frame - last_attack_frame_ >= attack_gap_frames) {
    last_attack_frame_ = frame;
    return kAttack;
  }
  return 0;
}

bool Bot::wall_near(float x, float side, float dist) const {
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (!rooms || !rooms->Left_Bound || !rooms->Right_Bound) return false;
  float wall = side > 0 ? rooms->Right_Bound->position().x : rooms->Left_Bound->position().x;
  return std::abs(wall - x) < dist;
}

bool Bot::room_limits(float& lo, float& hi) const {
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (!rooms || !rooms->Left_Bound || !rooms->Right_Bound) return false;
  lo = rooms->Left_Bound->position().x + 0.35f;
  hi = rooms->Right_Bound->position().x - 0.35f;
  return true;
}

Bot::KeySet Bot::fight_sway(player_control& p, Sway_Fist_Control& sway) {
  // Every punch of it knocks down, and it punches a player getting up, so
  // one punch is one too many; it also walks about as fast as the player.
  // Its weak sides: it stands still while it punches, a card that lands
  // makes it reel (and cancels a punch under way), and after a punch it
  // cannot start another for attack_Cd. So: wait on its line just inside
  // its box (out of its dodging reach) until it punches, step out of the
  // box the short way until the punch has struck the air, then keep the
  // cards coming while it reels or cools down. Cornered, go round it then.
  Vec2 me = p.position2(), them = sway.position2();
  float side = them.x >= me.x ? 1.0f : -1.0f;
  float ahead = (them.x - me.x) * side, dy = me.y - them.y;
  float now = eng::Time::time();
  bool facing_me = sway.cur_flip == -static_cast<int>(side);
  float box_reach = sway.attack_point.x + sway.attack_size.x / 2 + 0.3f;
  bool punching = sway.Cur_state == T::attack && sway.SM.Cur_state;
  bool strike_due = punching && now < sway.SM.Cur_state->last_enter_time + sway_strike_at;
  if (strike_due && facing_me && ahead < box_reach + 0.4f) {
    // Out of its box the shorter way: back along the street, or aside along the depth.
    float back = box_reach + 0.15f - ahead, aside = sway_sidestep - std::abs(dy);
    float behind = me.x - side * back;
    if (back <= 0 || aside <= 0) return 0;  // out already: let it strike the air
    if (back < aside && can_stand({behind, me.y})) return walk_to(p, {behind, me.y});
    return walk_to(p, {me.x, aside_y(me.y, them.y)});
  }
  // The bait stands a little off its line, towards where it steps out.
  Vec2 spot{them.x - side * sway_near, them.y};
  float out_y = aside_y(me.y, them.y);
  Vec2 bait{spot.x, them.y + (out_y > them.y ? sway_bait_off : -sway_bait_off)};
  bool reeling = sway.Cur_state == T::Hurt;
  bool cooling = sway.last_attack_time + sway.attack_Cd - now > sway_commit && !strike_due;
  bool on_line = std::abs(dy) <= line_slack;
  if (reeling || cooling) {
    // Against a wall, no room to punish from: round it while it cannot punch.
    if (!can_stand({them.x - side * (kSwayDodge + 0.1f), them.y})) {
      float off = std::abs(dy) >= kSwayMiss ? me.y : aside_y(me.y, them.y);
      if (std::abs(me.y - off) > 0.05f) return walk_to(p, {me.x, off});
      return walk_to(p, {them.x + side * 0.5f, off});
    }
    // Punish from its line, out of its dodging reach: it may walk again
    // before the combo step that was started ends.
    if (on_line && ahead >= kSwayDodge && ahead <= sway_far)
      return strike(p, sway, side, ahead, false);  // no skills: they root
    return walk_to(p, {them.x - side * std::clamp(ahead, sway_near, sway_far), them.y});
  }
  // The bait waits at the edge of its box, so stepping back out is quick.
  if (std::abs(me.y - bait.y) > line_slack || std::abs(ahead - sway_near) > 0.12f) {
    if (ahead < sway_near && !can_stand({bait.x, bait.y})) bait.x = me.x;  // a wall behind
    return walk_to(p, bait);
  }
  moving_x_ = moving_y_ = false;  // the bait: wait for its punch, facing it
  return p.cur_flip != static_cast<int>(side) ? (side > 0 ? kRight : kLeft) : 0;
}

float Bot::aside_y(float me_y, float them_y) const {
  // Off its line on the player's side if there is room for it (short of a
  // full step, just out of its box will do), else on the other side.
  float x = Game_Data::Instance && Game_Data::Instance->Player
                ? Game_Data::Instance->Player->position2().x
                : 0;
  float first = me_y >= them_y ? 1.0f : -1.0f;
  for (float s : {first, -first})
    for (float k = sway_sidestep; k >= kSwayMiss; k -= 0.03f)
      if (can_stand({x, them_y + s * k})) return them_y + s * k;
  return them_y + first * sway_sidestep;
}

bool Bot::can_stand(Vec2 at) const {
  float lo, hi;
  if (room_limits(lo, hi) && (at.x < lo || at.x > hi)) return false;
  // The player's root circle, a little grown, clear of the street's edges.
  return !eng::PhysicsWorld::current().overlap_circle(at, 0.27f, eng::Layers::mask({"Street"}));
}

Bot::KeySet Bot::fight_god_daemon(player_control& p, GodDaemon_Control& god) {
  // Its second form lunges at the player and keeps testing for a hit until
  // one lands, then chains a knockdown: off its line until the lunge is
  // over (the combo step under way cannot be left), else as any other.
  if (god.is_Change && god.Duration_attack && p.Cur_state != T::attack) {
    Vec2 me = p.position2(), them = god.position2();
    if (std::abs(me.y - them.y) < kSwayMiss) return walk_to(p, {me.x, aside_y(me.y, them.y)});
    return 0;
  }
  return fight(p, god);
}

Bot::KeySet Bot::skill(const player_control& p, Character& target, float ahead) const {
  if (p.Cur_state != T::idle && p.Cur_state != T::walk) return 0;
  if (target.Cur_state == T::Tumble || target.Cur_state == T::OnGround) return 0;
  Game_Data* g = Game_Data::Instance.get();
  bool free = g && g->skill_uncd;
  float mp = free ? 1e9f : p.Cur_Mp;
  // The laser fires even in a scrum once it can be paid for (spend_from):
  // its key comes soon (0.3 s) and it throws the one in front away.
  bool brimming = mp >= spend_from;
  bool on_beam = std::abs(target.position2().y - p.position2().y) < 0.2f && ahead < 5.5f;
  if (brimming && on_beam && p.eye_skill_Cur_cd <= 0) return kEye;
  // The other keys come later: with somebody already in punching reach the
  // hit would cancel them.
  if (closest_enemy(p) < skill_room) return 0;
  bool card_ready = p.card_skill_Cur_cd <= 0 && mp >= kCardCost;
  // The card check launches everyone in the box ahead: worth it from two,
  // or from one while the energy is plentiful.
  int in_box = card_check_targets(p);
  if (card_ready && (in_box >= 2 || (in_box >= 1 && mp >= kCardCost + kEyeCost))) return kCard;
  // The shoe hurts a crowd where it lands (near full, one will do).
  if (p.shoes_skill_Cur_cd <= 0 && mp >= kShoesCost && shoe_targets(p) >= (brimming ? 1 : 2))
    return kShoes;
  // The laser burns the first one along the line; it keeps enough energy
  // back for the card check unless the card is far from ready.
  bool keep_for_card = p.card_skill_Cur_cd < 3 && mp - kEyeCost < kCardCost;
  if (on_beam && p.eye_skill_Cur_cd <= 0 && mp >= kEyeCost && !keep_for_card) return kEye;
  return 0;
}

float Bot::closest_enemy(const player_control& p) const {
  float closest = 1e9f;
  for (auto& r : enemies_)
    if (Character* c = r.get(); c && is_enemy(*c))
      closest = std::min(closest, (c->position2() - p.position2()).length());
  return closest;
}

// Enemies standing in the card check's box (5 wide, 1 deep, from 0.1 ahead),
// not already flying or down.
int Bot::card_check_targets(const player_control& p) const {
  Vec2 me = p.position2();
  int n = 0;
  for (auto& r : enemies_) {
    Character* c = r.get();
    if (!c || !is_enemy(*c) || c->Cur_state == T::Tumble || c->Cur_state == T::OnGround) continue;
    Vec2 d = c->position2() - me;
    float ahead = d.x * static_cast<float>(p.cur_flip);
    if (ahead > 0.3f && ahead < 4.8f && std::abs(d.y) < 0.45f) ++n;
  }
  return n;
}

// Enemies within the shoe's blow where it would land (3 ahead).
int Bot::shoe_targets(const player_control& p) const {
  Vec2 spot = p.position2() + Vec2{3.0f * static_cast<float>(p.cur_flip), 0};
  int n = 0;
  for (auto& r : enemies_)
    if (Character* c = r.get(); c && is_enemy(*c) && (c->position2() - spot).length() < 1.4f) ++n;
  return n;
}

Bot::KeySet Bot::walk_to(const player_control& p, Vec2 goal) {
  Vec2 me = p.position2();
  // Another storey: through the stairs, first along the street, then straight along the depth.
  if (storey(goal.y) != storey(me.y) || (me.y < -1.9f && me.y > -6.4f)) {
    if (eng::GameObject* stairs = game_object().world().find("Stairs")) {
      float sx = stairs->transform().position().x;
      goal = std::abs(me.x - sx) > 0.15f ? Vec2{sx, me.y} : Vec2{sx, goal.y};
    }
  }
  float now = eng::Time::time();
  // No progress for a second while walking: sidestep in depth for a moment.
  if (now >= stuck_check_) {
    if ((me - stuck_from_).length() < 0.05f && (moving_x_ || moving_y_)) {
      dodge_until_ = now + 0.5f;
      dodge_dir_ = -dodge_dir_;
    }
    stuck_from_ = me;
    stuck_check_ = now + 1.0f;
  }
  Vec2 d = goal - me;
  moving_x_ = std::abs(d.x) > (moving_x_ ? 0.05f : 0.12f);
  moving_y_ = std::abs(d.y) > (moving_y_ ? 0.03f : 0.07f);
  KeySet keys = 0;
  if (moving_x_) keys |= d.x > 0 ? kRight : kLeft;
  if (now < dodge_until_)
    keys |= dodge_dir_ > 0 ? kUp : kDown;
  else if (moving_y_)
    keys |= d.y > 0 ? kUp : kDown;
  return keys;
}

Bot::KeySet Bot::walk_without_enemies(const player_control& p) {
  if (float hold; wave_hold(hold)) return walk_to(p, {hold, p.position2().y});  // the next wave
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  Level_Data* room = rooms ? rooms->Cur_room() : nullptr;
  if (!room) return 0;
  // A cleared room with an exit: walk into it.
  if (Level_Enter_Trigger* exit = room->level_trigger.get(); exit && exit->enabled()) {
    Vec2 at = exit->transform().position().xy();
    if (auto* box = exit->game_object().get_component<eng::BoxCollider2D>())
      at = at + box->offset();
    return walk_to(p, at);
  }
  // Otherwise on towards the right wall: the next room's enemies are that way.
  if (!rooms->Right_Bound) return 0;
  Vec2 me = p.position2();
  return walk_to(p, {rooms->Right_Bound->position().x - 1.5f, me.y});
}

float Bot::target_bias(const Character& c) const {
  if (dynamic_cast<const GodDaemon_Control*>(&c)) return god_daemon_bias;
  auto* m = dynamic_cast<const Baby_control*>(&c);
  if (!m) return 0;
  return m->is_shoot ? gambler_bias : minion_bias;
}

void Bot::report_progress() {
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (reported_clear_ || !rooms || rooms->Level_Enemy.empty()) return;
  if (rooms->Cur_Level < static_cast<int>(rooms->Level_Enemy.size())) return;
  reported_clear_ = true;
  eng::Log::info("bot: every room cleared");
}

Bot::KeySet Bot::dodge_cards(const player_control& p) const {
  // A thrown card flies straight along its thrower's depth: one step in
  // depth takes the bot off its line. Only cards coming this way count.
  Vec2 me = p.position2();
  auto cards = eng::PhysicsWorld::current().overlap_circle_all(me, card_watch, eng::Layers::mask({"card"}));
  for (eng::Collider2D* c : cards) {
    auto* card = c->game_object().get_component<Card_Bullet>();
    if (!card || card->attack_id == 0) continue;
    Vec2 at = c->transform().position().xy();
    bool coming = (me.x - at.x) * card->direct.x > 0;
    if (!coming || std::abs(at.y - me.y) > 0.6f) continue;
    return at.y > me.y ? kDown : kUp;
  }
  return 0;
}

bool Bot::clear_props(const player_control& p, const Character& target, KeySet& keys) {
  Vec2 me = p.position2(), them = target.position2();
  float gap = std::abs(them.x - me.x);
  if (gap < reach) return false;
  // The cards' lane from the bot to the target, on the target's line.
  Vec2 centre{(me.x + them.x) / 2, them.y};
  auto roots = eng::PhysicsWorld::current().overlap_box_all(centre, {gap, 0.6f}, 0,
                                                            eng::Layers::mask({"Enemy"}));
  const Drop_Item_Control* block = nullptr;  // the one nearest to the bot
  for (eng::Collider2D* c : roots) {
    auto* prop = c->game_object().get_component<Drop_Item_Control>();
    if (!prop || prop->is_ball || prop->Cur_state != T::idle) continue;
    if (!block || std::abs(prop->position2().x - me.x) < std::abs(block->position2().x - me.x))
      block = prop;
  }
  if (!block) return false;
  Vec2 at = block->position2();
  float side = at.x >= me.x ? 1.0f : -1.0f;
  Vec2 spot{at.x - side * reach, at.y};
  keys = 0;
  if (std::abs(me.x - spot.x) > 0.15f || std::abs(me.y - spot.y) > line_slack) {
    keys = walk_to(p, spot);
    return true;
  }
  moving_x_ = moving_y_ = false;
  long frame = eng::Time::frame_count();
  if (p.cur_flip != static_cast<int>(side)) {
    keys = side > 0 ? kRight : kLeft;  // turn round
  } else if (frame - last_attack_frame_ >= attack_gap_frames) {
    last_attack_frame_ = frame;
    keys = kAttack;  // the third step of the combo knocks it away
  }
  return true;
}


void Bot::trace(const player_control& p) {
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  float now = eng::Time::time();
  Vec2 me = p.position2();
  char line[512];
  if (rooms && rooms->Cur_Level != trace_room_) {
    trace_room_ = rooms->Cur_Level;
    std::snprintf(line, sizeof line, "bot trace: t=%.1f room %d \"%s\" health %.0f mp %.0f", now,
                  trace_room_, rooms->Get_Cur_level_name().c_str(), p.Cur_Health, p.Cur_Mp);
    eng::Log::info(line);
  }
  if (now >= trace_next_) {
    trace_next_ = now + 5;
    std::snprintf(line, sizeof line, "bot trace: t=%.1f at (%.2f, %.2f) health %.0f mp %.0f state %s",
                  now, me.x, me.y, p.Cur_Health, p.Cur_Mp, to_string(p.Cur_state));
    eng::Log::info(line);
    if (Level_Data* room = rooms ? rooms->Cur_room() : nullptr) {
      std::string left;
      for (auto& r : room->characters)
        if (Character* c = r.get(); c && !c->is_die) {
          char one[128];
          std::snprintf(one, sizeof one, " %s[%s%s (%.1f, %.1f) model %.2f]", c->game_object().name().c_str(),
                        to_string(c->Cur_state), !c->game_object().active_in_hierarchy() ? " asleep" : c->is_active ? "" : " inactive",
                        c->position2().x, c->position2().y,
                        c->Modle ? c->Modle->position().y - c->position2().y : 0.0f);
          left += one;
        }
      eng::Log::info("bot trace: left:" + left);
    }
  }
  if (trace_health_ >= 0 && p.Cur_Health < trace_health_) {
    std::string near;
    for (Character* c : game_object().world().find_objects_of_type<Character>()) {
      if (c == &p || c->is_die || !c->game_object().active_in_hierarchy()) continue;
      Vec2 d = c->position2() - me;
      if (d.length() > 3.5f) continue;
      char one[128];
      std::snprintf(one, sizeof one, " %s[%s dx=%.2f dy=%.2f]", c->game_object().name().c_str(),
                    to_string(c->Cur_state), d.x, d.y);
      near += one;
    }
    auto cards = eng::PhysicsWorld::current().overlap_circle_all(me, 2.5f, eng::Layers::mask({"card"}));
    for (eng::Collider2D* c : cards)
      if (auto* card = c->game_object().get_component<Card_Bullet>(); card && card->attack_id != 0)
        near += " card[id=" + std::to_string(card->attack_id) + "]";
    std::snprintf(line, sizeof line, "bot trace: t=%.1f hurt %.0f -> %.0f at (%.2f, %.2f) in %s;", now,
                  trace_health_, p.Cur_Health, me.x, me.y, to_string(p.Cur_state));
    eng::Log::info(std::string(line) + near);
  }
  trace_health_ = p.Cur_Health;
}

bool Bot::eat(const player_control& p, bool fighting, KeySet& keys) {
  // One shawarma per stand, so it waits for a clear room unless the health
  // is low enough that the next fists could end the run.
  float share = p.Max_Health > 0 ? p.Cur_Health / p.Max_Health : 1;
  if (share >= (fighting ? heal_in_fight : heal_when_clear)) return false;
  float lo, hi;
  if (!room_limits(lo, hi)) return false;
  Vec2 me = p.position2();
  auto here = [&](Vec2 at) { return at.x > lo - 0.3f && at.x < hi + 0.3f && storey(at.y) == storey(me.y); };
  eng::World& world = game_object().world();
  // A served shawarma: onto it once it has landed, near it while it flies.
  for (Shaweima_item* item : world.find_objects_of_type<Shaweima_item>()) {
    if (!item->game_object().active_in_hierarchy() || !(item->is_fly || item->can_eat)) continue;
    Vec2 at = item->transform().position().xy();
    if (!here(at)) continue;
    keys = walk_to(p, at);
    return true;
  }
  // Else a stand of this room that still has one: a few strikes serve it.
  const Character* stand = nullptr;
  for (shaweima_build* s : world.find_objects_of_type<shaweima_build>())
    if (s->shaweima && here(s->position2())) stand = s;
  for (inter_item_control* s : world.find_objects_of_type<inter_item_control>())
    if (s->item && s->Hit_count > 0 && here(s->position2())) stand = s;
  if (!stand) return false;
  Vec2 at = stand->position2();
  float side = at.x >= me.x ? 1.0f : -1.0f;
  if (at.x - side * stand_off < lo || at.x - side * stand_off > hi) side = -side;
  Vec2 spot{at.x - side * stand_off, at.y};
  if (std::abs(me.x - spot.x) > 0.3f || std::abs(me.y - spot.y) > line_slack) {
    keys = walk_to(p, spot);
    return true;
  }
  moving_x_ = moving_y_ = false;
  keys = 0;
  long frame = eng::Time::frame_count();
  if (p.cur_flip != static_cast<int>(side)) {
    keys = side > 0 ? kRight : kLeft;
  } else if (frame - last_attack_frame_ >= attack_gap_frames) {
    last_attack_frame_ = frame;
    keys = kAttack;
  }
  return true;
}
