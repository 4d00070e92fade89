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

// A closed run of an item's vertices (first, count), in order round the edge
// of its triangles first_index..first_index+index_count, which cover exactly
// what it encloses and share one colour and one texture coordinate (a vector
// shape). A software target may fill it as one polygon instead.
struct Outline {
  uint32_t first_vertex = 0, vertex_count = 0;
  uint32_t first_index = 0, index_count = 0;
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
  std::vector<Outline> outlines;  // in index order; optional
};

}  // namespace eng
