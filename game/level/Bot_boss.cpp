// The bot against the boss of the last hall.
#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "game/effects/Fama_Attack.hpp"
#include "game/enemies/boss/Korvan_Humam_Control.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Bot_keys.hpp"
#include "game/player/player_control.hpp"

using eng::Vec2;
using T = state_Type_player;
using namespace bot_keys;

namespace {
// A weight lands this long after it appears (its clip's landing key).
constexpr float kWeightLands = 0.5f;
// The player's root circle and a margin, added to a weight's blow.
constexpr float kWeightMargin = 0.25f + 0.12f;
// How far one dodge looks ahead: about a run while a weight falls.
constexpr float kDodgeStep = 2.0f;
}  // namespace

Bot::KeySet Bot::dodge_weights(const player_control& p) const {
  struct Falling {
    Vec2 at;
    float reach;
  };
  std::vector<Falling> falling;
  Vec2 me = p.position2();
  bool threat = false;
  for (Fama_Attack* w : game_object().world().find_objects_of_type<Fama_Attack>()) {
    auto* clip = w->game_object().get_component<eng::Animator>();
    if (!clip || clip->state_time() >= kWeightLands) continue;
    Falling f{w->transform().position().xy(), w->attack_range + kWeightMargin};
    if ((f.at - me).length() < f.reach) threat = true;
    falling.push_back(f);
  }
  if (!threat) return 0;
  // Of sixteen headings, the one that ends (a run's half second later) with
  // the most room to the nearest weight's edge; it runs, as no walk gets
  // out from under a weight in time.
  KeySet best = 0;
  float best_room = -1e9f;
  for (int k = 0; k < 16; ++k) {
    float a = k * 0.3926991f;
    Vec2 dir{std::cos(a), std::sin(a)};
    Vec2 to = me + dir * kDodgeStep;
    bool clear = true;  // the whole way: beyond a street's edge is no way out
    for (float t = 0.25f; t <= kDodgeStep && clear; t += 0.25f) clear = can_stand(me + dir * t);
    if (!clear) continue;
    float room = 1e9f;
    for (const Falling& f : falling) room = std::min(room, (f.at - to).length() - f.reach);
    if (room <= best_room) continue;
    best_room = room;
    best = 0;
    if (dir.x > 0.2f) best |= kRight | kRunRight;
    if (dir.x < -0.2f) best |= kLeft | kRunLeft;
    if (dir.y > 0.2f) best |= kUp;
    if (dir.y < -0.2f) best |= kDown;
  }
  return best;
}

Bot::KeySet Bot::fight_boss(player_control& p, Character& target) {
  auto* boss = dynamic_cast<Korvan_Humam_Control*>(&target);
  if (!boss) return 0;
  Vec2 me = p.position2(), them = boss->position2();
  float side = them.x >= me.x ? 1.0f : -1.0f;
  float ahead = (them.x - me.x) * side;
  float away_y = me.y >= them.y ? 1.0f : -1.0f;
  // Room to back away along the street, else the other side of the boss.
  float back = -side;
  if (wall_near(me.x, back, 1.2f)) back = -back;
  switch (boss->Cur_state) {
    case T::boss_shiled:
      // Any strike throws a card it would send back: wait off its line.
      return walk_to(p, {them.x + back * 3.0f, them.y + away_y * 1.0f});
    case T::skill:
      // Weights fall where the bot stands: keep weaving in depth.
      if (std::abs(me.y - them.y) > 0.9f || eng::Time::frame_count() % 90 == 0)
        weave_dir_ = -weave_dir_;
      return walk_to(p, me + Vec2{back * 1.0f, weave_dir_ * 1.0f});
    case T::Boss_call:
      return 0;
    default: break;
  }
  // Its energy is best spent on the boss: the laser along the line.
  bool ready = p.Cur_state == T::idle || p.Cur_state == T::walk;
  if (ready && std::abs(me.y - them.y) < 0.3f && ahead > 0.5f && p.cur_flip == static_cast<int>(side) &&
      p.eye_skill_Cur_cd <= 0 && p.Cur_Mp >= kEyeCost &&
      (boss->Cur_state == T::idle || boss->Cur_state == T::walk))
    return kEye;
  return 0;
}
