#include "engine/audio/audio_system.hpp"

#include <algorithm>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/mixer_backend.hpp"
#include "engine/audio/null_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {
AudioSystem* g_current = nullptr;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  g_current = this;
}

AudioSystem::~AudioSystem() {
  if (g_current == this) g_current = nullptr;
  // Clips outlive no run: the next one may find other files at the same paths.
  AudioClip::clear_cache();
}

AudioSystem* AudioSystem::current() { return g_current; }

double AudioSystem::now() { return Time::realtime_d(); }

NullBackend* AudioSystem::null_backend() { return dynamic_cast<NullBackend*>(backend_.get()); }

void AudioSystem::remove_source(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::end_frame() {
  // Index loop: a backend call may not add sources, but stay safe if one does.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->end_finished_voices();
}

std::unique_ptr<AudioBackend> make_audio_backend(bool want_device) {
  if (!want_device) return std::make_unique<NullBackend>();
  std::string error;
  if (auto mixer = MixerBackend::open(&error)) return mixer;
  Log::warning("audio: no sound device (" + error + "); the game runs silent");
  return std::make_unique<NullBackend>();
}

void install_audio(World& world, bool want_device) {
  world.add_subsystem(std::make_unique<AudioSystem>(make_audio_backend(want_device)));
}

}  // namespace eng
