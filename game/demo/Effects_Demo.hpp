#pragma once
// A showcase of the effects and sounds: every `interval` seconds it asks the
// spawner for each named effect in a row (left to right in `names` order)
// and the audio manager for a hit sound; every other round it shows the
// energy tip over `tip_anchor`.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

class Effects_Demo : public eng::Behaviour {
  ENG_COMPONENT(Effects_Demo)
 public:
  std::vector<std::string> names{"hurt",        "smoke_vxf",   "smoke_vxf_big",
                                 "Explode_vxf", "Burst_smoke", "speed_smoke"};
  float interval = 1;                   // seconds between two rounds
  float spacing = 2;                    // x distance between two effects
  eng::Ref<eng::Transform> tip_anchor;  // optional: where the tip shows
  float next_time = 0;                  // game time of the next round
  int round = 0;                        // rounds played

  void visit_fields(eng::FieldVisitor& v) override;
  void update() override;
};
