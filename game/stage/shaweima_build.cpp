/*
 * Plays a stand's hit reaction and throws its item on a separate signal. On_hurt only starts the
 * sound and the clip; the throw waits for the "Shoot_shaweima" event, which awake ties to this
 * object and on_destroy unties. Shaweima_left guards the throw against an item that is gone.
 */
#include "game/stage/shaweima_build.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/core/EventManager.hpp"
#include "game/stage/Shaweima_item.hpp"

ENG_REGISTER_COMPONENT(shaweima_build);
ENG_METHOD(shaweima_build, Shoot_shaweima);

namespace {
// Used for both adding and removing, so the two calls name the same object and method.
eng::Delegate<> serve(shaweima_build* s) {
  return eng::Delegate<>::bind(s, &shaweima_build::Shoot_shaweima);
}
}  // namespace

bool Shaweima_left(const eng::Ref<Shaweima_item>& item, bool& told) {
  if (item) return true;
  if (!told) eng::Log::info("shaweima eaten: the stand has nothing left to serve");
  told = true;
  return false;
}

void shaweima_build::visit_fields(eng::FieldVisitor& v) {
  Character::visit_fields(v);
  v.field("shaweima", shaweima);
  v.field("shoot_point", shoot_point);
}

void shaweima_build::awake() {
  inite_Component();
  EventManager::instatnce().AddEvent("Shoot_shaweima", serve(this));
}

void shaweima_build::start() {
  if (auto* a = game_object().get_component<eng::Animator>()) a->cross_fade("shaweima_boss");
}

void shaweima_build::on_destroy() {
  // The binding holds a pointer to this object, so it must not outlive it.
  EventManager::instatnce().RemoveEvent("Shoot_shaweima", serve(this));
}

void shaweima_build::On_hurt(int, eng::Vec2, eng::Vec2, int, bool) {
  if (audio_play) audio_play->Play_sigle_audio_CD("受击");
  if (auto* a = game_object().get_component<eng::Animator>()) a->cross_fade("shaweima_build");
}

void shaweima_build::Shoot_shaweima() {
  if (!Shaweima_left(shaweima, told_empty_)) return;
  Shaweima_item* item = shaweima.get();
  item->game_object().set_active(true);
  // With no shoot_point set, the throw starts from the stand itself.
  item->shoot(shoot_point ? shoot_point->position() : transform().position());
}
