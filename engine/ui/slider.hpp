#pragma once
// A value in 0..1 set by pressing and dragging along the slider's rect (left
// to right, or bottom to top). onValueChanged runs only when the clamped
// value really changes, also when it is set from code.
#include "engine/scene/bound_call.hpp"
#include "engine/ui/selectable.hpp"

namespace eng {

class RectTransform;

enum class SliderDirection : uint8_t { Horizontal, Vertical };

}  // namespace eng

ENG_ENUM_NAMES(eng::SliderDirection, {"Horizontal", eng::SliderDirection::Horizontal},
               {"Vertical", eng::SliderDirection::Vertical});

namespace eng {

class Slider final : public Selectable {
  ENG_COMPONENT(Slider)
 public:
  SliderDirection direction = SliderDirection::Horizontal;
  Ref<RectTransform> fill;    // stretched from the start to the value
  Ref<RectTransform> handle;  // anchored at the value
  Callback<float> on_value_changed{"Slider.onValueChanged"};

  float value() const { return value_; }
  void set_value(float v);
  void set_value_without_notify(float v);

  void visit_fields(FieldVisitor& v) override;
  void awake() override { set_value_without_notify(value_); }
  void on_pointer_down(const PointerData& d) override;
  void on_drag(const PointerData& d) override;

 private:
  void set_from_pointer(const PointerData& d);
  void show_value();
  float value_ = 0;
};

}  // namespace eng
