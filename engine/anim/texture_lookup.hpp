#pragma once
// How textured attachments find the renderer's texture ids without the
// animation module knowing the renderer: the renderer installs a lookup from
// a content-relative path to its id. Without one, regions draw untextured
// (id 0, their colour only), which keeps headless runs working.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/render/draw_item.hpp"

namespace eng {

using TextureLookup = std::function<TextureId(const std::string& path)>;

// Installing (or clearing) a lookup makes every cached id stale, so textures
// reloaded for a new scene are picked up.
void set_texture_lookup(TextureLookup lookup);
TextureId lookup_texture(const std::string& path);
// Makes every cached id stale (the renderer dropped textures they may name).
void invalidate_texture_lookups();
uint32_t texture_lookup_generation();

}  // namespace eng
