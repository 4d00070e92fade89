// The bot's use of the phone: the passive skills a player switches on
// before a fight, through the same HUD button, switches and close button.
#include "engine/input/input.hpp"
#include "game/level/Bot.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/Phone_panel.hpp"

#include <algorithm>

namespace {
constexpr const char* kPhoneButton = "HUD/Menu_buttons/Phone";
constexpr const char* kPhoneScreen = "HUD/Panels/Phone_panel/Phone/Screen/";
constexpr int kReopenFrames = 30;  // a click that opened nothing is repeated after this
}  // namespace

bool Bot::use_phone_buffs(player_control& p) {
  if (buffed_.get() == &p || phone_buffs.empty()) return false;
  Panel_Manger* pm = Panel_Manger::Instance.get();
  Phone_panel* phone = pm ? pm->phone_panel.get() : nullptr;
  if (!phone) {
    buffed_ = &p;  // a scene without the phone
    return false;
  }
  if (pm->cur_panel != Cur_Panel::Phone) {
    // Not up yet: another panel or a cutscene may hold it back; the fight
    // goes on meanwhile and the button is tried again a little later.
    if (pm->cur_panel != Cur_Panel::Null || pm->Un_open_Panel) return false;
    if (phone_wait_-- > 0) return false;
    phone_wait_ = kReopenFrames;
    phone_clicks_ = 0;
    eng::Input::inject(eng::InputEvent::click(kPhoneButton));
    return true;
  }
  if (!pm->Panel_open_finish) return true;  // still sliding in
  // Each wanted switch that is off gets one click (a second round at most,
  // should a click go astray).
  for (const std::string& name : phone_buffs) {
    if (phone_clicks_ >= 2 * static_cast<int>(phone_buffs.size())) break;
    const auto& on = phone->item_open;
    if (std::find(on.begin(), on.end(), name) != on.end()) continue;
    if (Phone_panel::Skill_description(name).empty()) continue;  // no such switch
    eng::Input::inject(eng::InputEvent::click(kPhoneScreen + ("Row_" + name) + "/Switch"));
    ++phone_clicks_;
    return true;  // one switch a frame, as a finger would
  }
  eng::Input::inject(eng::InputEvent::click(std::string(kPhoneScreen) + "Close"));
  buffed_ = &p;
  phone_wait_ = 0;
  return true;
}
