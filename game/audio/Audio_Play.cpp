/*
 * Turns a group name into one clip and hands it to Audio_2_Manager. The Play_ methods that take a
 * name look it up in audio_list through pick; the _CD ones first ask cooldown_passed, then call
 * the plain ones. Groups kept in a file are there only once awake has run, so until then their
 * names find nothing and stay silent.
 */
#include "game/audio/Audio_Play.hpp"

#include "engine/core/random.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_2_Manager.hpp"

ENG_REGISTER_COMPONENT(Audio_Play);
ENG_METHOD(Audio_Play, Play_sigle_audio);
ENG_METHOD(Audio_Play, Play_Ranom_audio);
ENG_METHOD(Audio_Play, Play_sigle_audio_CD);
ENG_METHOD(Audio_Play, Play_Ranom_audio_CD);
ENG_METHOD(Audio_Play, Play_Bgm_audio);

namespace {

void play(const eng::AudioClipRef& clip) {
  if (Audio_2_Manager* m = Audio_2_Manager::Instance.get()) m->Play_audio_clip(clip.get());
}

// The first clip, or one drawn uniformly; null for a missing or empty group.
const eng::AudioClipRef* pick(const std::vector<Audio_Data>& list, const std::string& name,
                              bool random) {
  const Audio_Data* group = find_Audio_Data(list, name);
  // The empty test covers both branches below: front() on an empty vector is undefined, and a draw
  // would have no valid index.
  if (!group || group->audio_list.empty()) return nullptr;
  if (!random) return &group->audio_list.front();
  int i = eng::Random::cosmetic().range(0, static_cast<int>(group->audio_list.size()));
  return &group->audio_list[static_cast<size_t>(i)];
}

}  // namespace

void Audio_Play::visit_fields(eng::FieldVisitor& v) {
  v.field("audio_list", audio_list);
  v.field("last_play_time", last_play_time);
  v.field("audio_cd", audio_cd);
  v.field("groups", groups);
  v.field("groups_key", groups_key);
}

void Audio_Play::awake() {
  if (!audio_list.empty() || groups.empty() || groups_key.empty()) return;
  // A missing entry gives an empty list and no cooldown, so audio_cd then keeps its own value.
  Audio_Groups g = load_Audio_Groups(groups, "Audio_Play/" + groups_key);
  audio_list = std::move(g.list);
  if (g.has_cd) audio_cd = g.audio_cd;
}

bool Audio_Play::cooldown_passed() {
  float now = eng::Time::time();
  // With audio_cd 2 and a last play at 10, a call at 12 is refused and one at 12.1 passes.
  if (now <= last_play_time + audio_cd) return false;
  last_play_time = now;  // spent even when the name turns out missing
  return true;
}

void Audio_Play::Play_sigle_audio(const std::string& audio_name) {
  if (const eng::AudioClipRef* c = pick(audio_list, audio_name, false)) play(*c);
}

void Audio_Play::Play_Ranom_audio(const std::string& audio_name) {
  if (const eng::AudioClipRef* c = pick(audio_list, audio_name, true)) play(*c);
}

void Audio_Play::Play_sigle_audio_CD(const std::string& audio_name) {
  if (!cooldown_passed()) return;
  Play_sigle_audio(audio_name);
}

void Audio_Play::Play_Ranom_audio_CD(const std::string& audio_name) {
  if (!cooldown_passed()) return;
  Play_Ranom_audio(audio_name);
}

void Audio_Play::Play_Bgm_audio() {}
