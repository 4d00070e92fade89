/*
 * Fixes a number for each enemy and pairs it with its name for ENG_ENUM_NAMES; an enemy added to
 * one list has to be added to the other.
 */
#pragma once
// Enemy identities, shown by the HUD's enemy bar.
#include <cstdint>

#include "engine/scene/fields.hpp"

// The numbers run from 0 to 24 without gaps. There is no entry for "no enemy": a value-initialized
// enemy_name equals 斧头_1, so absence has to be tracked separately.
enum class enemy_name : int32_t {
  斧头_1 = 0,
  斧头_2 = 1,
  斧头_3 = 2,
  赌徒_1 = 3,
  赌徒_2 = 4,
  赌徒_3 = 5,
  大军 = 6,
  hiphop = 7,
  Bramo = 8,
  国足 = 9,
  蒙面男 = 10,
  奶龙 = 11,
  Tavi = 12,
  摇摆拳 = 13,
  胖铜人 = 14,
  铜人 = 15,
  一念神 = 16,
  一念魔 = 17,
  小偷 = 18,
  乞丐 = 19,
  信徒 = 20,
  嘴替猫 = 21,
  Quillo = 22,
  委屈猫 = 23,
  尊者 = 24,
};

// The strings are spelled exactly like the enumerators, and renaming one means renaming both.
ENG_ENUM_NAMES(enemy_name, {"斧头_1", enemy_name::斧头_1}, {"斧头_2", enemy_name::斧头_2},
               {"斧头_3", enemy_name::斧头_3}, {"赌徒_1", enemy_name::赌徒_1},
               {"赌徒_2", enemy_name::赌徒_2}, {"赌徒_3", enemy_name::赌徒_3},
               {"大军", enemy_name::大军}, {"hiphop", enemy_name::hiphop},
               {"Bramo", enemy_name::Bramo}, {"国足", enemy_name::国足},
               {"蒙面男", enemy_name::蒙面男}, {"奶龙", enemy_name::奶龙}, {"Tavi", enemy_name::Tavi},
               {"摇摆拳", enemy_name::摇摆拳}, {"胖铜人", enemy_name::胖铜人},
               {"铜人", enemy_name::铜人}, {"一念神", enemy_name::一念神},
               {"一念魔", enemy_name::一念魔}, {"小偷", enemy_name::小偷}, {"乞丐", enemy_name::乞丐},
               {"信徒", enemy_name::信徒}, {"嘴替猫", enemy_name::嘴替猫},
               {"Quillo", enemy_name::Quillo}, {"委屈猫", enemy_name::委屈猫},
               {"尊者", enemy_name::尊者});
