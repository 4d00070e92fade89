/*
 * Shows root objects between their last two stepped positions. before_step records positions,
 * after_step keeps the roots that moved, apply places them for drawing and restore puts the
 * stepped positions back. Restore before anything else reads or moves the objects, because it
 * writes the stepped position unconditionally.
 */
#include "engine/scene/pose_interpolation.hpp"

#include <algorithm>

#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace eng {
namespace {

bool drawn_root(const GameObject& go) {
  return go.transform().parent() == nullptr && go.constructed() && !go.destroying();
}

}  // namespace

void PoseInterpolation::before_step(const World& w) {
  before_.clear();
  for (GameObject* go : w.objects())
    if (drawn_root(*go)) before_.push_back({go->id(), go->transform().local_position(), {}});
  // Sorted by id because after_step looks each object up by binary search.
  std::sort(before_.begin(), before_.end(),
            [](const Pose& a, const Pose& b) { return a.id < b.id; });
}

void PoseInterpolation::after_step(const World& w) {
  moved_.clear();
  for (GameObject* go : w.objects()) {
    if (!drawn_root(*go)) continue;
    auto it = std::lower_bound(before_.begin(), before_.end(), go->id(),
                               [](const Pose& p, ObjectId id) { return p.id < id; });
    if (it == before_.end() || it->id != go->id()) continue;  // made during the step
    Vec3 to = go->transform().local_position();
    Vec3 d = to - it->from;
    if (d.x == 0 && d.y == 0 && d.z == 0) continue;
    if (d.length() > kMaxStep) continue;
    moved_.push_back({go->id(), it->from, to});
  }
  before_.clear();
}

void PoseInterpolation::apply(World& w, float alpha) {
  // Objects still at a drawn position would fail the comparison with p.to below and be left out.
  restore(w);
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  for (const Pose& p : moved_) {
    auto* go = dynamic_cast<GameObject*>(w.lookup(p.id));
    if (!go || !drawn_root(*go)) continue;
    Transform& t = go->transform();
    Vec3 now = t.local_position();
    // Exact comparison is intended: any difference means something moved the object after the
    // step.
    if (!(now.x == p.to.x && now.y == p.to.y && now.z == p.to.z)) continue;
    // From x = 2 to x = 3 with alpha 0.25 is drawn at 2.25.
    t.set_local_position_for_drawing(p.from + (p.to - p.from) * alpha);
    applied_.push_back(p);
  }
}

void PoseInterpolation::restore(World& w) {
  for (const Pose& p : applied_)
    if (auto* go = dynamic_cast<GameObject*>(w.lookup(p.id)))
      go->transform().set_local_position_for_drawing(p.to);
  applied_.clear();
}

void PoseInterpolation::clear() {
  before_.clear();
  moved_.clear();
  applied_.clear();
}

}  // namespace eng
