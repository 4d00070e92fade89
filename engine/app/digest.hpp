#pragma once
// A hash of the game state: every live object's name, activity and pose and
// every editor field of its components, in creation order. Two runs with the
// same seed and input give the same sequence of digests.
//
// Objects tagged kUntrackedTag are left out: helpers that watch or drive the
// game from outside (the bot) rather than being part of it, so a run they
// drive and its recorded replay without them digest alike.
#include <cstdint>

namespace eng {
class World;
inline constexpr const char* kUntrackedTag = "Untracked";
uint64_t digest_world(const World& world);
}  // namespace eng
