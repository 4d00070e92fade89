/*
 * Fixes a number for each attack kind and pairs it with its name for ENG_ENUM_NAMES, so a new kind
 * needs an entry in both lists.
 */
#pragma once
// Attack kinds: they select damage, knock force and hit box. The player's
// current and previous kinds live in Input_manager; enemies keep their own.
#include <cstdint>

#include "engine/scene/fields.hpp"

// The numbers run from 0 to 22 without gaps and are written out, so reordering the lines changes
// no value, while renumbering changes what an integer of this type means.
enum class attck_type : int32_t {
  // Being 0, this is what a value-initialized attck_type holds.
  Null = 0,
  轻攻击_1 = 1,
  轻攻击_2 = 2,
  轻攻击_3 = 3,
  轻攻击_4 = 4,
  重攻击_1 = 5,
  重攻击_2 = 6,
  小刀_1 = 7,
  小刀_2 = 8,
  砸地 = 9,
  上勾拳 = 10,
  上勾拳_2 = 11,
  双手上勾拳 = 12,
  后蹬腿 = 13,
  飞扑_1 = 14,
  飞扑_2 = 15,
  踩踏 = 16,
  风车拳 = 17,
  冲刺拳 = 18,
  射击 = 19,
  激光 = 20,
  技能 = 21,
  小弟 = 22,
};

ENG_ENUM_NAMES(attck_type, {"Null", attck_type::Null}, {"轻攻击_1", attck_type::轻攻击_1},
               {"轻攻击_2", attck_type::轻攻击_2}, {"轻攻击_3", attck_type::轻攻击_3},
               {"轻攻击_4", attck_type::轻攻击_4}, {"重攻击_1", attck_type::重攻击_1},
               {"重攻击_2", attck_type::重攻击_2}, {"小刀_1", attck_type::小刀_1},
               {"小刀_2", attck_type::小刀_2}, {"砸地", attck_type::砸地},
               {"上勾拳", attck_type::上勾拳}, {"上勾拳_2", attck_type::上勾拳_2},
               {"双手上勾拳", attck_type::双手上勾拳}, {"后蹬腿", attck_type::后蹬腿},
               {"飞扑_1", attck_type::飞扑_1}, {"飞扑_2", attck_type::飞扑_2},
               {"踩踏", attck_type::踩踏}, {"风车拳", attck_type::风车拳},
               {"冲刺拳", attck_type::冲刺拳}, {"射击", attck_type::射击},
               {"激光", attck_type::激光}, {"技能", attck_type::技能}, {"小弟", attck_type::小弟});
