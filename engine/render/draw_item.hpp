#pragma once
// What anything that draws hands to the renderer: triangles with a texture
// (or none: solid colour) and a place in the back-to-front order. Sprites,
// skeletons, particles, lines and UI all reduce to these.
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"

namespace eng {

using TextureId = uint32_t;  // 0: no texture (solid colour)

struct Vertex {
  // World units for the world pass; canvas units for the UI pass (the
  // 1920x1080 reference pixels, origin bottom-left, y up: see renderer.hpp).
  Vec2 pos;
  Color color;
  Vec2 uv;     // 0..1 over the texture (or its atlas region)
};

enum class DrawPass : uint8_t { World, Ui };

struct DrawItem {
  DrawPass pass = DrawPass::World;
  TextureId texture = 0;
  // Order: sorting layer, then order in layer, then depth (larger z is farther
  // back and drawn first), then submission order.
  int sorting_layer = 0;
  int order = 0;
  float depth = 0;
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // triangles; empty means a fan over the vertices
};

}  // namespace eng
