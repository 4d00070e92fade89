/*
 * Opens and closes the fight's modal panels and keeps cur_panel, the time scale and the music in
 * step with them. Requests come in by name through Open_panel, from Escape_action or from app
 * events. Most openers go through freeze, but the pause panel freezes the game itself and reports
 * back through pause_closed. Closing an animated panel takes two steps: Close_Cur_Panel starts it,
 * and finish_close_panel later restores the time scale.
 */
#include "game/ui/Panel_Manger.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/Settings.hpp"
#include "game/ui/Achievement_Panel.hpp"
#include "game/ui/Over_Panel.hpp"
#include "game/ui/Pause_Panel.hpp"
#include "game/ui/Phone_panel.hpp"
#include "game/ui/Settings_Panel.hpp"
#include "game/ui/Sucesses_Panel.hpp"

ENG_REGISTER_COMPONENT(Panel_Manger);
ENG_METHOD(Panel_Manger, Open_panel);
ENG_METHOD(Panel_Manger, Close_Cur_Panel);
ENG_METHOD(Panel_Manger, finish_close_panel);
ENG_METHOD(Panel_Manger, Escape_action);

namespace {
// Looks the value up in the enum's name table, for the log; a value without an entry gives "?".
const char* name_of(Cur_Panel p) {
  for (auto& [name, value] : eng::EnumNames<Cur_Panel>::table())
    if (value == p) return name;
  return "?";
}
}  // namespace

void Panel_Manger::visit_fields(eng::FieldVisitor& v) {
  v.field("phone_panel", phone_panel);
  v.field("achievement_panel", achievement_panel);
  v.field("pasue_panel", pasue_panel);
  v.field("sucesses_panel", sucesses_panel);
  v.field("over_pane", over_pane);
  v.field("help_panel", help_panel);
  v.field("cur_panel", cur_panel);
  v.field("Mask", Mask);
  v.field("Panel_open_finish", Panel_open_finish);
  v.field("Un_open_Panel", Un_open_Panel);
}

// The listener captures this and is registered under it, so on_disable must clear it with the same
// key or events would reach a disabled manager.
void Panel_Manger::on_enable() {
  if (auto* in = eng::InputSystem::current())
    in->set_app_listener(this, [this](eng::AppEvent e) { On_app_event(e); });
}

void Panel_Manger::on_disable() {
  if (auto* in = eng::InputSystem::current()) in->clear_app_listener(this);
}

void Panel_Manger::On_app_event(eng::AppEvent e) {
  using A = eng::AppEvent;
  switch (e) {
    case A::FocusLost:
    case A::Background:
    case A::PadLost:
      eng::Log::info(e == A::FocusLost    ? "app: focus lost"
                     : e == A::Background ? "app: background"
                                          : "app: pad lost");
      // Goes through Open_panel rather than Open_Pause_panel, so a cutscene's Un_open_Panel lock
      // also holds back this pause.
      if (cur_panel == Cur_Panel::Null) Open_panel("Pause");
      if (e == A::PadLost) break;  // the app goes on: nothing to write
      if (auto* save = ArchiveData_manager::Instance.get()) save->Save_Data(save->Load_Data());
      Settings::Write_current();  // a phone may end the app without another word
      EventManager::instatnce().InvokEvent("app_leaving");
      break;
    case A::Back:
      // A settings panel over the pause panel goes back one step of its own first.
      if (!Settings_Panel::Back_one_step()) Escape_action();
      break;
    case A::FocusGained:
    case A::Foreground:
      break;  // back on the panel it left on
  }
}

void Panel_Manger::pause_music() {
  if (auto* m = Audio_2_Manager::Instance.get()) m->Pasue_Bgm();
}

void Panel_Manger::resume_music() {
  if (auto* m = Audio_2_Manager::Instance.get()) m->UnPasue_Bgm();
}

// The end panels are matched before both checks, so neither the cutscene lock nor an open panel
// stops them. A name that matches nothing is ignored without a log line.
void Panel_Manger::Open_panel(const std::string& panel_name) {
  if (panel_name == "over") {
    Open_Over_panel();
    return;
  }
  if (panel_name == "sucesses") {
    Open_Sucesses_panel();
    return;
  }
  if (Un_open_Panel) return;
  // One modal panel at a time: a second one never opens over the first.
  if (cur_panel != Cur_Panel::Null) return;
  if (panel_name == "phone" || panel_name == "achievement" || panel_name == "Pause" ||
      panel_name == "help")
    eng::Log::info("open " + panel_name);
  if (panel_name == "phone")
    Open_Phone_Panel();
  else if (panel_name == "achievement")
    Open_Achievement_Panel();
  else if (panel_name == "Pause")
    Open_Pause_panel();
  else if (panel_name == "help")
    Open_help_panel();
}

void Panel_Manger::freeze(Cur_Panel panel) {
  cur_panel = panel;
  pause_music();
  eng::Time::set_time_scale(0);
}

// Panel_open_finish is left alone here; the phone sets it in Complite_open, and until then
// Close_Cur_Panel refuses to close it.
void Panel_Manger::Open_Phone_Panel() {
  if (phone_panel) phone_panel->Open_panle();
  if (Mask) Mask->set_active(true);
  freeze(Cur_Panel::Phone);
}

void Panel_Manger::Open_Achievement_Panel() {
  if (achievement_panel) achievement_panel->open_panel();
  if (Mask) Mask->set_active(true);
  freeze(Cur_Panel::achievement);
}

// Does not use freeze, because the pause panel pauses the game through Game_Data and may refuse to
// open. cur_panel is set only once the panel is really showing; otherwise the manager would block
// other panels for one nobody sees.
void Panel_Manger::Open_Pause_panel() {
  if (!pasue_panel) return;
  pasue_panel->Open_panel();
  if (!pasue_panel->is_open()) return;  // the fight has ended: no pause
  pause_music();
  cur_panel = Cur_Panel::pasue;
}

void Panel_Manger::Open_Over_panel() {
  eng::Log::info("dead_3");
  freeze(Cur_Panel::over);
  if (over_pane) over_pane->Open_panel();
}

void Panel_Manger::Open_Sucesses_panel() {
  freeze(Cur_Panel::sucesses);
  if (sucesses_panel) sucesses_panel->Open_panel();
}

void Panel_Manger::Open_help_panel() {
  freeze(Cur_Panel::help);
  // Help has no opening animation to report its end, so it is marked closable at once; without
  // this Close_Cur_Panel would return early.
  Panel_open_finish = true;
  if (help_panel) help_panel->set_active(true);
}

// For the phone, the music and cur_panel come back at once, while the time scale stays 0 until its
// closing animation calls finish_close_panel.
void Panel_Manger::Close_Cur_Panel() {
  if (!Panel_open_finish) return;
  eng::Log::info(std::string("close") + name_of(cur_panel));
  switch (cur_panel) {
    case Cur_Panel::achievement:
      if (achievement_panel) achievement_panel->Close_Panel();
      break;
    case Cur_Panel::Phone:
      if (phone_panel) phone_panel->Close_panel();
      break;
    case Cur_Panel::pasue:
      if (pasue_panel) pasue_panel->Close_panel();
      break;
    case Cur_Panel::help:
      // With no closing animation to wait for, help unfreezes the game right here.
      finish_close_panel();
      if (help_panel) help_panel->set_active(false);
      break;
    default:
      break;
  }
  resume_music();
  cur_panel = Cur_Panel::Null;
}

void Panel_Manger::finish_close_panel() {
  // Cleared so that the next animated panel cannot be closed before it reports its own opening.
  Panel_open_finish = false;
  if (Mask) Mask->set_active(false);
  eng::Time::set_time_scale(1);
}

void Panel_Manger::pause_closed() {
  // If a defeat took over while paused, cur_panel is already over; a late close of the pause panel
  // must not erase that or restart the music.
  if (cur_panel != Cur_Panel::pasue) return;
  cur_panel = Cur_Panel::Null;
  resume_music();
}

void Panel_Manger::Escape_action() {
  switch (cur_panel) {
    case Cur_Panel::Null:
      Open_panel("Pause");
      break;
    case Cur_Panel::pasue:
      // Called directly because Open_Pause_panel never sets Panel_open_finish, which
      // Close_Cur_Panel insists on. The panel then calls pause_closed, and that resets cur_panel.
      if (pasue_panel) pasue_panel->Close_panel();
      break;
    case Cur_Panel::over:
    case Cur_Panel::sucesses:
      break;  // the end panels are left only through their buttons
    default:
      // Phone, achievements and help go through the Panel_open_finish check, so Escape during an
      // opening animation does nothing.
      Close_Cur_Panel();
      break;
  }
}
