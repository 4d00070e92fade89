/*
 * Draws reproducible random values: each call steps state_ through next_u32, so the order of calls
 * is part of the result.
 */
#include "engine/core/random.hpp"

#include <cmath>

namespace eng {

void Random::reseed(uint64_t seed, uint64_t stream) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period; the stream number fills
  // the other bits.
  inc_ = (stream << 1u) | 1u;
  next_u32();
  state_ += seed;
  next_u32();
}

uint32_t Random::next_u32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::next_float01() {
  // 24 bits mapped onto [0, 1] inclusive.
  return static_cast<float>(next_u32() >> 8) / static_cast<float>(0xFFFFFF);
}

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow an int.
  auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the draw uniform for spans that do not divide 2^32.
  uint64_t limit = (0x100000000ULL / span) * span;
  uint64_t v;
  do {
    v = next_u32();
  } while (v >= limit);
  // With min -3 and max 3 the span is 6, so v = 17 gives 5 and the result is 2.
  return static_cast<int>(min + static_cast<int64_t>(v % span));
}

float Random::range(float min, float max) { return min + (max - min) * next_float01(); }

Vec2 Random::inside_unit_circle() {
  float angle = next_float01() * 2.0f * kPi;
  // The square root spreads points evenly over the area; without it they would crowd the centre.
  float r = std::sqrt(next_float01());
  return {std::cos(angle) * r, std::sin(angle) * r};
}

Random& Random::gameplay() {
  static Random r(1, 1);
  return r;
}

Random& Random::cosmetic() {
  static Random r(1, 2);
  return r;
}

void Random::seed_all(uint64_t seed) {
  gameplay().reseed(seed, 1);
  cosmetic().reseed(seed, 2);
}

}  // namespace eng
