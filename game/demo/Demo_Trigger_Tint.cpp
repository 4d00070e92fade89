/*
 * Keeps two counters for a trigger zone and redraws the sprite and label from them. Enter and exit
 * change the counters first and then call show(), which start() also calls to set the idle look.
 */
#include "game/demo/Demo_Trigger_Tint.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

ENG_REGISTER_COMPONENT(Demo_Trigger_Tint);

void Demo_Trigger_Tint::visit_fields(eng::FieldVisitor& v) {
  v.field("target", target);
  v.field("idle_color", idle_color);
  v.field("entered_color", entered_color);
  v.field("label", label);
  v.field("sound", sound);
}

void Demo_Trigger_Tint::start() { show(); }

void Demo_Trigger_Tint::on_trigger_enter(eng::Collider2D& other) {
  ++entries_;
  ++inside_;
  eng::Log::info("Demo_Trigger_Tint: " + other.game_object().name() + " entered " + name());
  if (eng::AudioSource* s = sound.get()) s->play_one_shot(s->clip());
  show();
}

void Demo_Trigger_Tint::on_trigger_exit(eng::Collider2D&) {
  // An unmatched exit can't take the count below zero. With two bodies inside, one leaving gives 1
  // and the sprite stays lit.
  if (inside_ > 0) --inside_;
  show();
}

void Demo_Trigger_Tint::show() {
  if (eng::SpriteRenderer* s = target.get()) s->color = inside_ > 0 ? entered_color : idle_color;
  if (eng::TextRenderer* l = label.get()) l->text = "触发 trigger: " + std::to_string(entries_);
}
