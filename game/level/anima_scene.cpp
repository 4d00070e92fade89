/*
 * Lets an animation timeline direct a scripted meeting before a boss fight. The trigger stops the
 * music, hides the player, shows the doubles and starts the timeline, whose keys then call the
 * small operations that set animations, sound, camera and the global time scale. End_anim gives
 * control back, so the timeline has to reach it for normal play to resume.
 */
#include "game/level/anima_scene.hpp"

#include "engine/physics/collider2d.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/level/Camer_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/player/Input_manager.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(anima_scene);
// The timeline's keys find the operations by these names, so renaming a method means changing its
// keys too.
ENG_METHOD(anima_scene, idle_anim);
ENG_METHOD(anima_scene, player_shoot_anim);
ENG_METHOD(anima_scene, player_spine);
ENG_METHOD(anima_scene, kovran_spine);
ENG_METHOD(anima_scene, play_kovran_walk);
ENG_METHOD(anima_scene, play_kovran_health);
ENG_METHOD(anima_scene, Complite_Change);
ENG_METHOD(anima_scene, set_player_spine_time);
ENG_METHOD(anima_scene, move_Camera);
ENG_METHOD(anima_scene, camare_to_Boss);
ENG_METHOD(anima_scene, shoot_boss);
ENG_METHOD(anima_scene, complite_shoot);
ENG_METHOD(anima_scene, End_anim);

namespace {
constexpr const char* kStand = "站立呼吸";
}

void anima_scene::visit_fields(eng::FieldVisitor& v) {
  v.field("player_anim", player_anim);
  v.field("kovran_anim", kovran_anim);
  v.field("an", an);
  v.field("room_audio_play", room_audio_play);
  v.field("is_play", is_play);
  v.field("player_point", player_point);
  v.field("Show_list", Show_list);
  v.field("Complite_anim_action", Complite_anim_action);
}

// Only the player starts it (the other fighters of the hall walk through).
void anima_scene::on_trigger_enter(eng::Collider2D& other) {
  if (is_play || !other.game_object().compare_tag("Player")) return;
  is_play = true;
  if (auto* m = Audio_2_Manager::Instance.get()) m->Stop_Bgm();
  if (auto* g = Game_Data::Instance.get()) {
    g->Player_Game_anim();
    g->Hide_Player();
  }
  // The doubles stand in for the player and the (still inactive) boss.
  for (eng::SkeletonAnimation* d : {player_anim.get(), kovran_anim.get()})
    if (d) d->game_object().set_active(true);
  // Started last, when the doubles its keys act on are already active.
  if (an) an->cross_fade("Boss_room_anim", 0);
}

void anima_scene::idle_anim() {
  if (player_anim) player_anim->set_animation(kStand, true);
  if (kovran_anim) kovran_anim->set_animation(kStand, true);
}

void anima_scene::player_shoot_anim() {
  if (player_anim) player_anim->set_animation(kStand, true);
}

void anima_scene::player_spine(const std::string& name) {
  // Only the shot has a sound; any other name just plays once on the double.
  if (name == "射击" && room_audio_play) room_audio_play->Play_sigle_audio("shoot");
  if (player_anim) player_anim->set_animation(name, false);
}

void anima_scene::kovran_spine(const std::string& name) {
  if (kovran_anim) kovran_anim->set_animation(name, false);
}

void anima_scene::play_kovran_walk() {
  if (kovran_anim) kovran_anim->set_animation("走路", true);
}

void anima_scene::play_kovran_health() {
  if (room_audio_play) room_audio_play->Play_sigle_audio("回血");
  if (kovran_anim) kovran_anim->set_animation("飞升回血", true);
}

void anima_scene::Complite_Change() {
  if (!kovran_anim) return;
  kovran_anim->set_skin("尊者二");
  // A skin change can leave old attachments in the slots; the reset to the setup pose brings in
  // those of the new skin before the animation starts.
  kovran_anim->set_slots_to_setup_pose();
  kovran_anim->set_animation("尊者二飞升", false);
}

void anima_scene::set_player_spine_time(float value) {
  if (player_anim) player_anim->set_time_scale(value);
}

void anima_scene::move_Camera() {
  if (auto* c = Camer_Manager::Instance.get()) c->Room_Camare_anim();
}

void anima_scene::camare_to_Boss() {
  // The camera calls back when its move is done, so the callback holds a Ref and tests it in case
  // the cutscene is gone by then.
  eng::Ref<anima_scene> self(this);
  if (auto* c = Camer_Manager::Instance.get()) c->Move_to_Boss([self] {
      if (self) self->shoot_boss();
    });
}

// The slowdown is global and lasts until complite_shoot sets the scale back to 1, so the two
// belong together.
void anima_scene::shoot_boss() { eng::Time::set_time_scale(0.3f); }

void anima_scene::complite_shoot() {
  eng::Time::set_time_scale(1);
  if (auto* m = Audio_2_Manager::Instance.get()) m->Player_Boss_bgm();
}

void anima_scene::End_anim() {
  if (auto* in = Input_manager::Instance.get()) in->is_shoot_state = true;
  if (auto* ui = UI_Manager::Instance.get()) ui->Show_Gun_btn();
  if (auto* g = Game_Data::Instance.get()) {
    g->End_Game_anim();
    // An offset, not a world place: with the cutscene at x 10 the default puts the player at x
    // 136.
    g->Show_Player(transform().position() + player_point);
  }
  if (auto* c = Camer_Manager::Instance.get()) c->Recover_Camera_state();
  for (auto& go : Show_list)
    if (go) go->set_active(true);
  // Runs once the player, the camera and the Show_list objects have been restored; the object
  // switches itself off only after that.
  Complite_anim_action.invoke();
  game_object().set_active(false);
}
