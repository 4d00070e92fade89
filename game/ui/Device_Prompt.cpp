/*
 * Keeps a Text in step with the input device last used. start saves the authored text, and update
 * compares the device with shown_ and, on a change, asks text_for for the new wording. The
 * authored text is the fallback throughout.
 */
#include "game/ui/Device_Prompt.hpp"

#include "engine/input/input_system.hpp"
#include "engine/scene/fields.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/ui/text.hpp"

ENG_REGISTER_COMPONENT(Device_Prompt);

void Device_Prompt::visit_fields(eng::FieldVisitor& v) {
  v.field("action", action);
  v.field("pad_text", pad_text);
}

void Device_Prompt::start() {
  text_ = game_object().get_component<eng::Text>();
  // Saved before update first overwrites the text, since it can't be recovered from the Text
  // later.
  if (text_) keys_text_ = text_->text;
}

std::string Device_Prompt::pad_label(eng::PadButton b) {
  using P = eng::PadButton;
  switch (b) {
    case P::LeftShoulder: return "LB";
    case P::RightShoulder: return "RB";
    case P::LeftStick: return "LS";
    case P::RightStick: return "RS";
    case P::Start: return "Start";
    case P::Back: return "Back";
    case P::Guide: return "Home";
    default: {
      std::string s(eng::pad_button_name(b));
      // toupper is undefined for negative char values, hence the cast to unsigned char first.
      for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return s;
    }
  }
}

// With no action, only pad_text matters. An unknown action, or one with no binding for the device,
// gives the authored text.
std::string Device_Prompt::text_for(bool pad) const {
  if (action.empty()) return pad && !pad_text.empty() ? pad_text : keys_text_;
  const auto* in = eng::InputSystem::current();
  const auto* a = in ? in->actions().find(action) : nullptr;
  if (!a) return keys_text_;
  if (pad && !a->pad.empty()) return pad_label(a->pad.front());
  if (!pad && !a->keys.empty()) return std::string(eng::key_name(a->keys.front()));
  return keys_text_;
}

void Device_Prompt::update() {
  const auto* in = eng::InputSystem::current();
  if (!text_ || !in) return;
  int want = in->state().last_device() == eng::InputDevice::Pad ? 1 : 0;
  // shown_ starts at -1, which matches neither device, so the first pass writes the text.
  if (want == shown_) return;
  shown_ = want;
  text_->text = text_for(want == 1);
}
