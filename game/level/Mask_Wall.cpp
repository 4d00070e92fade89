#include "game/level/Mask_Wall.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "game/characters/Character.hpp"

ENG_REGISTER_COMPONENT(Mask_Wall);

namespace {
// A fighter's root collider: the collider's own object carries the Character,
// so its model collider does not count it a second time.
bool is_fighter(const eng::Collider2D& c) { return c.game_object().get_component<Character>(); }
}  // namespace

void Mask_Wall::visit_fields(eng::FieldVisitor& v) {
  v.field("Main_mask", Main_mask);
  v.field("secend_mask", secend_mask);
  v.field("Enter_Count", Enter_Count);
}

void Mask_Wall::tint(float alpha) {
  for (eng::SpriteRenderer* s : {Main_mask.get(), secend_mask.get()})
    if (s) s->color = {1, 1, 1, alpha};
}

void Mask_Wall::on_trigger_enter(eng::Collider2D& other) {
  if (!is_fighter(other)) return;
  if (Enter_Count == 0) tint(0.5f);
  Enter_Count += 1;
}

void Mask_Wall::on_trigger_exit(eng::Collider2D& other) {
  if (!is_fighter(other)) return;
  Enter_Count -= 1;
  if (Enter_Count == 0) tint(1);
}
