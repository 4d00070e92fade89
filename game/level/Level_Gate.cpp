#include "game/level/Level_Gate.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "game/level/Bound_Manager.hpp"

ENG_REGISTER_COMPONENT(Level_Gate);

void Level_Gate::visit_fields(eng::FieldVisitor& v) { v.field("on_level", on_level); }

void Level_Gate::update() {
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  if (!rooms || rooms->Cur_Level <= on_level) return;
  for (eng::Collider2D* c : game_object().get_components<eng::Collider2D>()) c->set_enabled(false);
  set_enabled(false);  // nothing more to do
}
