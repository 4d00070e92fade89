#pragma once
// The fifteen achievements. The member names are also what the game shows.
#include <cstdint>
#include <string>

enum class Achievement : int32_t {
  星核启动 = 0,
  头顶尖尖 = 1,
  脸都不要了 = 2,
  我是奶龙 = 3,
  自己吓自己 = 4,
  摇摆拳王 = 5,
  哦沙威玛 = 6,
  你过关 = 7,
  一念神魔 = 8,
  猫meme = 9,
  斩草除根 = 10,
  时间差不多咯 = 11,
  勇敢去做 = 12,
  速通王 = 13,
  请多指教 = 14,
};
inline constexpr int kAchievementCount = 15;

// The member name; "?" plus the number for a value outside the list.
std::string achievement_name(Achievement a);
