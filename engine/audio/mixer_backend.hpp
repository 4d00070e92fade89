#pragma once
// The SDL_mixer backend. Short clips are decoded once into chunks and play
// on mixer channels, one channel per voice, so one-shots overlap freely.
// Long clips (AudioClip::streamed) play through SDL_mixer's single music
// stream: the voice that started or resumed last holds it, and the others
// keep their timelines silently; when the holder pauses, stops or ends, the
// most recent other voice still playing takes the stream back at its own
// position.
//
// Voices end by their timeline (AudioSource), not by the mixer's
// channel-finished callback, so nothing runs on the audio thread. A channel
// whose voice has ended is handed out again only once the mixer is done
// with it, so a sound's tail is never cut.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

class MixerBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 64;      // enough for a crowded fight's one-shots
  static constexpr int kMaxChannels = 256;  // growth stops here; further voices are silent

  // Opens the default sound device; null with *error set when it cannot.
  static std::unique_ptr<MixerBackend> open(std::string* error);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  const char* name() const override { return "mixer"; }
  void play(const VoiceInfo& v) override;
  void stop(const VoiceInfo& v) override;
  void end(const VoiceInfo& v) override;
  void pause(const VoiceInfo& v) override;
  void resume(const VoiceInfo& v) override;
  void set_volume(const VoiceInfo& v) override;

  // What is where, for diagnostics and tests.
  int channel_of(uint64_t voice) const;  // -1 when the voice has no channel
  int channels_in_use() const;
  uint64_t stream_holder() const { return holder_; }  // 0 when nobody holds it

 private:
  struct Music {
    uint64_t id = 0;
    std::string path;
    double length = 0;
    bool loop = false;
    float volume = 1;
    bool paused = false;
    double pos_at = 0;   // clip position at time_at
    double time_at = 0;  // audio clock of the last change
    uint64_t seq = 0;    // when it last started or resumed: the latest claims the stream
  };

  MixerBackend() = default;
  Mix_Chunk* chunk(const std::string& path);
  int free_channel();
  Music* music(uint64_t id);
  double position(const Music& m, double now) const;
  void take_stream(Music& m, double now);
  void drop_music(uint64_t id, double now, bool halt);
  void reclaim_stream(double now);
  void warn_once(const std::string& key, const std::string& message);

  std::map<std::string, Mix_Chunk*> chunks_;  // decoded clips by path; null = cannot decode
  std::vector<uint64_t> channel_voice_;       // the voice on each channel, 0 = none
  std::vector<Music> music_;                  // voices of streamed clips, in start order
  uint64_t holder_ = 0;                       // the voice the stream plays
  _Mix_Music* stream_ = nullptr;
  uint64_t seq_ = 0;
  std::set<std::string> warned_;
};

}  // namespace eng
