/*
 * Moves a thrown card one physics step at a time, looks for fighters of the other side around its
 * new position, and ends it on contact or when its time runs out. The thrower calls inite_card
 * first: it sets the heading, damage and side that fixed_update reads, and starts the countdown in
 * Cur_time. change_card only swaps the picture and plays no part in the hit test.
 */
#include "game/player/Card_Bullet.hpp"

#include "engine/core/random.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/characters/Character.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Card_Bullet);
ENG_METHOD(Card_Bullet, change_card);

void Card_Bullet::visit_fields(eng::FieldVisitor& v) {
  v.field("direct", direct);
  v.field("speed", speed);
  v.field("damage", damage);
  v.field("attack_range", attack_range);
  v.field("card_point", card_point);
  v.field("exit_time", exit_time);
  v.field("attack_id", attack_id);
  v.field("player_card", player_card);
  v.field("enemy_card", enemy_card);
  v.field("boss_card", boss_card);
  v.field("card_back", card_back);
  v.field("card_render", card_render);
}

// Cur_time is 0 until this runs, so a card that skips it is destroyed in its first fixed_update.
// _direct is not normalized: its length scales the speed.
void Card_Bullet::inite_card(eng::Vec2 _direct, int _damage, int _attack_id) {
  direct = _direct;
  damage = _damage;
  attack_id = _attack_id;
  Cur_time = exit_time;
  Audio_Manager* audio = Audio_Manager::Instance.get();
  if (attack_id == 1 || attack_id == 2) {
    if (audio) audio->Play_vxf_audio(Audio_Type::SFX, "攻击_投牌");
    font_card = attack_id == 1 ? enemy_card : boss_card;
  } else {
    if (audio)
      audio->Play_vxf_audio(Audio_Type::SFX,
                            "攻击_" + std::to_string(eng::Random::gameplay().range(1, 7)));
    font_card = player_card;
  }
  on_back = false;
  if (card_render && !font_card.empty()) card_render->texture = font_card;
}

void Card_Bullet::fixed_update() {
  float step = eng::Time::fixed_delta_time();
  eng::Vec3 p = transform().position() + eng::Vec3{direct.x, direct.y, 0} * (speed * step);
  transform().set_position(p);
  uint32_t mask = eng::Layers::mask({attack_id == 0 ? "Enemy" : "Player"});
  auto hits = eng::PhysicsWorld::current().overlap_circle_all(
      p.xy() + eng::Vec2{card_point.x, card_point.y}, attack_range, mask);
  if (!hits.empty()) {
    for (eng::Collider2D* c : hits) {
      Character* ch = c->game_object().get_component<Character>();
      // A fighter without a Modle counts as standing on the ground; one lifted to exactly 1.2 is
      // already out of reach.
      if (!ch || (ch->Modle && ch->Modle->local_position().y >= 1.2f)) continue;
      ch->On_hurt(damage, p.xy(), {0, 0}, 1, true);
      if (attack_id == 0)
        if (auto* ui = UI_Manager::Instance.get()) ui->Update_Combe_count();
    }
    // Any overlap uses the card up, even if each body found was skipped above.
    eng::destroy(&game_object());
    return;
  }
  // With the default values a card covers about 9 * 1.2 = 10.8 units before it expires.
  if (Cur_time >= 0) {
    Cur_time -= step;
    if (Cur_time <= 0) eng::destroy(&game_object());
  }
}

// on_back is false after a throw, so the first call shows card_back and the second font_card
// again.
void Card_Bullet::change_card() {
  if (card_render) card_render->texture = on_back ? font_card : card_back;
  on_back = !on_back;
}
