// Registers the UI components under the names scene files use. They are all
// here, in the file install_ui() calls into, so that a program linking the
// engine library the ordinary way (which drops files nothing refers to) still
// knows every one of them. The properties frame animator clips key on UI
// objects are added here for the same reason.
#include "engine/anim/animated_property.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/alpha_group.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/drag_handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/joystick.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/vertical_layout.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(Canvas);
ENG_REGISTER_COMPONENT(RectTransform);
ENG_REGISTER_COMPONENT(Image);
ENG_REGISTER_COMPONENT(Text);
ENG_REGISTER_COMPONENT(Button);
ENG_REGISTER_COMPONENT(Toggle);
ENG_REGISTER_COMPONENT(Slider);
ENG_REGISTER_COMPONENT(AlphaGroup);
ENG_REGISTER_COMPONENT(PointerEvents);
ENG_REGISTER_COMPONENT(DragHandle);
ENG_REGISTER_COMPONENT(Joystick);
ENG_REGISTER_COMPONENT(VerticalLayout);

namespace {

// "fill_amount": an Image's fill (clamped to 0..1). "group_alpha": an
// AlphaGroup's alpha, which fades the whole subtree ("alpha" is the colour
// alpha of the object's own graphic).
const bool kUiProperties = [] {
  AnimatedProperties::add("fill_amount", {1, false, [](GameObject& go, const float* v) {
                                            auto* image = go.get_component<Image>();
                                            if (image) image->set_fill_amount(v[0]);
                                            return image != nullptr;
                                          }});
  AnimatedProperties::add("group_alpha", {1, false, [](GameObject& go, const float* v) {
                                            auto* group = go.get_component<AlphaGroup>();
                                            if (group) group->alpha = v[0];
                                            return group != nullptr;
                                          }});
  return true;
}();

}  // namespace

void link_ui_components() {}

}  // namespace eng
