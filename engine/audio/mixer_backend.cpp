/*
 * Plays voices through SDL_mixer by two routes. Short clips are decoded into cached chunks and
 * played on channels, with channel_voice_ holding the voice id per channel, or 0 for none. Long
 * clips compete for the single music stream: their voices keep a timeline in music_, and holder_
 * names the one that has the stream, so the others advance unheard and can join later at the right
 * place. The library's functions are reached through mix, which open() must set before a backend
 * is made.
 */
#include "engine/audio/mixer_backend.hpp"
#include "engine/io/content_stream.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer_library.hpp"
#include "engine/core/log.hpp"

namespace eng {
namespace {

// Set by the first open(); a backend exists only once it is.
const MixerLibrary* mix = nullptr;

// MIX_MAX_VOLUME is 128, so 0.5 gives 64. The clamp also catches one-shot scales that push the
// volume above 1.
int mix_volume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::open(std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  std::string why;
  if (!mix && !(mix = mixer_library(&why))) {
    if (error) *error = why;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start SDL audio");
  mix->Mix_Init(MIX_INIT_OGG);
  if (mix->Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // The error text is taken before the shutdown calls, which could replace it.
    auto r = fail("cannot open the device");
    mix->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return r;
  }
  std::unique_ptr<MixerBackend> b(new MixerBackend());
  // Sized by what the mixer actually granted, since the index in this table is the channel number.
  b->channel_voice_.assign(static_cast<size_t>(mix->Mix_AllocateChannels(kChannels)), 0);
  return b;
}

MixerBackend::~MixerBackend() {
  // Playback stops before the sound data it reads is freed, and the data goes before the device
  // and library close.
  mix->Mix_HaltChannel(-1);
  mix->Mix_HaltMusic();
  if (stream_) mix->Mix_FreeMusic(stream_);
  for (auto& [path, c] : chunks_)
    if (c) mix->Mix_FreeChunk(c);
  mix->Mix_CloseAudio();
  mix->Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::warn_once(const std::string& key, const std::string& message) {
  if (warned_.insert(key).second) Log::warning(message);
}

Mix_Chunk* MixerBackend::chunk(const std::string& path) {
  if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
  Mix_Chunk* c = nullptr;
  try {
    // release() hands the source over, and the 1 tells the mixer to close it.
    c = mix->Mix_LoadWAV_RW(files::open_content(path).release(), 1);
  } catch (const std::exception& e) {
    // Puts the exception's text where the warning below looks for it, so both kinds of failure
    // share one message.
    SDL_SetError("%s", e.what());
  }
  if (!c) warn_once(path, "audio: cannot decode " + path + ": " + SDL_GetError());
  // A null result is kept as well, so a broken file is not decoded again at the next play.
  chunks_.emplace(path, c);
  return c;
}

int MixerBackend::free_channel() {
  // A channel is free with no voice id and nothing sounding. One whose sound finished slightly
  // early stays taken until the voice's end() clears the id.
  for (size_t i = 0; i < channel_voice_.size(); ++i)
    if (channel_voice_[i] == 0 && !mix->Mix_Playing(static_cast<int>(i))) return static_cast<int>(i);
  if (channel_voice_.size() >= static_cast<size_t>(kMaxChannels)) return -1;
  size_t first_new = channel_voice_.size();
  // Doubles the channels up to the limit: from 16 it asks for 32 and returns 16, the first new
  // one. If the mixer grants no more, the caller gets -1.
  int n = mix->Mix_AllocateChannels(static_cast<int>(std::min<size_t>(first_new * 2, kMaxChannels)));
  channel_voice_.resize(static_cast<size_t>(n), 0);
  return static_cast<size_t>(n) > first_new ? static_cast<int>(first_new) : -1;
}

// Must not be asked for id 0, which would match an unassigned channel.
int MixerBackend::channel_of(uint64_t voice) const {
  for (size_t i = 0; i < channel_voice_.size(); ++i)
    if (channel_voice_[i] == voice) return static_cast<int>(i);
  return -1;
}

int MixerBackend::channels_in_use() const {
  return static_cast<int>(std::count_if(channel_voice_.begin(), channel_voice_.end(),
                                        [](uint64_t v) { return v != 0; }));
}

MixerBackend::Music* MixerBackend::music(uint64_t id) {
  for (auto& m : music_)
    if (m.id == id) return &m;
  return nullptr;
}

// Repeats the source's arithmetic because reclaim_stream() may start a voice for which no
// VoiceInfo is at hand.
double MixerBackend::position(const Music& m, double now) const {
  double p = m.pos_at + (m.paused ? 0.0 : now - m.time_at);
  return m.loop && m.length > 0 ? std::fmod(p, m.length) : p;
}

// Cuts off the present holder, whose entry stays in music_. If the file cannot be opened or
// decoded, holder_ remains 0 and the voice runs on unheard.
void MixerBackend::take_stream(Music& m, double now) {
  if (holder_ == m.id) return;
  if (stream_) {
    mix->Mix_HaltMusic();
    mix->Mix_FreeMusic(stream_);
    stream_ = nullptr;
  }
  holder_ = 0;
  // The stream reads from its source for as long as it plays; it closes it.
  Mix_Music* s = nullptr;
  try {
    s = mix->Mix_LoadMUS_RW(files::open_content(m.path).release(), 1);
  } catch (const std::exception& e) {
    SDL_SetError("%s", e.what());
  }
  if (!s) {
    warn_once(m.path, "audio: cannot stream " + m.path + ": " + SDL_GetError());
    return;
  }
  stream_ = s;
  holder_ = m.id;
  mix->Mix_VolumeMusic(mix_volume(m.volume));
  mix->Mix_PlayMusic(s, m.loop ? -1 : 0);
  // A voice that has run unheard for 30 s enters at 30 s; within the first hundredth of a second
  // it simply plays from the start.
  double at = position(m, now);
  if (at > 0.01) mix->Mix_SetMusicPosition(at);
  if (m.paused) mix->Mix_PauseMusic();
}

// The newest voice still playing (not paused) takes a stream nobody plays.
void MixerBackend::reclaim_stream(double now) {
  // Newest goes by seq, which rises on resume as well as play. With no candidate the stream is
  // left alone, so a paused holder can continue without reloading.
  Music* best = nullptr;
  for (auto& m : music_)
    if (!m.paused && m.id != holder_ && (!best || m.seq > best->seq)) best = &m;
  if (best) take_stream(*best, now);
}

void MixerBackend::drop_music(uint64_t id, double now, bool halt) {
  // The entry goes first, so that reclaim_stream() cannot choose the departing voice.
  std::erase_if(music_, [&](const Music& m) { return m.id == id; });
  if (holder_ != id) return;
  holder_ = 0;
  // A voice that ran out is left to play its last buffer; a stopped one goes at once.
  if (halt) mix->Mix_HaltMusic();
  reclaim_stream(now);
}

void MixerBackend::play(const VoiceInfo& v) {
  if (v.clip->streamed()) {
    Music m;
    m.id = v.id;
    m.path = v.clip->path();
    m.length = v.clip->length_d();
    m.loop = v.loop;
    m.volume = v.volume;
    m.pos_at = v.position;
    m.time_at = v.now;
    m.seq = ++seq_;
    music_.push_back(m);
    // New music takes the stream at once; the voice it displaces can get it back when this one
    // pauses, stops or ends.
    take_stream(music_.back(), v.now);
    return;
  }
  Mix_Chunk* c = chunk(v.clip->path());
  if (!c) return;
  int ch = free_channel();
  if (ch < 0) {
    warn_once("#channels", "audio: all mixer channels are busy; some sounds are skipped");
    return;
  }
  // Channels keep their volume between sounds, so it is set before the first buffer plays.
  mix->Mix_Volume(ch, mix_volume(v.volume));
  if (mix->Mix_PlayChannel(ch, c, v.loop ? -1 : 0) < 0) {
    warn_once(v.clip->path() + "#play",
              "audio: cannot play " + v.clip->path() + ": " + SDL_GetError());
    return;
  }
  // Recorded only after a successful start; for a skipped sound, later calls find no channel and
  // do nothing.
  channel_voice_[static_cast<size_t>(ch)] = v.id;
}

void MixerBackend::stop(const VoiceInfo& v) {
  if (music(v.id)) return drop_music(v.id, v.now, true);
  int ch = channel_of(v.id);
  if (ch < 0) return;
  mix->Mix_HaltChannel(ch);
  channel_voice_[static_cast<size_t>(ch)] = 0;
}

void MixerBackend::end(const VoiceInfo& v) {
  if (music(v.id)) return drop_music(v.id, v.now, false);
  // The channel may still hold the sound's last buffer; free_channel() waits for it.
  int ch = channel_of(v.id);
  if (ch >= 0) channel_voice_[static_cast<size_t>(ch)] = 0;
}

void MixerBackend::pause(const VoiceInfo& v) {
  if (Music* m = music(v.id)) {
    m->pos_at = v.position;
    m->time_at = v.now;
    // Set before reclaim_stream(), which would otherwise consider this voice still running.
    m->paused = true;
    if (holder_ == v.id) {
      mix->Mix_PauseMusic();
      reclaim_stream(v.now);
    }
    return;
  }
  if (int ch = channel_of(v.id); ch >= 0) mix->Mix_Pause(ch);
}

void MixerBackend::resume(const VoiceInfo& v) {
  if (Music* m = music(v.id)) {
    m->pos_at = v.position;
    m->time_at = v.now;
    m->paused = false;
    // A resumed voice counts as the newest. If it kept the stream it just continues; otherwise it
    // takes the stream over at its own position, so among several resumed together the last one
    // wins.
    m->seq = ++seq_;
    if (holder_ == v.id)
      mix->Mix_ResumeMusic();
    else
      take_stream(*m, v.now);
    return;
  }
  if (int ch = channel_of(v.id); ch >= 0) mix->Mix_Resume(ch);
}

void MixerBackend::set_volume(const VoiceInfo& v) {
  if (Music* m = music(v.id)) {
    // Stored even while another voice holds the stream, because take_stream() applies it later.
    m->volume = v.volume;
    if (holder_ == v.id) mix->Mix_VolumeMusic(mix_volume(v.volume));
    return;
  }
  if (int ch = channel_of(v.id); ch >= 0) mix->Mix_Volume(ch, mix_volume(v.volume));
}

}  // namespace eng
