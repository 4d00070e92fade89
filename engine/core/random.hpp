#pragma once
// Seeded random streams (PCG32) with our own range mapping, so a seed gives the
// same fight on every compiler and standard library.
#include <cstdint>

#include "engine/core/math.hpp"

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1, uint64_t stream = 1) { reseed(seed, stream); }
  void reseed(uint64_t seed, uint64_t stream = 1);

  uint32_t next_u32();
  float next_float01();  // [0, 1]
  // Integer in [min, max); min when max <= min.
  int range(int min, int max);
  // Float in [min, max], both ends included.
  float range(float min, float max);
  Vec2 inside_unit_circle();

  // The two streams of a run: gameplay (everything that changes a fight) and
  // cosmetic (shakes, particles), so changing an effect never changes a fight.
  static Random& gameplay();
  static Random& cosmetic();
  static void seed_all(uint64_t seed);

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace eng
