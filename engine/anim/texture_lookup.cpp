#include "engine/anim/texture_lookup.hpp"

namespace eng {
namespace {
TextureLookup g_lookup;
uint32_t g_generation = 1;  // cached ids start at generation 0, so they are stale at first
}  // namespace

void set_texture_lookup(TextureLookup lookup) {
  g_lookup = std::move(lookup);
  ++g_generation;
}

TextureId lookup_texture(const std::string& path) { return g_lookup ? g_lookup(path) : 0; }

void invalidate_texture_lookups() { ++g_generation; }

uint32_t texture_lookup_generation() { return g_generation; }

}  // namespace eng
