#pragma once
// Gallery content: plays a skeleton's animations one after another, forever,
// and names the one playing on a world label. Optionally dresses the skeleton
// in several skins combined into one (later skins win where two overlap).
// The strikes' "Anim_event" keys flash the skeleton's tint.
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class SkeletonAnimation;
class TextRenderer;
}  // namespace eng

struct Gallery_Cycle_Step {
  std::string animation;
  bool loop = false;
  float seconds = 0;  // how long it plays; 0: its duration (one pass)

  void visit_fields(eng::FieldVisitor& v) {
    v.field("animation", animation);
    v.field("loop", loop);
    v.field("seconds", seconds);
  }
};

class Gallery_Cycler : public eng::Behaviour {
  ENG_COMPONENT(Gallery_Cycler)
 public:
  std::vector<Gallery_Cycle_Step> steps;
  std::vector<std::string> skins;     // combined at start; empty keeps the skeleton's own
  eng::Ref<eng::TextRenderer> label;  // shows "<prefix><animation>"; may be unset
  std::string label_prefix;
  int first_step = 0;  // where the cycle begins, so two cyclers side by side differ
  eng::Color flash_color{1, 0.85f, 0.4f, 1};  // tint at a strike's key, fading back to white

  void visit_fields(eng::FieldVisitor& v) override;
  void start() override;

  // The step playing now (an index into steps).
  int current_step() const { return step_; }

 private:
  eng::Routine cycle();
  float play(int step);
  void flash();

  eng::Ref<eng::SkeletonAnimation> skeleton_;  // on this object, found at start
  int step_ = 0;
};
