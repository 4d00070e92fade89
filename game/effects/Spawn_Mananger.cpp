/*
 * Creates visual effects and tips from prefab templates and removes them again. Spawn_vxf is the
 * central path: it copies the one effect template through spawn_at, then chooses the animation by
 * name. The effect runs its own timer and comes back through Return_Vxf, which destroys it. Tips
 * are removed by the tween that fades them. An unset template yields null, which callers must
 * expect.
 */
#include "game/effects/Spawn_Mananger.hpp"

#include "engine/anim/animated_property.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tweens.hpp"
#include "game/core/PoolManager.hpp"
#include "game/effects/VXF_Part.hpp"

ENG_REGISTER_COMPONENT(Spawn_Mananger);

void Spawn_Mananger::visit_fields(eng::FieldVisitor& v) {
  v.field("Vxf_prefab", Vxf_prefab);
  v.field("fire_smoke_cd", fire_smoke_cd);
  v.field("last_fire_smoke_time", last_fire_smoke_time);
  v.field("Player_Card_prefab", Player_Card_prefab);
  v.field("Card_skill", Card_skill);
  v.field("Shoes_skill", Shoes_skill);
  v.field("baby_prefab", baby_prefab);
  v.field("tip_prefab", tip_prefab);
  v.field("tip_fade_time", tip_fade_time);
}

// A duplicate must leave the pool alone, because the instance that stays may still use it.
void Spawn_Mananger::on_destroy() {
  // Parked objects die with the scene while the pool lives on: forget them.
  if (!is_duplicate()) PoolManager::instatnce().ClearPool();
}

eng::GameObject* Spawn_Mananger::spawn_at(const eng::PrefabRef& prefab, eng::Vec3 pos) {
  if (!prefab) return nullptr;
  return eng::world().instantiate(prefab, pos, eng::Quat::identity());
}

VXF_Part* Spawn_Mananger::Spawn_vxf(eng::Vec3 point, const std::string& vxf_name, int32_t flip,
                                    bool isplayer) {
  eng::GameObject* go = spawn_at(Vxf_prefab, point);
  VXF_Part* vxf = go ? go->get_component<VXF_Part>() : nullptr;
  if (!vxf) {
    if (go) eng::world().destroy(go);  // a template without the effect part plays nothing
    return nullptr;
  }
  // "hurt" is not passed on as a state name: the spark is raised by hurt_lift and play_hurt_vxf
  // draws one of the numbered hit states. Other names go straight to the animator.
  if (vxf_name == "hurt") {
    go->transform().set_position(point + eng::Vec3{0, hurt_lift, 0});
    vxf->play_hurt_vxf(isplayer);
  } else {
    vxf->Play_vxf(vxf_name);
  }
  // A flip of 0 counts as 1, since a zero x scale would make the effect vanish; -1 mirrors it.
  go->transform().set_local_scale({flip == 0 ? 1.0f : static_cast<float>(flip), 1, 1});
  return vxf;
}

void Spawn_Mananger::Spawn_Fire_smoke(eng::Vec3 point) {
  float now = eng::Time::time();
  // Requests inside the cooldown are dropped, not queued: after a smoke at 10.0 with a cooldown of
  // 0.5, the next one needs a time later than 10.5.
  if (!(now > last_fire_smoke_time + fire_smoke_cd)) return;
  last_fire_smoke_time = now;
  Spawn_vxf(point, "Burst_smoke", 1, false);
}

void Spawn_Mananger::Return_Vxf(VXF_Part* vxf) {
  if (vxf) eng::world().destroy(&vxf->game_object());
}

eng::GameObject* Spawn_Mananger::Spawm_tip_at(eng::Transform* tip_contain) {
  if (!tip_contain || !tip_prefab) return nullptr;
  eng::GameObject* tip = eng::world().instantiate(tip_prefab, tip_contain);
  if (!tip) return nullptr;
  eng::Transform& t = tip->transform();
  eng::tween::local_move_y(t, 0.3f, 0.5f);
  // The callback holds a Ref and checks it, because the tip may already be gone, for instance with
  // its anchor, when the tween completes.
  eng::Ref<eng::GameObject> self_ref(tip);
  auto remove = [self_ref] {
    if (eng::GameObject* g = self_ref.get()) eng::world().destroy(g);
  };
  // The fade ends by removing the tip, so refused presses leave nothing behind.
  if (eng::TextRenderer* text = tip->get_component_in_children<eng::TextRenderer>()) {
    eng::Ref<eng::TextRenderer> r(text);
    eng::tween::fade(
        text, [r] { return r ? r->color.a : 0.0f; },
        [r](float a) {
          if (r) r->color.a = a;
        },
        0, tip_fade_time)
        .on_complete(remove);
  } else {
    // No text to fade: the same lifetime on the tip's transform.
    float dummy_from = 1;
    // The getter returns a constant and the setter discards its value, so this tween serves purely
    // as a timer.
    eng::tween::to(
        &t, [dummy_from] { return dummy_from; }, [](float) {}, 0, tip_fade_time)
        .on_complete(remove);
  }
  return tip;
}
