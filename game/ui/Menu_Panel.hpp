#pragma once
// The main menu: start the fight, quit, the music and effects sliders with
// their speaker icons (the volumes are stored in the save file), clearing the
// saved data and the tutorial cover. Start loads "Game" once the menu's intro
// car has driven through (Dad_Car tells the menu through anim_compite), so
// an early press waits for the intro instead of cutting it off.
#include <string>

#include "engine/scene/component.hpp"
#include "game/core/SigleManger.hpp"

namespace eng {
class AlphaGroup;
class Animator;
class AudioSource;
class Image;
class Slider;
class Text;
}  // namespace eng

class Menu_Panel : public SigleManger_Mono<Menu_Panel> {
  ENG_COMPONENT(Menu_Panel)
 public:
  eng::Ref<eng::AlphaGroup> teach_caver;  // the tutorial cover: alpha 1 shown, 0 hidden
  eng::Ref<eng::Text> teachbtn_text;      // white while the cover is hidden, grey while shown
  bool open_teach = false;
  bool anim_compite = false;              // the intro has ended
  eng::Ref<eng::AudioSource> bgm_source;  // the menu's music
  std::string bgm_icon_true, bgm_icon_fales, sxf_icon_true, sxf_icon_fales;
  eng::Ref<eng::Image> bgm_icon, sxf_icon;
  bool bgm_true = false, sxf_true = false;
  eng::Ref<eng::Slider> bgm_slider, sxf_slider;
  eng::Ref<eng::Animator> Dad_Car;              // kept for the editor
  eng::Ref<eng::GameObject> Button_Contain;     // kept for the editor
  std::string next_scene = "Game";              // what the start button loads

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void Player_game();
  void quit_game();
  void Change_bgm_volume(float voluem);
  void Change_sxf_volume(float voluem);
  void update_slide(float bgm, float sxf);
  void Clear_data();
  void teach_action();
  // Escape, the pad's B or a click on the cover: hides the cover when it shows.
  void Close_teach();
  bool loading() const { return loading_; }

 private:
  eng::Routine Load_Scene();
  bool loading_ = false;
};
