/*
 * Keeps a list of voices per source and works out from the audio clock alone how far each has got
 * and when it is over, telling the backend, if there is one, about each change. Starting, pausing,
 * stopping and the per-frame sweep all edit that list, and info() turns a voice into the snapshot
 * the backend receives. The backend's own state is not read back, so timing is the same with no
 * audio system at all.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(AudioSource);

namespace {

AudioBackend* backend() {
  AudioSystem* s = AudioSystem::current();
  return s ? &s->backend() : nullptr;
}

uint64_t new_voice_id() {
  // Both counters are incremented before use, so ids start at 1 and 0 stays free to mean "no
  // voice".
  static uint64_t loose = 0;  // sources working with no audio system (bare tests)
  AudioSystem* s = AudioSystem::current();
  return s ? s->next_voice_id() : ++loose;
}

}  // namespace

void AudioSource::visit_fields(FieldVisitor& v) {
  v.field("clip", clip_);
  v.field("volume", volume_);
  v.field("loop", loop_);
  v.field("play_on_awake", play_on_awake_);
}

void AudioSource::awake() {
  volume_ = std::clamp(volume_, 0.0f, 1.0f);
  if (AudioSystem* s = AudioSystem::current()) {
    s->add_source(this);
    registered_ = true;
  }
}

void AudioSource::on_enable() {
  if (play_on_awake_) play();
}

void AudioSource::on_disable() { stop(); }

void AudioSource::on_destroy() {
  stop();
  if (registered_)
    if (AudioSystem* s = AudioSystem::current()) s->remove_source(this);
  registered_ = false;
}

// Clip seconds played, not wrapped for loops: played 2.0, since 10.0 and now 11.5 give 3.5, while
// a paused voice stays at 2.0.
double AudioSource::position(const Voice& v, double now) const {
  return v.played + (v.paused ? 0.0 : now - v.since);
}

bool AudioSource::finished(const Voice& v, double now) const {
  return !v.loop && position(v, now) >= v.clip->length_d();
}

VoiceInfo AudioSource::info(const Voice& v, double now) const {
  VoiceInfo i;
  i.id = v.id;
  i.clip = v.clip.get();
  i.source = game_object().name();
  i.volume = volume_ * v.scale;
  i.loop = v.loop;
  i.one_shot = v.one_shot;
  i.now = now;
  double p = position(v, now);
  double len = v.clip->length_d();
  // Seven seconds into a three-second loop reports 1. The length check keeps fmod from dividing by
  // zero.
  i.position = v.loop && len > 0 ? std::fmod(p, len) : std::min(p, len);
  return i;
}

void AudioSource::end_finished_voices() {
  double now = AudioSystem::now();
  AudioBackend* b = backend();
  std::erase_if(voices_, [&](const Voice& v) {
    // The backend is told before the voice is erased, because the snapshot's clip pointer is
    // borrowed from it.
    if (!finished(v, now)) return false;
    if (b) b->end(info(v, now));
    return true;
  });
}

void AudioSource::start_voice(std::shared_ptr<const AudioClip> clip, float scale, bool loop,
                              bool one_shot) {
  end_finished_voices();
  Voice v;
  v.id = new_voice_id();
  v.clip = std::move(clip);
  // There is no upper limit here, so volume times scale can exceed 1 and the backend has to clamp
  // it.
  v.scale = std::max(0.0f, scale);
  v.loop = loop;
  v.one_shot = one_shot;
  v.since = AudioSystem::now();
  voices_.push_back(std::move(v));
  if (AudioBackend* b = backend()) b->play(info(voices_.back(), voices_.back().since));
}

void AudioSource::play() {
  auto clip = clip_.shared();
  // Without a usable clip nothing changes: the previous play() voice carries on.
  if (!clip) return;
  end_finished_voices();
  // Only the previous play() voice gives way; one-shots keep sounding.
  double now = AudioSystem::now();
  AudioBackend* b = backend();
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.one_shot) return false;
    if (b) b->stop(info(v, now));
    return true;
  });
  start_voice(std::move(clip), 1, loop_, false);
}

void AudioSource::play_one_shot(const AudioClipRef& clip, float volume_scale) {
  if (auto c = clip.shared()) start_voice(std::move(c), volume_scale, false, true);
}

void AudioSource::play_one_shot(const AudioClip* clip, float volume_scale) {
  if (clip) start_voice(clip->shared_from_this(), volume_scale, false, true);
}

void AudioSource::stop() {
  double now = AudioSystem::now();
  AudioBackend* b = backend();
  // Voices already out of time are reported as ended, leaving just the cut-off ones to be reported
  // as stopped.
  end_finished_voices();
  for (const auto& v : voices_)
    if (b) b->stop(info(v, now));
  voices_.clear();
}

void AudioSource::pause() {
  end_finished_voices();
  double now = AudioSystem::now();
  AudioBackend* b = backend();
  for (auto& v : voices_) {
    if (v.paused) continue;
    // The running stretch is added before paused is set, since position() then reads played alone.
    v.played += now - v.since;
    v.paused = true;
    if (b) b->pause(info(v, now));
  }
}

void AudioSource::resume() {
  double now = AudioSystem::now();
  AudioBackend* b = backend();
  for (auto& v : voices_) {
    if (!v.paused) continue;
    v.paused = false;
    // Restarting the stretch leaves the pause out: paused at 2 s and resumed a minute later, the
    // voice goes on from 2 s.
    v.since = now;
    if (b) b->resume(info(v, now));
  }
}

// Judged by the clock, so a voice that has run out but is not yet swept already counts as silent.
bool AudioSource::is_playing() const {
  double now = AudioSystem::now();
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return !v.paused && !finished(v, now); });
}

void AudioSource::set_volume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  end_finished_voices();
  double now = AudioSystem::now();
  if (AudioBackend* b = backend())
    for (const auto& voice : voices_) b->set_volume(info(voice, now));
}

}  // namespace eng
