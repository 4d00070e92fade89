#pragma once
// The scene's main sound manager: its music track looped by a countdown of
// the clip length, a replacement track by name, every named effect of the
// audio table, random picks from named groups, a cooldown per voice line and
// the stored volumes.
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "game/audio/Audio_records.hpp"
#include "game/core/SigleManger.hpp"

namespace eng {
class Slider;
}

class Audio_Manager : public SigleManger_Mono<Audio_Manager> {
  ENG_COMPONENT(Audio_Manager)
 public:
  eng::Ref<eng::AudioSource> Sxf_Audio_source;    // effects
  eng::Ref<eng::AudioSource> sigle_Audio_source;  // second effects source: only its volume is set
  eng::Ref<eng::AudioSource> Bgm_Audio_source;    // music
  std::vector<Audio_Data> audio_data_list;        // random groups ("落地", "打击", "空挥")
  eng::AudioClipRef normale_bgm;                  // the scene's music, started at creation
  eng::AudioClipRef Boss_bgm;
  eng::AudioClipRef Cur_Bgm;         // the track being looped
  Audio_Data_Table_Ref Audio_Table;  // the table file, e.g. "audio/Audio_Data_Table.json"
  std::string groups;                // groups file filling an empty audio_data_list
  eng::Ref<eng::Slider> sxf_slider;  // the scene's volume sliders, set at creation
  eng::Ref<eng::Slider> bgm_slider;
  float bgm_lenth = 0;                       // length of Cur_Bgm
  float cur_time = 0;                        // time left before Cur_Bgm restarts
  std::vector<Audio_colock> auido_clock_cd;  // per-name cooldowns, empty per scene
  bool On_pouse = false;                     // music paused: its countdown stands still
  bool stop_bgm = false;                     // without a save manager, start with the music silent

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  void Play_vxf_audio(Audio_Type type, const std::string& audio_name);
  bool Play_CD_audio(Audio_Type type, const std::string& audio_name);
  bool Play_single_audio(Audio_Type type, const std::string& audio_name);
  // The category comes from the name's prefix ("UI_暂停按钮" → UI).
  void Play_single_audio(const std::string& audio_name);
  const eng::AudioClip* Get_Clip(Audio_Type type, const std::string& audio_name);
  void Play_Random_auido(const std::string& audio_name);
  void Player_Random_Cat(int random_value);
  void Play_audio_clip(const eng::AudioClip* clip);
  void Play_Other_bgm(const std::string& bgm_name);
  void Player_Boss_bgm();
  void inite_Bgm(const eng::AudioClipRef& clip);
  void Pasue_Bgm();
  void UnPasue_Bgm();
  void Change_Bgm_volume(float value);
  void Change_Sxf_volume(float value);
  // The other manager has started its own track on `source`: when that is
  // this manager's music source too, its loop stops counting, so it can
  // never cut the newer track with a restart of its own.
  void Release_Bgm_source(const eng::AudioSource* source);

 private:
  void start_track(const eng::AudioClipRef& clip, bool replace);
};
