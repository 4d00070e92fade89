#pragma once
// The audio subsystem ("Audio"): owns the backend (the SDL_mixer device, or
// the recording null backend for headless and muted runs, and as the
// fallback when no device opens) and ends finished voices once a frame.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/scene/world.hpp"

namespace eng {

class AudioSource;
class NullBackend;

class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  const char* name() const override { return "Audio"; }

  // The one in use (the last made), or null.
  static AudioSystem* current();
  // The clock voices run on: real time, unscaled (virtual in headless runs).
  static double now();

  AudioBackend& backend() { return *backend_; }
  // The recording backend, or null when a device plays the sound.
  NullBackend* null_backend();
  uint64_t next_voice_id() { return ++voice_ids_; }

  void end_frame() override;

  void add_source(AudioSource* s) { sources_.push_back(s); }
  void remove_source(AudioSource* s);

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;  // in the order they woke
  uint64_t voice_ids_ = 0;
};

// The backend a run asks for: null when it wants no device (headless or
// muted), else the mixer, falling back to null with one warning when no
// device opens.
std::unique_ptr<AudioBackend> make_audio_backend(bool want_device);
void install_audio(World& world, bool want_device);

}  // namespace eng
