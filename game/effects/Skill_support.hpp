#pragma once
// What the skill objects share: a skill row's numbers as they use them, the
// session's "every player hit does 999" switch, and the landing blow of the
// objects that drop from the sky (the shoe, the boss's weight).
#include <vector>

class Character;
namespace eng {
class Transform;
}

struct Skill_row {
  int whole_damage = 0;       // the row's damage, truncated
  float whole_durtaion = 0;   // the row's durtaion, truncated to whole seconds
  // The row of the session's data table; zeros without a session or a row.
  static Skill_row of(const char* atk_type);
  // 999 while the session's heightdamage switch is on, else damage.
  static int damage_or_999(int damage);
};

// A landing: the big dust just behind and below the object, and the
// fighters of the layer within range of it (by collider id).
std::vector<Character*> Landing_blow(const eng::Transform& at, float range, const char* layer);
