#pragma once
// The pause (settings) panel of the fight: opening it freezes the game,
// closing it lets the game go on. Its two sliders set the music and effects
// volume (through the audio managers, which store them); the handlers here
// only keep the on/off icons in step. A row of rule switches (no damage,
// double speed, one-hit kills, no cooldowns) shows in development builds.
#include <string>

#include "engine/scene/component.hpp"

namespace eng {
class Image;
class Slider;
}  // namespace eng

class Pause_Panel : public eng::Behaviour {
  ENG_COMPONENT(Pause_Panel)
 public:
  eng::Ref<eng::Slider> bgm_slider, sxf_slider;    // 0..1
  std::string bgm_icon_true, bgm_icon_fales;       // music icon: sound on / muted
  std::string sxf_icon_true, sxf_icon_fales;       // effects icon: sound on / muted
  eng::Ref<eng::Image> bgm_icon, sxf_icon;         // the two icons
  bool bgm_true = false, sxf_true = false;         // the icon now shows sound on
  eng::Ref<eng::GameObject> rule_switches;         // the development row

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  // Shows the panel and pauses the game, unless the fight has ended.
  void Open_panel();
  // Resumes the game and hides the panel.
  void Close_panel();
  // Closes the panel and leaves for the main menu.
  void Back_Menu();
  void Change_bgm_volume(float voluem);
  void Change_sxf_volume(float voluem);
  void Update_Slider(float bgm, float Sxf);
  // The sliders' volume setters: both audio managers hear and store it.
  void Set_bgm_volume(float value);
  void Set_sxf_volume(float value);
  // The development row's toggles: the session's rule switches.
  void Rule_unhurt(bool on);
  void Rule_addspeed(bool on);
  void Rule_heightdamage(bool on);
  void Rule_Skill_Uncd(bool on);
  bool is_open() const;

  // Builds made for development show the rule switches.
  static bool development_build();
};
