#pragma once
// The fight's modal panels: one open at a time, opened by name, remembered in
// cur_panel and closed again. Opening freezes the game (time scale 0) and
// pauses the music; closing gives both back. The phone and achievements
// panels animate open and shut: they report the end of their opening
// animation (Panel_open_finish, which is what allows a close) and of their
// closing one (finish_close_panel, which is what unfreezes the game).
//
// The cutscenes lock opening by name (Un_open_Panel); the end panels still
// open then. While a panel is open no other panel opens by name; only the
// end panels take over (a defeat while paused must still show).
#include <cstdint>

#include "engine/input/input_event.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/fields.hpp"
#include "game/core/SigleManger.hpp"

class Phone_panel;
class Achievement_Panel;
class Pause_Panel;
class Sucesses_Panel;
class Over_Panel;

enum class Cur_Panel : int32_t {
  Null = 0,
  achievement = 1,
  Phone = 2,
  pasue = 3,
  over = 4,
  sucesses = 5,
  help = 6,
};

ENG_ENUM_NAMES(Cur_Panel, {"Null", Cur_Panel::Null}, {"achievement", Cur_Panel::achievement},
               {"Phone", Cur_Panel::Phone}, {"pasue", Cur_Panel::pasue}, {"over", Cur_Panel::over},
               {"sucesses", Cur_Panel::sucesses}, {"help", Cur_Panel::help});

class Panel_Manger : public SigleManger_Mono<Panel_Manger> {
  ENG_COMPONENT(Panel_Manger)
 public:
  eng::Ref<Phone_panel> phone_panel;
  eng::Ref<Achievement_Panel> achievement_panel;
  eng::Ref<Pause_Panel> pasue_panel;
  eng::Ref<Sucesses_Panel> sucesses_panel;
  eng::Ref<Over_Panel> over_pane;
  eng::Ref<eng::GameObject> help_panel;  // shown and hidden as a whole
  Cur_Panel cur_panel = Cur_Panel::Null;
  eng::Ref<eng::GameObject> Mask;  // the blocker behind the phone and achievements panels
  bool Panel_open_finish = false;  // the open panel has finished opening and may be closed
  bool Un_open_Panel = false;      // a cutscene runs: only the end panels open

  void visit_fields(eng::FieldVisitor& v) override;
  // Answers the app's events while it is enabled.
  void on_enable() override;
  void on_disable() override;

  void Open_panel(const std::string& panel_name);
  void Open_Phone_Panel();
  void Open_Achievement_Panel();
  void Open_Pause_panel();
  void Open_Over_panel();
  void Open_Sucesses_panel();
  void Open_help_panel();
  void Close_Cur_Panel();
  void finish_close_panel();

  // The pause panel closes itself (its own button, Escape): the manager
  // forgets it and gives the music back.
  void pause_closed();
  // Escape (the pad's Start): closes the open panel, or opens the pause
  // panel when none is open.
  void Escape_action();
  // The app's events: losing the focus, going to the background or losing
  // the pad opens the pause panel (the fight never runs on unseen) and
  // writes what is kept (the "app_leaving" event tells whoever keeps more);
  // coming back stays on that panel; the back button acts as Escape.
  void On_app_event(eng::AppEvent e);

 private:
  // The open panel becomes this one: game frozen, music paused.
  void freeze(Cur_Panel panel);
  static void pause_music();
  static void resume_music();
};
