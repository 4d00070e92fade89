#pragma once
// A soft dark ellipse on the floor line under a fighter or a flying prop, so
// its height and depth read at a glance. It sits at its object's own place
// (the root stays on the floor while the model flies) and shrinks and fades
// as the model it follows rises.
#include "engine/core/math.hpp"
#include "engine/render/drawable.hpp"
#include "engine/core/object.hpp"

namespace eng {
class Transform;
}

class Blob_Shadow final : public eng::Drawable {
  ENG_COMPONENT(Blob_Shadow)
 public:
  eng::Ref<eng::Transform> height_from;  // the model whose height shrinks it; none: always full
  eng::Vec2 size{1.0f, 0.3f};             // the ellipse's width and height at full size
  float alpha = 0.45f;
  float fade_height = 3.0f;  // height at which it is smallest

  void visit_fields(eng::FieldVisitor& v) override;
  void draw(eng::Renderer& r) override;
  // 1 on the floor, down to kSmallest at fade_height and above.
  float scale_at(float height) const;
  static constexpr float kSmallest = 0.45f;
  // Drawn just behind its owner and always in front of the road (depth 2.3 and up).
  static constexpr float kBehind = 0.05f, kRoadDepth = 2.2f;
};
