/*
 * Counts delTime down by the frame time multiplied by delSpeed and destroys the object once
 * nothing is left.
 */
#include "game/effects/DelayDetele.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

ENG_REGISTER_COMPONENT(DelayDetele);

void DelayDetele::visit_fields(eng::FieldVisitor& v) {
  v.field("delTime", delTime);
  v.field("delSpeed", delSpeed);
  v.field("mat", mat);
}

void DelayDetele::update() {
  // With delSpeed 2, a delTime of 0.8 runs out after about 0.4 s.
  delTime -= eng::Time::delta_time() * delSpeed;
  // An orange tint whose alpha falls with the time left.
  if (eng::SpriteRenderer* m = mat.get()) m->material_color = {1, 0.2f, 0, delTime * 0.25f};
  if (delTime <= 0) eng::world().destroy(&game_object());
}
