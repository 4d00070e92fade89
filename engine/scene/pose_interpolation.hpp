#pragma once
// Drawing between physics steps. The physics moves things 50 times a second
// and frames are drawn 60 times a second: drawn at their stepped poses,
// moving objects would stand still for one frame in six. The engine notes
// where each top-level object stood before and after the latest step, and for
// drawing only places the ones that step moved part of the way between the
// two, by how far the clock has run into the next step. Nothing but drawing
// sees these poses: restore() puts the stepped ones back exactly.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace eng {

class World;

class PoseInterpolation {
 public:
  // Around each physics step.
  void before_step(const World& w);
  void after_step(const World& w);
  // Places the objects the latest step moved at from + (to - from) * alpha
  // (0: the step before, 1: the latest step). One that something else has
  // moved since the step (a teleport, a tween) stays where it is.
  void apply(World& w, float alpha);
  void restore(World& w);
  void clear();
  // A step longer than this is a jump, drawn as it is.
  static constexpr float kMaxStep = 1.5f;

 private:
  struct Pose {
    ObjectId id;
    Vec3 from, to;
  };
  std::vector<Pose> before_;  // by id: the roots before the step (from only)
  std::vector<Pose> moved_;   // what the latest step moved
  std::vector<Pose> applied_;
};

}  // namespace eng
