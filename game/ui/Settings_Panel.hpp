#pragma once
// The settings panel, shown over the main menu or over the pause panel.
// Every row is a button that steps its value (a language, on/off, a
// difficulty, a size) and writes the settings file at once; the controls
// rows wait for the next key (or pad button) and bind it to their action,
// unless another action has it: then the binding is refused and the panel
// names that action. The value labels are the "Value" children of the
// row buttons named "Row_<row>", "Key_<action>" and "Pad_<action>".
#include <string>

#include "engine/scene/component.hpp"

namespace eng {
class Text;
}
class Touch_Layout_Editor;

class Settings_Panel : public eng::Behaviour {
  ENG_COMPONENT(Settings_Panel)
 public:
  eng::Ref<eng::Text> notice;  // one line: a refused binding, the prompt, a damaged file
  eng::Ref<eng::GameObject> over;  // the panel it opened from; it closes with that one
  eng::Ref<Touch_Layout_Editor> touch_editor;  // where the touch buttons are dragged to their places

  void visit_fields(eng::FieldVisitor& v) override;
  void on_enable() override;
  void on_disable() override;
  void update() override;

  void Open();
  void Close();
  // Steps one row: "language", "shake", "hit_stop", "flashes", "fps",
  // "difficulty", "display", "vsync", "vibration", "touch_size", "touch_opacity".
  void Change(const std::string& row);
  // Waits for the next key (pad button) for the action.
  void Listen_key(const std::string& action);
  void Listen_pad(const std::string& action);
  void Reset_controls();
  // Shows the touch layout's editor over the panel.
  void Edit_touch_layout();
  // A key or pad button while listening (the update calls these; tests too).
  void Take_key(const std::string& key_name);
  void Take_pad(const std::string& button_name);
  // Puts the shown values in the current language.
  void Refresh();
  bool listening() const { return !listen_action_.empty(); }
  const std::string& notice_text() const;

  // While a settings panel is shown (and in the frame one closed) the
  // fight's pause and phone keys are the panel's: the pause key's release
  // closes it, and a key just bound does not also act.
  static bool Takes_pause_keys();
  // The phone's back button while a settings panel is shown: closes its touch
  // editor, else stops waiting for a key, else closes the panel. False when
  // no settings panel is shown.
  static bool Back_one_step();

  // The rebindable actions, in the panel's order.
  static const std::vector<std::string>& Actions();
  // The touch layout's size, opacity and moved buttons on the layout's
  // buttons (a Touch_Layout on the layout; added when it has none).
  static void Apply_touch_layout(eng::GameObject& layout);
  // The same on every touch layout shown (the HUD's, the editor's).
  static void Apply_touch_layout();

 private:
  void set_value(const std::string& row_object, const std::string& text);
  void finish_listening();
  void take(const std::string& name);  // the key or button waited for
  void say(const std::string& text);

  std::string listen_action_;
  bool listen_pad_ = false;
  long listen_frame_ = -1;
  // The key or button just bound: its release is not the pause key's.
  int taken_key_ = -1, taken_pad_ = -1;
};
