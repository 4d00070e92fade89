/*
 * Shifts up to three background layers by a share of the view's movement, giving depth.
 * inite_map_dethp records the starting points and must run first; late_update then adds only the
 * change since the last recorded points, so the layers keep the offsets they began with.
 */
#include "game/level/dethp_Map.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/player_control.hpp"

ENG_REGISTER_COMPONENT(dethp_Map);

namespace {

// On failure out is left alone, here and in player_position, so callers keep their old value.
bool camera_position(eng::Vec3& out) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return false;
  out = cam->transform().position();
  return true;
}

bool player_position(eng::Vec3& out) {
  Game_Data* g = Game_Data::Instance.get();
  if (!g || !g->Player) return false;
  out = g->Player->transform().position();
  return true;
}

}  // namespace

void dethp_Map::visit_fields(eng::FieldVisitor& v) {
  v.field("layer_1", layer_1);
  v.field("layer_2", layer_2);
  v.field("layer_3", layer_3);
  v.field("Camera_last_point", Camera_last_point);
  v.field("player_last_point", player_last_point);
  v.field("is_inite", is_inite);
  v.field("back_layer_1_offset", back_layer_1_offset);
  v.field("back_layer_2_offset", back_layer_2_offset);
  v.field("back_layer_3_offset", back_layer_3_offset);
  v.field("back_layer_1_offset_Y", back_layer_1_offset_Y);
  v.field("back_layer_2_offset_Y", back_layer_2_offset_Y);
  v.field("back_layer_3_offset_Y", back_layer_3_offset_Y);
}

void dethp_Map::inite_map_dethp() {
  camera_position(Camera_last_point);
  player_position(player_last_point);
  is_inite = true;
}

void dethp_Map::late_update() {
  if (!is_inite) return;
  eng::Vec3 cam;
  // The last point stays as it was, so the next frame with a camera makes up the whole distance.
  if (!camera_position(cam)) return;
  eng::Vec3 player = player_last_point;
  bool has_player = player_position(player);
  float dx = cam.x - Camera_last_point.x;
  // While the player is above the camera, height follows the player: a rise from 5 to 5.5 with the
  // camera at 4 gives 0.5, even if the camera is still.
  float dy = has_player && player.y > cam.y ? player.y - player_last_point.y
                                            : cam.y - Camera_last_point.y;
  const std::pair<eng::Transform*, eng::Vec2> layers[] = {
      {layer_1.get(), {back_layer_1_offset, back_layer_1_offset_Y}},
      {layer_2.get(), {back_layer_2_offset, back_layer_2_offset_Y}},
      {layer_3.get(), {back_layer_3_offset, back_layer_3_offset_Y}},
  };
  // Factor 1 keeps pace with the movement and 0 stays fixed in the world; dx 2 with factor 0.5
  // moves a layer by 1.
  for (auto [layer, factor] : layers)
    if (layer) layer->set_position(layer->position() + eng::Vec3{dx * factor.x, dy * factor.y, 0});
  // Renewed even when the player drove dy, so a change back to the camera adds no stored-up
  // distance.
  Camera_last_point = cam;
  if (has_player) player_last_point = player;
}
