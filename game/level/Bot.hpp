#pragma once
// A scripted player for headless runs (--bot): it plays the fight through
// the keyboard, by injecting key events into the input module exactly as a
// keyboard would, one frame ahead. It walks up to the nearest enemy of the
// current room, lines up on its depth, faces it and keeps the punch combo
// going; it uses a skill when the skill is ready and worth it, backs off for
// a moment when hit while low on health, and once the room is clear walks to
// its exit (the enabled exit trigger) or on to the right. Between storeys it
// goes through the scene's "Stairs" object.
//
// Movement uses the arrow keys, so it makes the double tap of A or D that
// asks for a run only on purpose (out from under the boss's weights). It
// switches on its phone's buffs at the start of each fight. It lives on a
// persistent object, so a replay keeps it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/input/keys.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class World;
class GameObject;
}  // namespace eng
class Character;
class player_control;
class Sway_Fist_Control;
class GodDaemon_Control;

class Bot : public eng::Behaviour {
  ENG_COMPONENT(Bot)
 public:
  int attack_gap_frames = 15;  // frames between presses of J: inside every combo step's window
  float reach = 0.8f;          // stand-off in x from the target: the melee box and the card line
  float line_slack = 0.12f;    // depth difference that still counts as on the target's line
  float card_range = 4.5f;     // a thrown card still hits this far ahead
  // Below this health fraction a hit makes it back off for a moment. Kept low:
  // against three brawlers, walking away mostly earns punches in the back.
  float retreat_health = 0.25f;
  float retreat_time = 0.8f;  // seconds of backing off after such a hit
  float rescan_time = 0.25f;  // seconds between two searches for enemies
  // Against the swing-fist enemy: the x distance it is fought from (inside
  // its box, outside its dodging reach), the farthest a card is thrown from,
  // how far off its line a punch misses, how long after the punch starts it
  // lands, and how much of its cooldown must be left to start a combo step.
  float sway_near = 1.45f, sway_far = 2.6f, sway_sidestep = 0.65f, sway_strike_at = 0.4f,
        sway_commit = 0.5f;
  float sway_bait_off = 0.3f;  // the bait's depth off its line: still in its box
  // In the bronze-men room: how far from the left wall the bot waits for
  // the waves (within 5 of a wall they all come in at the far side).
  float wave_hold_from_wall = 4.7f;
  // The god-demon knocks down with every punch: kept reeling first, before
  // the small ones (its bias beats theirs).
  float god_daemon_bias = -6;
  // Added to a minion's distance when choosing a target: the small ones go
  // first, so fewer fists are about when the bigger ones arrive.
  float minion_bias = -3;
  float gambler_bias = -3;  // the same for a card thrower
  float card_watch = 2.0f;  // an enemy card this close on the bot's line makes it sidestep
  // Shares of its health below which it goes for the room's shawarma: in a
  // fight, and with the room clear (one serving per stand: kept for then).
  float heal_in_fight = 0.3f, heal_when_clear = 0.8f;
  float stand_off = 1.5f;  // x distance it strikes a stand from
  // Energy from which the laser fires whenever the target is on its line,
  // even in a scrum: its key comes soon (0.3 s) and it throws the one in
  // front away. Spent as soon as it regenerates, it keeps the fists away.
  float spend_from = 15;
  float skill_room = 1.2f; // the slower skills only with nobody closer than this
  // The phone's passive skills it switches on at the start of each fight.
  std::vector<std::string> phone_buffs = {"护盾", "续航", "幻影"};

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;

  // A persistent object with a Bot, for runs started with --bot.
  static eng::GameObject* install(eng::World& world);

 private:
  // What the bot wants held in the next frame, one bit per key.
  using KeySet = uint32_t;
  void apply(KeySet want);
  void release_all() { apply(0); }
  void rescan();
  Character* nearest_enemy(eng::Vec2 from) const;
  KeySet fight(player_control& p, Character& target);
  // Turns to the target on its line and keeps the combo (and skills) going.
  KeySet strike(const player_control& p, Character& target, float side, float ahead,
                bool skills = true);
  KeySet fight_sway(player_control& p, Sway_Fist_Control& sway);
  KeySet fight_god_daemon(player_control& p, GodDaemon_Control& god);
  // A depth off an enemy's line, out of its attack box, where the player can stand.
  float aside_y(float me_y, float them_y) const;
  // The player's root fits there: inside the room's walls, off the street's edges.
  bool can_stand(eng::Vec2 at) const;
  // In the bronze-men room, the farthest x the bot goes to meet the waves.
  bool wave_hold(float& x) const;
  // x range the player can stand in (the current walls, kept clear); false without walls.
  bool room_limits(float& lo, float& hi) const;
  // The current room's wall on that side of x (side > 0: the right one) is
  // closer than dist; false without walls.
  bool wall_near(float x, float side, float dist) const;
  KeySet skill(const player_control& p, Character& target, float ahead) const;
  float closest_enemy(const player_control& p) const;
  int card_check_targets(const player_control& p) const;
  int shoe_targets(const player_control& p) const;
  KeySet walk_to(const player_control& p, eng::Vec2 goal);
  KeySet walk_without_enemies(const player_control& p);
  KeySet back_off(const player_control& p, const Character& from);
  bool is_enemy(const Character& c) const;
  // Boss tactics: keep out of its fists and throw cards from a distance; never
  // strike into its raised shield, and keep moving while weights fall.
  // Zero when the normal fight should go on.
  KeySet fight_boss(player_control& p, Character& boss);
  // Out from under the boss's falling weights: while one of them would hit
  // where the bot stands, a run the way that leaves it the most room to
  // every weight yet to land. Zero when none would.
  KeySet dodge_weights(const player_control& p) const;
  // Minion tactics: sidestep an enemy card flying along the bot's line.
  KeySet dodge_cards(const player_control& p) const;
  // Prop tactics: a throwable prop lying on the target's line between the bot
  // and the target swallows every card; the bot walks up to it and punches it
  // out of the way. True while it does (keys: what to hold).
  bool clear_props(const player_control& p, const Character& target, KeySet& keys);
  // Extra cost of going for a minion rather than another enemy.
  float target_bias(const Character& c) const;
  // Healing: below these shares of its health it strikes the room's
  // shawarma stand until it serves, then eats what it threw (true while it
  // does; keys: what to hold).
  bool eat(const player_control& p, bool fighting, KeySet& keys);
  // In the main menu: clicks its start button once the menu has been up a
  // moment (the menu itself waits for its intro). True while in the menu.
  bool start_from_menu();
  int menu_frames_ = 0;  // frames seen in the menu since it was entered
  // Once per fight (per player object): opens the phone with the HUD's
  // button, clicks each wanted switch that is still off and closes the phone
  // with its button. True while the phone is up: the fight waits.
  bool use_phone_buffs(player_control& p);
  eng::Ref<player_control> buffed_;  // the player whose phone is done
  int phone_wait_ = 0;               // frames until the phone's button is tried again
  int phone_clicks_ = 0;             // switches clicked since the phone opened
  // Says once in the log that the last room is behind it.
  void report_progress();
  // With GAME_BOT_TRACE set: logs room changes, its health every few
  // seconds and, for every hit it takes, what stood or flew near it.
  void trace(const player_control& p);
  bool trace_ = false;
  int trace_room_ = -1;
  float trace_health_ = -1, trace_next_ = 0;

  KeySet held_ = 0;                           // keys down as the input module sees them
  std::vector<eng::Ref<Character>> enemies_;  // the room's live enemies, creation order
  float next_scan_ = 0;
  long last_attack_frame_ = -1000;
  float last_health_ = -1;
  float retreat_until_ = -1;
  bool moving_x_ = false, moving_y_ = false;  // hysteresis of the approach
  eng::Vec2 stuck_from_;                      // where the last progress check started
  float stuck_check_ = 0;
  float dodge_until_ = -1;  // stuck: sidestep in depth until then
  float dodge_dir_ = 1;
  bool reported_clear_ = false;
  float weave_dir_ = 1;  // depth direction of the weave under falling weights
};
