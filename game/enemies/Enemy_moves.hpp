#pragma once
// Small steps the street fighters (brawler family, swing-fist, god-demon)
// share: the attack-box probe, the approach point beside the player, the
// visible part of taking a hit, and the hit-reaction draw.
#include "engine/core/math.hpp"

namespace eng {
class Collider2D;
}
class Character;

// The first "Player" collider in the fighter's attack box (centred at its
// root + attack_point, x mirrored by the facing), or null.
eng::Collider2D* Player_in_attack_box(const Character& c);

// Aims the fighter at a point `gap` in front of the player on its own side
// and turns it that way (an equal x counts as the right side of the player,
// so the fighter faces left). Cur_Direct is the unit vector to that point,
// (0, 0) when it stands on it. Without a player Cur_Direct is (0, 0), the
// facing stays, and the answer is false.
bool Aim_beside_player(Character& c, float gap);

// A hit as the others see it: the fighter turns toward the attacker, the
// "hurt" effect shows where the blow lands (Character::Hit_point; `launch`:
// a launching blow), and the HUD bar shows its health.
void Show_enemy_hit(Character& c, eng::Vec2 attacker_point, bool is_player, bool launch);

// Stops the fighter and pushes its root body by Impact, unless Impact is zero.
void Push_by_impact(Character& c, eng::Vec2 Impact);

// A hit-reaction number 1..4, never `last` again.
int Draw_hurt_id(int last);
