#pragma once
// The settings panel's editor of the touch layout: the touch buttons over the
// whole screen, each dragged by the mouse or a finger (a DragHandle on every
// copy). A button stays whole on the screen while it moves. Dropped where it
// would cover another button or the HUD's menu buttons (the keep-out areas),
// it goes back where the drag began and the notice says why; dropped on a
// free spot, its place (and its twins') is stored in the settings at once
// and the HUD's layout follows. Reset puts every button back in its place of
// the layout's data.
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Text;
class RectTransform;
}  // namespace eng
class Touch_Layout;

class Touch_Layout_Editor : public eng::Behaviour {
  ENG_COMPONENT(Touch_Layout_Editor)
 public:
  eng::Ref<Touch_Layout> layout;       // the copies of the touch buttons
  eng::Ref<eng::Transform> keep_out;   // areas no button may cover (its children's rects)
  eng::Ref<eng::Text> notice;

  void visit_fields(eng::FieldVisitor& v) override;
  void on_enable() override;
  void on_disable() override;

  void Open();
  void Close();
  void Reset_positions();
  // The drag of one button (its DragHandle's calls).
  void Begin_drag(const std::string& button);
  void Dragged(const std::string& button);
  void Drop(const std::string& button);

  // How far two buttons may overlap at their edges (canvas units) before a
  // drop is refused.
  static constexpr float kOverlapSlack = 8;
  const std::string& notice_text() const;

 private:
  eng::RectTransform* button_rect(const std::string& button) const;
  // The shown button or keep-out area the button would cover, or "".
  std::string covered_by(const std::string& button) const;
  void hold_focus(bool held);
  void say(const std::string& text);
};
