/*
 * Turns hits on a prop into thrown items. On_hurt gives its feedback on every hit, then advances
 * hit_Cur_count; the hit that reaches Hit_count resets the counter and calls Inter_Action, which
 * launches the item from the prop's own position. The damage and impact arguments play no part.
 */
#include "game/stage/inter_item_control.hpp"

#include <string>

#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/stage/Prop_hit.hpp"
#include "game/stage/Shaweima_item.hpp"
#include "game/stage/shaweima_build.hpp"

ENG_REGISTER_COMPONENT(inter_item_control);

void inter_item_control::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("Hit_count", Hit_count);
  v.field("hit_Cur_count", hit_Cur_count);
  v.field("boss", boss);
  v.field("item", item);
}

void inter_item_control::awake() { inite_Component(); }

void inter_item_control::On_hurt(int, eng::Vec2, eng::Vec2, int, bool) {
  Shake_prop_model(*this);
  if (auto* a = Audio_Manager::Instance.get())
    a->Play_vxf_audio(Audio_Type::SFX, "受击_" + std::to_string(eng::Random::cosmetic().range(1, 5)));
  if (eng::SpriteRenderer* b = boss.get()) {
    // The last flash is finished first, so its tween can't go on writing the colour while the new
    // fade from red to white runs.
    eng::tween::complete(*b);
    b->color = {1, 0, 0, 1};
    eng::tween::color(*b, {1, 1, 1, 1}, 0.3f);
  }
  if (hit_Cur_count >= Hit_count) return;  // 0 hits per pay-out: never pays
  hit_Cur_count += 1;
  if (hit_Cur_count < Hit_count) return;
  // With Hit_count 4, hits one to three return above; the fourth resets to 0 before paying out, so
  // the next round takes four again.
  hit_Cur_count = 0;
  Inter_Action();
}

void inter_item_control::Inter_Action() {
  if (!Shaweima_left(item, told_empty_)) return;
  Shaweima_item* shawarma = item.get();
  eng::Vec3 at = transform().position();
  eng::World::current().instantiate(shawarma->game_object(), at, eng::Quat::identity());
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "场景_物品掉落");
  // Hidden until thrown: it has to be shown before it can fly.
  shawarma->game_object().set_active(true);
  shawarma->shoot(at);
}
