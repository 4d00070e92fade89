/*
 * Recolours a list of sprites when a collider on the player's body layer enters the trigger, and
 * sets them to opaque white when one leaves.
 */
#include "game/level/Alphe_mask.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"

ENG_REGISTER_COMPONENT(Alphe_mask);

namespace {
bool is_player_body(const eng::Collider2D& c) {
  return c.game_object().layer() == eng::Layers::name_to_layer("P_modle");
}
}  // namespace

void Alphe_mask::visit_fields(eng::FieldVisitor& v) {
  v.field("mask", mask);
  v.field("alhpe", alhpe);
}

void Alphe_mask::paint(eng::Color c) {
  for (auto& s : mask)
    if (s) s->color = c;
}

void Alphe_mask::on_trigger_enter(eng::Collider2D& other) {
  if (is_player_body(other)) paint(alhpe);
}

void Alphe_mask::on_trigger_exit(eng::Collider2D& other) {
  // The earlier colour is not stored, so a sprite tinted in the scene comes back white.
  if (is_player_body(other)) paint({1, 1, 1, 1});
}
