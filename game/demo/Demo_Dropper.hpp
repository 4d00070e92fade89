#pragma once
// Platform demo content: switches bodies on one after another, so they fall
// in turn rather than all at once (the demo's bodies are on layers that do
// not all collide with each other, and arriving in turn keeps them apart).
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

class Demo_Dropper : public eng::Behaviour {
  ENG_COMPONENT(Demo_Dropper)
 public:
  std::vector<eng::Ref<eng::GameObject>>
      bodies;          // inactive in the scene file; dropped in list order
  float interval = 1;  // seconds between two drops (the first drops at once)

  void visit_fields(eng::FieldVisitor& v) override {
    v.field("bodies", bodies);
    v.field("interval", interval);
  }
  void start() override { start_coroutine(drop()); }

 private:
  eng::Routine drop();
};
