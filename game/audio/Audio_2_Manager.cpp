/*
 * Loops two music tracks by counting down the length of the clip being played, and plays single
 * effects on a separate source. Starting the other track pauses the main one and sets
 * is_play_otherbgm, which decides the countdown that update() runs and the source that pause and
 * resume act on; Recover_Bgm switches back. A countdown of zero or less means that the track does
 * not loop. Starting or stopping the main track also tells Audio_Manager to let go of a shared
 * music source.
 */
#include "game/audio/Audio_2_Manager.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/core/ArchiveData_manager.hpp"

ENG_REGISTER_COMPONENT(Audio_2_Manager);
ENG_METHOD(Audio_2_Manager, Play_sigle_audio);
ENG_METHOD(Audio_2_Manager, Play_Other_Bgm);
ENG_METHOD(Audio_2_Manager, Recover_Bgm);
ENG_METHOD(Audio_2_Manager, Stop_Bgm);
ENG_METHOD(Audio_2_Manager, Player_Boss_bgm);
ENG_METHOD(Audio_2_Manager, Pasue_Bgm);
ENG_METHOD(Audio_2_Manager, UnPasue_Bgm);
ENG_METHOD(Audio_2_Manager, Change_Bgm_volume);
ENG_METHOD(Audio_2_Manager, Change_Sxf_volume);
ENG_METHOD(Audio_2_Manager, Play_Random_auido);

void Audio_2_Manager::visit_fields(eng::FieldVisitor& v) {
  v.field("Sxf_Audio_source", Sxf_Audio_source);
  v.field("sigle_Audio_source", sigle_Audio_source);
  v.field("Bgm_Audio_source", Bgm_Audio_source);
  v.field("Other_Bgm_source", Other_Bgm_source);
  v.field("audio_data_list", audio_data_list);
  v.field("groups", groups);
  v.field("attack_auido", attack_auido);
  v.field("normale_bgm", normale_bgm);
  v.field("Boss_bgm", Boss_bgm);
  v.field("Cur_Bgm", Cur_Bgm);
  v.field("Cur_other_Bgm", Cur_other_Bgm);
  v.field("bgm_lenth", bgm_lenth);
  v.field("other_bgm_lenth", other_bgm_lenth);
  v.field("cur_time", cur_time);
  v.field("other_cur_time", other_cur_time);
  v.field("is_play_otherbgm", is_play_otherbgm);
}

void Audio_2_Manager::awake() {
  SigleManger_Mono::awake();
  // A duplicate leaves before it loads any groups.
  if (is_duplicate()) return;
  if (audio_data_list.empty() && !groups.empty())
    audio_data_list = load_Audio_Groups(groups, "Audio_2_Manager").list;
}

void Audio_2_Manager::update() {
  float dt = eng::Time::delta_time();
  // Only the track being heard counts down; neither loop stops its source.
  if (is_play_otherbgm) {
    // Zero means that nothing is looping, so the restart below happens once, on the frame that
    // crosses zero.
    if (other_cur_time <= 0) return;
    other_cur_time -= dt;
    if (other_cur_time <= 0) {
      if (eng::AudioSource* s = Other_Bgm_source.get()) s->play_one_shot(Cur_other_Bgm);
      // An empty clip gives length 0, which leaves the countdown at zero and ends the loop.
      other_bgm_lenth = Cur_other_Bgm ? Cur_other_Bgm->length() : 0;
      other_cur_time = other_bgm_lenth;
    }
    return;
  }
  // Stop_Bgm and Release_Bgm_source end the main loop by setting this countdown to zero.
  if (cur_time <= 0) return;
  cur_time -= dt;
  if (cur_time <= 0) {
    if (eng::AudioSource* s = Bgm_Audio_source.get()) s->play_one_shot(Cur_Bgm);
    bgm_lenth = Cur_Bgm ? Cur_Bgm->length() : 0;
    // The overshoot is dropped: with 0.01 left and a frame of 0.02, the countdown reaches -0.01
    // and starts again from the full clip length.
    cur_time = bgm_lenth;
  }
}

void Audio_2_Manager::Play_audio_clip(const eng::AudioClip* clip) {
  // Callers may pass the pointer of an empty clip reference; it is neither logged nor played.
  if (!clip) return;
  eng::Log::info(clip->name());
  if (eng::AudioSource* s = Sxf_Audio_source.get()) s->play_one_shot(clip);
}

void Audio_2_Manager::Play_sigle_audio(const std::string& audio_name) {
  const Audio_Data* group = find_Audio_Data(audio_data_list, audio_name);
  if (!group || group->audio_list.empty()) return;
  // Only the first clip of a group is used, and it goes to Sxf_Audio_source, not to
  // sigle_Audio_source.
  Play_audio_clip(group->audio_list.front().get());
}

void Audio_2_Manager::Play_Other_Bgm(const std::string& bgm_name) {
  const Audio_Data* group = find_Audio_Data(audio_data_list, bgm_name);
  // A missing or empty group changes nothing: the main track keeps playing.
  if (!group || group->audio_list.empty()) return;
  const eng::AudioClipRef& clip = group->audio_list.front();
  is_play_otherbgm = true;
  // Paused and not stopped, so that Recover_Bgm can resume it. Its countdown stands still
  // meanwhile: a track left with 40 of its 90 still has 40 when the main loop counts again.
  if (eng::AudioSource* s = Bgm_Audio_source.get()) s->pause();
  if (eng::AudioSource* s = Other_Bgm_source.get()) {
    s->stop();
    s->play_one_shot(clip);
  }
  Cur_other_Bgm = clip;
  other_bgm_lenth = clip ? clip->length() : 0;
  other_cur_time = other_bgm_lenth;
}

// Ends the replacement. Clearing the flag makes update() count the main track from where it was
// left. While the main source is already playing, the call changes nothing, the flag and the other
// track included.
void Audio_2_Manager::Recover_Bgm() {
  eng::AudioSource* main = Bgm_Audio_source.get();
  if (main && main->is_playing()) return;
  is_play_otherbgm = false;
  if (main) main->resume();
  if (eng::AudioSource* s = Other_Bgm_source.get()) s->stop();
}

void Audio_2_Manager::Player_Boss_bgm() {
  // inite_Bgm does not stop the source itself, so the old track has to be stopped here.
  if (eng::AudioSource* s = Bgm_Audio_source.get()) s->stop();
  inite_Bgm(Boss_bgm);
}

void Audio_2_Manager::inite_Bgm(const eng::AudioClipRef& clip) {
  const eng::AudioClip* c = clip.get();
  // An empty clip leaves the current track and its countdown as they were.
  if (!c) return;
  Cur_Bgm = clip;
  bgm_lenth = c->length();
  cur_time = bgm_lenth;
  eng::AudioSource* s = Bgm_Audio_source.get();
  // The two managers may share one music source: from now on this track owns it.
  if (auto* other = Audio_Manager::Instance.get()) other->Release_Bgm_source(s);
  if (s) s->play_one_shot(c);
}

void Audio_2_Manager::Stop_Bgm() {
  eng::AudioSource* s = Bgm_Audio_source.get();
  if (s) s->stop();
  // Without this, update() would start Cur_Bgm again once the countdown ran out.
  cur_time = 0;
  if (auto* other = Audio_Manager::Instance.get()) other->Release_Bgm_source(s);
}

void Audio_2_Manager::Release_Bgm_source(const eng::AudioSource* source) {
  // The null check matters: two managers without a music source would otherwise compare equal, and
  // one would end the other's countdown.
  if (source && source == Bgm_Audio_source.get()) cur_time = 0;
}

void Audio_2_Manager::Pasue_Bgm() {
  // During a replacement the main source is already paused, so the pause has to reach the other
  // one.
  eng::AudioSource* s = is_play_otherbgm ? Other_Bgm_source.get() : Bgm_Audio_source.get();
  if (s) s->pause();
}

void Audio_2_Manager::UnPasue_Bgm() {
  // The same choice as in Pasue_Bgm: during a replacement the main track must stay paused until
  // Recover_Bgm.
  eng::AudioSource* s = is_play_otherbgm ? Other_Bgm_source.get() : Bgm_Audio_source.get();
  if (s) s->resume();
}

// Both setters store the volume only when a save manager exists (a fight
// started without the menu has none); the volume applies either way.
void Audio_2_Manager::Change_Bgm_volume(float value) {
  // Both music sources get the same value, so switching between the tracks keeps the chosen
  // volume.
  if (eng::AudioSource* s = Bgm_Audio_source.get()) s->set_volume(value);
  if (eng::AudioSource* s = Other_Bgm_source.get()) s->set_volume(value);
  if (ArchiveData_manager* save = ArchiveData_manager::Instance.get()) save->Set_Bgm_Volume(value);
}

void Audio_2_Manager::Change_Sxf_volume(float value) {
  if (eng::AudioSource* s = Sxf_Audio_source.get()) s->set_volume(value);
  if (eng::AudioSource* s = sigle_Audio_source.get()) s->set_volume(value);
  if (ArchiveData_manager* save = ArchiveData_manager::Instance.get()) save->Set_Sxf_Volume(value);
}

void Audio_2_Manager::Play_Random_auido(const std::string&) {}
void Audio_2_Manager::play_attack_swing_audio(int32_t) {}
void Audio_2_Manager::play_attack_audio(int32_t) {}
