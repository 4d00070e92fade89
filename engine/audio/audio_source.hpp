#pragma once
// A component that plays sound. Each play is a voice; voices of one source
// overlap (play_one_shot) and share the source's volume, pause and stop.
//   play()            the assigned clip from its start (looped when `loop`),
//                     replacing this source's previous play() voice;
//   play_one_shot(c)  c once more, on top of whatever is playing;
//   stop()            ends every voice, one-shots included;
//   pause(), resume() every voice;
//   is_playing()      some voice is playing and not paused.
// A voice lasts its clip's length in real (unscaled) time: the game's time
// scale does not touch sound. Disabling or destroying the source stops it.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"

namespace eng {

class AudioBackend;
struct VoiceInfo;

class AudioSource final : public Component {
  ENG_COMPONENT(AudioSource)

 public:
  void visit_fields(FieldVisitor& v) override;
  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  void play();
  void play_one_shot(const AudioClipRef& clip, float volume_scale = 1);
  void play_one_shot(const AudioClip* clip, float volume_scale = 1);
  void stop();
  void pause();
  void resume();
  bool is_playing() const;

  float volume() const { return volume_; }
  // Clamped to 0..1; voices already playing change too.
  void set_volume(float v);
  const AudioClipRef& clip() const { return clip_; }
  void set_clip(AudioClipRef c) { clip_ = std::move(c); }
  bool loop() const { return loop_; }
  // Applies from the next play().
  void set_loop(bool on) { loop_ = on; }
  bool play_on_awake() const { return play_on_awake_; }
  int voice_count() const { return static_cast<int>(voices_.size()); }

  // Ends the voices whose time has run out; the audio system calls it every frame.
  void end_finished_voices();

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    float scale = 1;  // one-shot volume scale
    bool loop = false;
    bool one_shot = false;
    bool paused = false;
    double played = 0;  // seconds played before the last resume
    double since = 0;   // audio clock at the last start or resume
  };
  double position(const Voice& v, double now) const;
  bool finished(const Voice& v, double now) const;
  VoiceInfo info(const Voice& v, double now) const;
  void start_voice(std::shared_ptr<const AudioClip> clip, float scale, bool loop, bool one_shot);

  AudioClipRef clip_;  // what play() plays
  float volume_ = 1;
  bool loop_ = false;           // play() repeats the clip until stopped
  bool play_on_awake_ = false;  // play() whenever the source becomes enabled
  std::vector<Voice> voices_;   // in start order
  bool registered_ = false;     // the audio system sweeps it every frame
};

}  // namespace eng
