// The bot against the boss of the last hall.
#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"
#include "game/enemies/boss/Korvan_Humam_Control.hpp"
#include "game/level/Bot.hpp"
#include "game/level/Bot_keys.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/player/player_control.hpp"

using eng::Vec2;
using T = state_Type_player;
using namespace bot_keys;

Bot::KeySet Bot::fight_boss(player_control& p, Character& target) {
  auto* boss = dynamic_cast<Korvan_Humam_Control*>(&target);
  if (!boss) return 0;
  Vec2 me = p.position2(), them = boss->position2();
  float side = them.x >= me.x ? 1.0f : -1.0f;
  float ahead = (them.x - me.x) * side;
  float away_y = me.y >= them.y ? 1.0f : -1.0f;
  // Room to back away along the street, else the other side of the boss.
  float back = -side;
  if (Bound_Manager* rooms = Bound_Manager::Instance.get();
      rooms && rooms->Left_Bound && rooms->Right_Bound) {
    float wall = back > 0 ? rooms->Right_Bound->position().x : rooms->Left_Bound->position().x;
    if (std::abs(wall - me.x) < 1.2f) back = -back;
  }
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
