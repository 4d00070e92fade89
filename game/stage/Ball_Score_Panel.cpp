/*
 * Turns two named bus events into counters and labels. awake subscribes one handler per side, each
 * handler adds a point and calls Refresh, and Refresh checks for the achievement before writing
 * both texts. The two delegate helpers build the same binding for subscribing and for
 * unsubscribing.
 */
#include "game/stage/Ball_Score_Panel.hpp"

#include <string>

#include "engine/render/text_renderer.hpp"
#include "engine/scene/registry.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/core/EventManager.hpp"

ENG_REGISTER_COMPONENT(Ball_Score_Panel);

namespace {
eng::Delegate<> left_goal(Ball_Score_Panel* p) {
  return eng::Delegate<>::bind(p, &Ball_Score_Panel::left_add_Scroe);
}
eng::Delegate<> right_goal(Ball_Score_Panel* p) {
  return eng::Delegate<>::bind(p, &Ball_Score_Panel::Right_Add_Scroe);
}
}  // namespace

void Ball_Score_Panel::visit_fields(eng::FieldVisitor& v) {
  v.field("left_scroe", left_scroe);
  v.field("right_scroe", right_scroe);
  v.field("left_text", left_text);
  v.field("right_text", right_text);
}

void Ball_Score_Panel::awake() {
  EventManager::instatnce().AddEvent("left_add_Scroe", left_goal(this));
  EventManager::instatnce().AddEvent("Right_Add_Scroe", right_goal(this));
}

void Ball_Score_Panel::on_destroy() {
  // Both bindings name this panel, so they have to leave the bus before it is gone.
  EventManager::instatnce().RemoveEvent("left_add_Scroe", left_goal(this));
  EventManager::instatnce().RemoveEvent("Right_Add_Scroe", right_goal(this));
}

void Ball_Score_Panel::left_add_Scroe() {
  left_scroe += 1;
  Refresh();
}

void Ball_Score_Panel::Right_Add_Scroe() {
  right_scroe += 1;
  Refresh();
}

void Ball_Score_Panel::Refresh() {
  // Tested after each goal, so it matches on the goal that makes it 7 to 0; 7 to 1 and 8 to 0 do
  // not.
  if ((right_scroe == 7 && left_scroe == 0) || (left_scroe == 7 && right_scroe == 0))
    Set_Achievement_if_any(Achievement::脸都不要了);
  if (left_text) left_text->text = std::to_string(left_scroe);
  if (right_text) right_text->text = std::to_string(right_scroe);
}
