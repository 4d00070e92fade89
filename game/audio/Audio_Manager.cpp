/*
 * Finds clips by name, in the audio table or in the random groups, and plays them on the effects
 * source, while one music track loops on its own source. Effects end in Play_audio_clip, which
 * ignores a null clip, so lookups can fail quietly. Every new track goes through start_track,
 * which records the clip, resets the countdown that update() runs and makes Audio_2_Manager let go
 * of a shared source. awake() applies the volumes before it starts the first track.
 */
#include "game/audio/Audio_Manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/slider.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/core/ArchiveData_manager.hpp"

ENG_REGISTER_COMPONENT(Audio_Manager);
ENG_METHOD(Audio_Manager, Play_Random_auido);
ENG_METHOD(Audio_Manager, Player_Random_Cat);
ENG_METHOD(Audio_Manager, Play_Other_bgm);
ENG_METHOD(Audio_Manager, Player_Boss_bgm);
ENG_METHOD(Audio_Manager, Pasue_Bgm);
ENG_METHOD(Audio_Manager, UnPasue_Bgm);
ENG_METHOD(Audio_Manager, Change_Bgm_volume);
ENG_METHOD(Audio_Manager, Change_Sxf_volume);
// Play_single_audio has two overloads, so the cast is needed to pick the one that takes only a
// name. The variable exists to run the registration during static initialization.
static const bool audio_manager_single_by_name = [] {
  eng::register_method<Audio_Manager>(
      "Audio_Manager", "Play_single_audio",
      static_cast<void (Audio_Manager::*)(const std::string&)>(&Audio_Manager::Play_single_audio));
  return true;
}();

void Audio_Manager::visit_fields(eng::FieldVisitor& v) {
  v.field("Sxf_Audio_source", Sxf_Audio_source);
  v.field("sigle_Audio_source", sigle_Audio_source);
  v.field("Bgm_Audio_source", Bgm_Audio_source);
  v.field("audio_data_list", audio_data_list);
  v.field("normale_bgm", normale_bgm);
  v.field("Boss_bgm", Boss_bgm);
  v.field("Cur_Bgm", Cur_Bgm);
  v.field("Audio_Table", Audio_Table);
  v.field("groups", groups);
  v.field("sxf_slider", sxf_slider);
  v.field("bgm_slider", bgm_slider);
  v.field("bgm_lenth", bgm_lenth);
  v.field("cur_time", cur_time);
  v.field("auido_clock_cd", auido_clock_cd);
  v.field("On_pouse", On_pouse);
  v.field("stop_bgm", stop_bgm);
}

void Audio_Manager::awake() {
  SigleManger_Mono::awake();
  // A duplicate must not go on: it would set the sliders and start the music a second time.
  if (is_duplicate()) return;
  if (audio_data_list.empty() && !groups.empty())
    audio_data_list = load_Audio_Groups(groups, "Audio_Manager").list;

  // The saved volumes, or the defaults of a scene started without the menu.
  float sxf = 1;
  // stop_bgm counts only without a save manager; otherwise the stored volume replaces this value,
  // even when the flag is set.
  float bgm = stop_bgm ? 0.0f : 1.0f;
  if (ArchiveData_manager* save = ArchiveData_manager::Instance.get()) {
    sxf = save->Get_Sxf_Volume();
    bgm = save->Get_Bgm_Volume();
  }
  // Setting the sliders runs the handlers bound to them (the panels' icons,
  // the second manager's volumes).
  if (eng::Slider* s = sxf_slider.get()) s->set_value(sxf);
  if (eng::Slider* s = bgm_slider.get()) s->set_value(bgm);
  // Set directly as well, because a scene may have no sliders to pass the values on.
  if (eng::AudioSource* s = Bgm_Audio_source.get()) s->set_volume(bgm);
  if (eng::AudioSource* s = Sxf_Audio_source.get()) s->set_volume(sxf);
  if (eng::AudioSource* s = sigle_Audio_source.get()) s->set_volume(sxf);
  // Comes last, so the first track starts at the right volume.
  inite_Bgm(normale_bgm);
}

void Audio_Manager::update() {
  float dt = eng::Time::delta_time();
  // Runs before the pause check, so voice cooldowns go on while the music is paused. They may fall
  // below zero, as Play_CD_audio only tests for values above it.
  for (Audio_colock& c : auido_clock_cd) c.Cur_cd -= dt;
  // A countdown of zero or less means no loop: no track was started, or Release_Bgm_source ended
  // it.
  if (On_pouse || cur_time <= 0) return;
  cur_time -= dt;
  if (cur_time <= 0) {
    if (eng::AudioSource* s = Bgm_Audio_source.get()) {
      s->stop();
      s->play_one_shot(Cur_Bgm);
    }
    // Counts from the full length again, dropping the overshoot. This happens without a music
    // source too, so the loop keeps its rhythm.
    cur_time = bgm_lenth;
  }
}

void Audio_Manager::Play_vxf_audio(Audio_Type type, const std::string& audio_name) {
  Play_audio_clip(Get_Clip(type, audio_name));
}

// Returns false only while the name is cooling down. The cooldown is kept by name alone, so the
// same name under two types shares one.
bool Audio_Manager::Play_CD_audio(Audio_Type type, const std::string& audio_name) {
  Audio_colock* clock = nullptr;
  for (Audio_colock& c : auido_clock_cd)
    if (c.audio_name == audio_name) {
      clock = &c;
      break;
    }
  if (!clock) {
    // A new entry starts at 0, so the first request passes. The pointer is taken after push_back,
    // which may move the elements.
    auido_clock_cd.push_back({audio_name, 0});
    clock = &auido_clock_cd.back();
  } else if (clock->Cur_cd > 0) {
    return false;
  }
  if (const eng::AudioClip* clip = Get_Clip(type, audio_name)) {
    Play_audio_clip(clip);
    // Set only when a clip was found, so a name without one is looked up again next time. If 7 is
    // drawn, calls return false until update() has taken 7 off.
    clock->Cur_cd = eng::Random::cosmetic().range(5.0f, 10.0f);
  }
  return true;  // also when the line has no clip
}

bool Audio_Manager::Play_single_audio(Audio_Type type, const std::string& audio_name) {
  // Cuts off what the effects source is playing, which Play_vxf_audio does not do. The stop
  // happens even when no clip is found.
  if (eng::AudioSource* s = Sxf_Audio_source.get()) s->stop();
  Play_audio_clip(Get_Clip(type, audio_name));
  return true;
}

void Audio_Manager::Play_single_audio(const std::string& audio_name) {
  // Without an underscore, find gives npos and the whole name is taken as the prefix. The lookup
  // below still uses the full name, prefix included. This overload does not stop the effects
  // source.
  std::optional<Audio_Type> type = parse_Audio_Type(audio_name.substr(0, audio_name.find('_')));
  if (!type) return;  // an unknown prefix names no list
  Play_vxf_audio(*type, audio_name);
}

// Returns null when the table, the item or its clip is absent. The pointer is borrowed from the
// table's item, so callers must not delete it.
const eng::AudioClip* Audio_Manager::Get_Clip(Audio_Type type, const std::string& audio_name) {
  const Audio_Data_Table* table = Audio_Table.get();
  if (!table) return nullptr;
  const Audio_Item* item = table->find(type, audio_name);
  return item ? item->Auido_clip.get() : nullptr;
}

void Audio_Manager::Play_Random_auido(const std::string& audio_name) {
  const Audio_Data* group = find_Audio_Data(audio_data_list, audio_name);
  if (!group || group->audio_list.empty()) return;  // an empty group is a missing one
  // The index is not checked, so this relies on the integer range leaving out its upper bound:
  // three clips need 0 to 2.
  int i = eng::Random::cosmetic().range(0, static_cast<int>(group->audio_list.size()));
  Play_audio_clip(group->audio_list[static_cast<size_t>(i)].get());
}

void Audio_Manager::Player_Random_Cat(int random_value) {
  int n = eng::Random::cosmetic().range(0, 100);
  // random_value is the chance of silence in percent: with 30, draws 0 to 29 return and 30 to 99
  // play a clip. At 0 the draw never stops the call, at 100 it always does.
  if (n < random_value) return;
  const Audio_Data_Table* table = Audio_Table.get();
  if (!table || table->Cat_list.empty()) return;
  int i = eng::Random::cosmetic().range(0, static_cast<int>(table->Cat_list.size()));
  Play_audio_clip(table->Cat_list[static_cast<size_t>(i)].Auido_clip.get());
}

void Audio_Manager::Play_audio_clip(const eng::AudioClip* clip) {
  if (!clip) return;
  if (eng::AudioSource* s = Sxf_Audio_source.get()) s->play_one_shot(clip);
}

void Audio_Manager::Play_Other_bgm(const std::string& bgm_name) {
  const Audio_Data_Table* table = Audio_Table.get();
  const Audio_Item* item = table ? table->find(Audio_Type::BGM, bgm_name) : nullptr;
  // An unknown name or an item without a clip leaves the current track looping.
  if (!item || !item->Auido_clip) return;
  start_track(item->Auido_clip, true);
}

void Audio_Manager::Player_Boss_bgm() { start_track(Boss_bgm, true); }

void Audio_Manager::inite_Bgm(const eng::AudioClipRef& clip) { start_track(clip, false); }

// Starts clip as the looping track; an empty clip changes nothing, since the check comes before
// the stop. With replace, what the source is playing is stopped first; inite_Bgm passes false and
// leaves the source running.
void Audio_Manager::start_track(const eng::AudioClipRef& clip, bool replace) {
  const eng::AudioClip* c = clip.get();
  if (!c) return;
  eng::AudioSource* s = Bgm_Audio_source.get();
  if (s && replace) s->stop();
  Cur_Bgm = clip;
  bgm_lenth = c->length();
  cur_time = bgm_lenth;
  // The two managers may share one music source: from now on this track owns it.
  if (auto* other = Audio_2_Manager::Instance.get()) other->Release_Bgm_source(s);
  if (s) s->play_one_shot(c);
}

void Audio_Manager::Release_Bgm_source(const eng::AudioSource* source) {
  // Null never matches, so two managers that both lack a music source do not end each other's
  // loop.
  if (source && source == Bgm_Audio_source.get()) cur_time = 0;
}

void Audio_Manager::Pasue_Bgm() {
  // The flag freezes the countdown along with the source. If it ran on, update() would restart the
  // track before its end, by as much time as the pause lasted.
  On_pouse = true;
  if (eng::AudioSource* s = Bgm_Audio_source.get()) s->pause();
}

void Audio_Manager::UnPasue_Bgm() {
  On_pouse = false;
  if (eng::AudioSource* s = Bgm_Audio_source.get()) s->resume();
}

void Audio_Manager::Change_Bgm_volume(float value) {
  // The slider is left alone here, so a handler bound to it can call this without setting it off
  // again.
  if (eng::AudioSource* s = Bgm_Audio_source.get()) s->set_volume(value);
  if (ArchiveData_manager* save = ArchiveData_manager::Instance.get()) save->Set_Bgm_Volume(value);
}

void Audio_Manager::Change_Sxf_volume(float value) {
  if (eng::AudioSource* s = Sxf_Audio_source.get()) s->set_volume(value);
  if (eng::AudioSource* s = sigle_Audio_source.get()) s->set_volume(value);
  // The value is stored only when a save manager exists; the sources change either way.
  if (ArchiveData_manager* save = ArchiveData_manager::Instance.get()) save->Set_Sxf_Volume(value);
}
