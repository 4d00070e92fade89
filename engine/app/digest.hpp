#pragma once
// A hash of the game state: every live object's name, activity and pose and
// every editor field of its components, in creation order. Two runs with the
// same seed and input give the same sequence of digests.
//
// Objects tagged kUntrackedTag are left out: helpers that watch or drive the
// game from outside (the bot) rather than being part of it, so a run they
// drive and its recorded replay without them digest alike.
//
// dump_world lists the same state as text, one value a line, in the order the
// digest hashes it: when two runs' digests part, the first line where their
// dumps differ names the object, component and field that went first.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class World;
inline constexpr const char* kUntrackedTag = "Untracked";
uint64_t digest_world(const World& world);
// Lines look like "#12 Player Health.hp=30" (#12: the object's place in the
// digest's order, the same place its references are hashed as).
void dump_world(const World& world, const std::function<void(const std::string&)>& line);
}  // namespace eng
