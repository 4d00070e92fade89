/*
 * Counts down a shown health bar's time and returns it to UI_Manager when that runs out, and swaps
 * the head icon.
 */
#include "game/ui/Enemy_statu.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "game/characters/Character.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Enemy_statu);

void Enemy_statu::visit_fields(eng::FieldVisitor& v) {
  v.field("health", health);
  v.field("head_image", head_image);
  v.field("Cur_exist_time", Cur_exist_time);
  v.field("cur_name", cur_name);
}

// With 0.02 s left, a 0.03 s frame gives -0.01 and the bar goes. is_show is cleared before the
// return, so one showing is handed back once.
void Enemy_statu::update() {
  if (!is_show) return;
  Cur_exist_time -= eng::Time::delta_time();
  if (Cur_exist_time > 0) return;
  is_show = false;
  game_object().set_active(false);
  if (auto* ui = UI_Manager::Instance.get()) ui->Return_Enemy_statu(this);
}

void Enemy_statu::Update_Head(const std::string& icon, enemy_name _name) {
  cur_name = _name;
  if (!head_image) return;
  head_image->sprite = icon;
  head_image->set_enabled(!icon.empty());
}
