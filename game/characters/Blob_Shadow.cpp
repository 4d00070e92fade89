#include "game/characters/Blob_Shadow.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.hpp"
#include "engine/scene/fields.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/transform.hpp"

ENG_REGISTER_COMPONENT(Blob_Shadow);

void Blob_Shadow::visit_fields(eng::FieldVisitor& v) {
  v.field("height_from", height_from);
  v.field("size", size);
  v.field("alpha", alpha);
  v.field("fade_height", fade_height);
}

float Blob_Shadow::scale_at(float height) const {
  if (fade_height <= 0) return 1;
  float t = std::clamp(height / fade_height, 0.0f, 1.0f);
  return 1 - (1 - kSmallest) * t;
}

void Blob_Shadow::draw(eng::Renderer& r) {
  eng::Vec3 floor = transform().position();
  float height = height_from ? height_from->position().y - floor.y : 0;
  float s = scale_at(height);
  // A solid core to 70% of the size, fading to nothing at the rim.
  constexpr int kSides = 20;
  constexpr float kCore = 0.7f;
  eng::Vertex v[1 + 2 * kSides];
  int idx[kSides * 9];
  eng::Color dark{0, 0, 0, alpha * s}, clear{0, 0, 0, 0};
  v[0] = {floor.xy(), dark, {0.5f, 0.5f}};
  for (int i = 0; i < kSides; ++i) {
    float a = static_cast<float>(i) * 6.2831853f / kSides;
    eng::Vec2 d{std::cos(a) * size.x * 0.5f * s, std::sin(a) * size.y * 0.5f * s};
    v[1 + i] = {floor.xy() + d * kCore, dark, {0.5f, 0.5f}};
    v[1 + kSides + i] = {floor.xy() + d, clear, {0.5f, 0.5f}};
  }
  // The core's fan first, then the rim's ring (they do not overlap): the core
  // is one colour inside its outline, which a software target fills as one polygon.
  for (int i = 0; i < kSides; ++i) {
    int j = (i + 1) % kSides, ci = 1 + i, cj = 1 + j, ri = 1 + kSides + i, rj = 1 + kSides + j;
    int* core = idx + i * 3;
    core[0] = 0, core[1] = ci, core[2] = cj;
    int* rim = idx + kSides * 3 + i * 6;
    rim[0] = ci, rim[1] = ri, rim[2] = rj;
    rim[3] = ci, rim[4] = rj, rim[5] = cj;
  }
  const eng::Outline core{1, kSides, 0, kSides * 3};
  float depth = std::min(floor.z + kBehind, kRoadDepth);
  r.submit({eng::DrawPass::World, 0, 0, depth}, 0, v, idx, {&core, 1});
}
