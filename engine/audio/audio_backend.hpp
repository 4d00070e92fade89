#pragma once
// Where voices become sound. Audio sources keep each voice's timeline
// themselves (a voice plays for its clip's length in real, unscaled time;
// paused voices do not advance), so "is playing" reads the same whichever
// backend runs; the backend is told what happens to each voice.
#include <cstdint>
#include <string_view>

namespace eng {

class AudioClip;

struct VoiceInfo {
  uint64_t id = 0;                  // unique for the run
  const AudioClip* clip = nullptr;  // never null
  std::string_view source;          // the source's object name (for logs)
  float volume = 1;                 // the source's volume times the one-shot's scale
  bool loop = false;
  bool one_shot = false;  // started by play_one_shot rather than play
  double now = 0;         // the audio clock at this call (real seconds)
  double position = 0;    // seconds into the clip at this call
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual void play(const VoiceInfo& v) = 0;
  virtual void stop(const VoiceInfo& v) = 0;  // the game stopped it
  virtual void end(const VoiceInfo& v) = 0;   // its time ran out
  virtual void pause(const VoiceInfo& v) = 0;
  virtual void resume(const VoiceInfo& v) = 0;
  virtual void set_volume(const VoiceInfo& v) = 0;
};

}  // namespace eng
