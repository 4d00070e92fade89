#pragma once
// The second sound manager: a main music track and an "other" track that
// replaces it for a while, the boss music, the music pause of the panels and
// the one-shot output of every character's sound player.
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "game/audio/Audio_records.hpp"
#include "game/core/SigleManger.hpp"

class Audio_2_Manager : public SigleManger_Mono<Audio_2_Manager> {
  ENG_COMPONENT(Audio_2_Manager)
 public:
  eng::Ref<eng::AudioSource> Sxf_Audio_source;    // effects (the characters' sounds)
  eng::Ref<eng::AudioSource> sigle_Audio_source;  // second effects source: only its volume is set
  eng::Ref<eng::AudioSource> Bgm_Audio_source;    // main music
  eng::Ref<eng::AudioSource> Other_Bgm_source;    // the track that replaces it
  std::vector<Audio_Data> audio_data_list;        // other tracks and single sounds by name
  std::string groups;                             // groups file filling an empty audio_data_list
  std::vector<Attack_audio_data> attack_auido;    // kept for the editor; nothing plays it
  eng::AudioClipRef normale_bgm;
  eng::AudioClipRef Boss_bgm;
  eng::AudioClipRef Cur_Bgm;        // main track being looped
  eng::AudioClipRef Cur_other_Bgm;  // other track being looped
  float bgm_lenth = 0;
  float other_bgm_lenth = 0;
  float cur_time = 0;             // time left before the main track restarts
  float other_cur_time = 0;       // time left before the other track restarts
  bool is_play_otherbgm = false;  // the other track replaces the main one

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  void Play_audio_clip(const eng::AudioClip* clip);
  void Play_sigle_audio(const std::string& audio_name);
  void Play_Other_Bgm(const std::string& bgm_name);
  void Recover_Bgm();
  void Player_Boss_bgm();
  void inite_Bgm(const eng::AudioClipRef& clip);
  void Pasue_Bgm();
  void UnPasue_Bgm();
  // Silences the main music (the boss-room cutscene): the source stops and
  // neither manager's loop restarts a track on it.
  void Stop_Bgm();
  // The counterpart of Audio_Manager::Release_Bgm_source.
  void Release_Bgm_source(const eng::AudioSource* source);
  void Change_Bgm_volume(float value);
  void Change_Sxf_volume(float value);
  void Play_Random_auido(const std::string& audio_name);
  void play_attack_swing_audio(int32_t type);  // an attck_type value
  void play_attack_audio(int32_t type);
};
