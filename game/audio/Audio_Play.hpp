#pragma once
// A character's own sounds: named groups of variants and one cooldown shared
// by all its names, played through Audio_2_Manager.
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "game/audio/Audio_records.hpp"

class Audio_Play : public eng::Behaviour {
  ENG_COMPONENT(Audio_Play)
 public:
  std::vector<Audio_Data> audio_list;  // this character's groups
  float last_play_time = 0;            // game time of the last accepted cooldown-gated play
  float audio_cd = 0;                  // seconds between two cooldown-gated plays
  // Optional: a groups file and the entry in it ("Man_Control") that fill an
  // empty audio_list, and audio_cd with it.
  std::string groups;
  std::string groups_key;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void Play_sigle_audio(const std::string& audio_name);
  void Play_Ranom_audio(const std::string& audio_name);
  void Play_sigle_audio_CD(const std::string& audio_name);
  void Play_Ranom_audio_CD(const std::string& audio_name);
  void Play_Bgm_audio();

 private:
  bool cooldown_passed();
};
