/*
 * Places up to two prepared enemies beside the player on one entry. The contact handles the first
 * at once and starts a coroutine for the second, which measures from where the player stands after
 * the wait.
 */
#include "game/level/Rush_Man_Spanw.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/routine.hpp"
#include "game/enemies/minion/Baby_control.hpp"
#include "game/level/Bound_Manager.hpp"

ENG_REGISTER_COMPONENT(Rush_Man_Spanw);

void Rush_Man_Spanw::visit_fields(eng::FieldVisitor& v) {
  v.field("Rush_man", Rush_man);
  v.field("Rush_man_2", Rush_man_2);
  v.field("IS_left", IS_left);
  v.field("is_spawn", is_spawn);
  v.field("Delay_Spawn", Delay_Spawn);
}

void Rush_Man_Spanw::on_trigger_enter(eng::Collider2D& other) {
  if (is_spawn || other.game_object().layer() != eng::Layers::name_to_layer("Player")) return;
  is_spawn = true;
  // Started before Rush_man is checked, so the second enemy comes even when the first is unset.
  if (Delay_Spawn) start_coroutine(Delay_Spawn_Thiref(&other.transform()));
  Baby_control* man = Rush_man.get();
  if (!man) return;
  man->game_object().set_active(true);
  float side = IS_left ? -kSideGap : kSideGap;
  man->transform().set_position(other.transform().position() + eng::Vec3{side, 0, 0});
  man->Exter_Inite_action(IS_left ? 1 : -1);
}

eng::Routine Rush_Man_Spanw::Delay_Spawn_Thiref(eng::Ref<eng::Transform> target) {
  co_await eng::wait_seconds(1);
  Baby_control* man = Rush_man_2.get();
  // Either may have gone during the wait, so both are tested after it.
  if (!man || !target) co_return;
  man->game_object().set_active(true);
  eng::Vec3 t = target->position();
  Bound_Manager* rooms = Bound_Manager::Instance.get();
  eng::Vec3 at;
  int face;
  if (IS_left) {
    float edge = rooms ? rooms->Get_Cur_point().x : t.x - kSideGap;
    // The larger x wins: for a player at 10 the wish is 6.8, so an edge at 8 gives 8 and one at 5
    // gives 6.8. Without a manager the edge equals the wish.
    at = edge > t.x - kSideGap ? eng::Vec3{edge, t.y, t.z} : t - eng::Vec3{kSideGap, 0, 0};
    face = 1;
  } else {
    float edge = rooms ? rooms->Get_next_point().x : t.x + kSideGap;
    // Mirrored: the smaller x wins, 13.2 for that player unless the edge lies nearer.
    at = edge < t.x + kSideGap ? eng::Vec3{edge, t.y, t.z} : t + eng::Vec3{kSideGap, 0, 0};
    face = -1;
  }
  man->transform().set_position(at);
  man->Exter_Inite_action(face);
}
