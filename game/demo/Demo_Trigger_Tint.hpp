#pragma once
// Platform demo content: a trigger zone that lights a sprite while a body is
// inside it and plays its AudioSource's clip each time one enters. It counts
// the entries on a world label.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class AudioSource;
class SpriteRenderer;
class TextRenderer;
}  // namespace eng

class Demo_Trigger_Tint : public eng::Behaviour {
  ENG_COMPONENT(Demo_Trigger_Tint)
 public:
  eng::Ref<eng::SpriteRenderer> target;  // the sprite that lights up
  eng::Color idle_color{0.8f, 0.25f, 0.25f, 1};
  eng::Color entered_color{0.3f, 0.9f, 0.4f, 1};
  eng::Ref<eng::TextRenderer> label;  // "触发 trigger: N"; may be unset
  eng::Ref<eng::AudioSource> sound;   // plays its clip once per entry; may be unset

  void visit_fields(eng::FieldVisitor& v) override;
  void start() override;
  void on_trigger_enter(eng::Collider2D& other) override;
  void on_trigger_exit(eng::Collider2D& other) override;

  int entries() const { return entries_; }
  int inside() const { return inside_; }

 private:
  void show();
  int entries_ = 0;  // bodies that came in, ever
  int inside_ = 0;   // bodies in it now
};
