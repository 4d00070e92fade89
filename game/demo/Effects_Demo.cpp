/*
 * Plays one round of effects and sound whenever the game clock reaches next_time, with the round
 * number deciding what alternates.
 */
#include "game/demo/Effects_Demo.hpp"

#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/effects/Spawn_Mananger.hpp"

ENG_REGISTER_COMPONENT(Effects_Demo);

void Effects_Demo::visit_fields(eng::FieldVisitor& v) {
  v.field("names", names);
  v.field("interval", interval);
  v.field("spacing", spacing);
  v.field("tip_anchor", tip_anchor);
  v.field("next_time", next_time);
  v.field("round", round);
}

void Effects_Demo::update() {
  if (!eng::Time::reached(next_time)) return;
  // Set before the spawner check, so without a spawner the next try waits a full interval and
  // round doesn't advance.
  next_time = eng::Time::time() + interval;
  Spawn_Mananger* s = Spawn_Mananger::Instance.get();
  if (!s) return;
  eng::Vec3 origin = transform().position();
  for (size_t i = 0; i < names.size(); ++i) {
    // With spacing 2 the fourth effect sits 6 units along x from this object.
    eng::Vec3 p = origin + eng::Vec3{spacing * static_cast<float>(i), 0, 0};
    s->Spawn_vxf(p, names[i], round % 2 == 0 ? 1 : -1, false);
  }
  if (Audio_Manager* a = Audio_Manager::Instance.get()) a->Play_Random_auido("打击");
  if (round % 2 == 1) s->Spawm_tip_at(tip_anchor.get());
  ++round;
}
