#pragma once
// A hash of the game state: every live object's name, activity and pose and
// every editor field of its components, in creation order. Two runs with the
// same seed and input give the same sequence of digests.
#include <cstdint>

namespace eng {
class World;
uint64_t digest_world(const World& world);
}  // namespace eng
