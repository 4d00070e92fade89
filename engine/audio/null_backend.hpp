#pragma once
// The backend of headless and muted runs: no device, no thread, nothing
// heard. It records every voice event with the audio clock's time, so tests
// can check what was played, when, and how loud.
#include <cstddef>
#include <deque>
#include <string>

#include "engine/audio/audio_backend.hpp"

namespace eng {

enum class AudioOp : uint8_t { Play, Stop, End, Pause, Resume, Volume };
const char* to_string(AudioOp op);

struct AudioRecord {
  AudioOp op = AudioOp::Play;
  uint64_t voice = 0;
  std::string source;  // object name of the source
  std::string clip;    // clip name
  double time = 0;     // audio clock (real seconds)
  float volume = 1;
  bool one_shot = false;
};

class NullBackend final : public AudioBackend {
 public:
  // Long headless runs keep only the newest records, so memory stays flat.
  static constexpr size_t kMaxRecords = 1 << 16;

  const char* name() const override { return "null"; }
  void play(const VoiceInfo& v) override { record(AudioOp::Play, v); }
  void stop(const VoiceInfo& v) override { record(AudioOp::Stop, v); }
  void end(const VoiceInfo& v) override { record(AudioOp::End, v); }
  void pause(const VoiceInfo& v) override { record(AudioOp::Pause, v); }
  void resume(const VoiceInfo& v) override { record(AudioOp::Resume, v); }
  void set_volume(const VoiceInfo& v) override { record(AudioOp::Volume, v); }

  const std::deque<AudioRecord>& records() const { return records_; }
  // How many records of this kind, optionally for one clip name only.
  size_t count(AudioOp op, std::string_view clip = {}) const;
  void clear() { records_.clear(); }
  size_t dropped() const { return dropped_; }

 private:
  void record(AudioOp op, const VoiceInfo& v);
  std::deque<AudioRecord> records_;
  size_t dropped_ = 0;
};

}  // namespace eng
