#pragma once
// What the bot's tactics (spread over several files) share: the keys as
// bits of a Bot::KeySet and the skills' energy costs.
#include <cstdint>

namespace bot_keys {

enum Bit : uint32_t {
  kLeft = 1u << 0,
  kRight = 1u << 1,
  kUp = 1u << 2,
  kDown = 1u << 3,
  kAttack = 1u << 4,  // J
  kEye = 1u << 5,     // I: the eye laser
  kCard = 1u << 6,    // L: the card check
  kShoes = 1u << 7,   // K: the shoe
  // D and A: walking uses the arrows, so these are only ever tapped, and
  // held on they tap again and again: the double tap that starts a run.
  kRunRight = 1u << 8,
  kRunLeft = 1u << 9,
  kTaps = kAttack | kEye | kCard | kShoes | kRunRight | kRunLeft,
};

// Energy costs of the three skills (the input reader refuses below them).
constexpr float kEyeCost = 15, kCardCost = 60, kShoesCost = 90;

}  // namespace bot_keys
