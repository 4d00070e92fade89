// Clip lengths from file headers, the choice of backend, and the SDL_mixer
// backend's channels and music stream on SDL's dummy device.
#include <cstdlib>

#include "engine/app/platform.hpp"
#include "engine/app/run_config.hpp"
#include "engine/audio/clip_info.hpp"
#include "engine/audio/mixer_backend.hpp"
#include "tests/engine/audio/audio_fixture.hpp"

using audio_test::WavSpec;

TEST_F(AudioTest, ClipLengthFromGeneratedWav) {
  struct Case {
    const char* what;
    WavSpec spec;
    double length;
  } cases[] = {
      {"mono 16-bit", {0.5, 8000, 1, 16}, 0.5},
      {"stereo 16-bit 44.1 kHz", {1.25, 44100, 2, 16}, 1.25},
      {"mono 8-bit", {2.0, 11025, 1, 8}, 2.0},
      {"a chunk before the data", {0.75, 22050, 2, 16, true}, 0.75},
      {"data cut short of its header", {1.0, 8000, 1, 16, false, 16000}, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path =
        audio_test::write_file(temp_dir() + "/clip.wav", audio_test::wav_bytes(c.spec));
    std::string error;
    auto info = eng::read_clip_info(path, &error);
    ASSERT_TRUE(info) << error;
    EXPECT_NEAR(info->length, c.length, 1e-4);
    EXPECT_EQ(info->sample_rate, int(c.spec.rate));
    EXPECT_EQ(info->channels, c.spec.channels);
  }
  // Through the clip: the length the game's music loops count down.
  eng::AudioClipRef clip(wav("loop", 3.0));
  EXPECT_FLOAT_EQ(clip->length(), 3.0f);
  EXPECT_FALSE(clip->streamed());
  EXPECT_TRUE(eng::AudioClipRef(wav("long_theme", 12.0))->streamed());
}

namespace {

// One Ogg page: header, a one-segment lacing table, the payload.
std::string ogg_page(uint64_t granule, uint32_t serial, const std::string& payload) {
  std::string p = "OggS";
  p.push_back('\0');  // version
  p.push_back('\2');  // first page of the stream
  audio_test::put32(p, uint32_t(granule));
  audio_test::put32(p, uint32_t(granule >> 32));
  audio_test::put32(p, serial);
  audio_test::put32(p, 0);  // sequence
  audio_test::put32(p, 0);  // checksum (not checked)
  p.push_back('\1');
  p.push_back(char(payload.size()));
  return p + payload;
}

}  // namespace

TEST_F(AudioTest, ClipLengthFromOggPages) {
  std::string id = "\1vorbis";
  audio_test::put32(id, 0);  // version
  id.push_back('\2');        // channels
  audio_test::put32(id, 22050);
  id += std::string(14, '\0');
  std::string body(3000, 'x');  // stands in for the audio pages
  std::string file = ogg_page(0, 77, id) + body + ogg_page(33075, 77, "tail") +
                     ogg_page(~uint64_t(0), 77, "no packet ends here") +
                     ogg_page(99999, 12, "another stream's page");
  std::string path = audio_test::write_file(temp_dir() + "/tone.ogg", file);
  std::string error;
  auto info = eng::read_clip_info(path, &error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->format, eng::ClipInfo::Format::OggVorbis);
  EXPECT_EQ(info->channels, 2);
  EXPECT_NEAR(info->length, 1.5, 1e-9);  // 33075 samples at 22050 Hz

  for (const char* bad : {"OggS", "RIFF0000WAVEfmt ", "plain text, not audio"}) {
    std::string p = audio_test::write_file(temp_dir() + "/bad.ogg", bad);
    EXPECT_FALSE(eng::read_clip_info(p, &error)) << bad;
    EXPECT_NE(error.find("bad.ogg"), std::string::npos) << error;
  }
}

TEST_F(AudioTest, BackendChoiceFollowsTheRun) {
  eng::RunConfig headless;
  headless.headless = true;
  EXPECT_FALSE(eng::wants_audio_device(headless));
  eng::RunConfig muted;
  muted.mute = true;
  EXPECT_FALSE(eng::wants_audio_device(muted));
  EXPECT_STREQ(eng::make_audio_backend(false)->name(), "null");

  // A windowed run whose device cannot open plays silently, with one warning.
  const char* old = std::getenv("SDL_AUDIODRIVER");
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  eng::RunConfig windowed;
  EXPECT_TRUE(eng::wants_audio_device(windowed));
  auto b = eng::make_audio_backend(true);
  if (old)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_STREQ(b->name(), "null");
  EXPECT_EQ(warnings_containing("no sound device"), 1u);
}

// The real mixer on SDL's dummy device (it mixes into nothing).
class MixerTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto m = eng::MixerBackend::open(&error);
    ASSERT_TRUE(m) << error;
    mixer = m.get();
    world().add_subsystem(std::make_unique<eng::AudioSystem>(std::move(m)));
  }
  std::string wav(const std::string& name, double seconds) {
    audio_test::WavSpec w;
    w.seconds = seconds;
    return audio_test::write_file(temp_dir() + "/" + name + ".wav", audio_test::wav_bytes(w));
  }
  eng::AudioSource* source(const std::string& name) {
    return world().create(name)->add_component<eng::AudioSource>();
  }
  eng::MixerBackend* mixer = nullptr;
};

TEST_F(MixerTest, OneShotsTakeAChannelEach) {
  eng::AudioSource* s = source("Sxf");
  eng::AudioClipRef hit(wav("hit", 1.0));
  for (int i = 0; i < 3; ++i) s->play_one_shot(hit);
  EXPECT_EQ(mixer->channels_in_use(), 3);
  s->set_volume(0.5f);
  s->pause();
  s->resume();
  s->stop();
  EXPECT_EQ(mixer->channels_in_use(), 0);
  // More voices than the first allocation: the pool grows.
  for (int i = 0; i < eng::MixerBackend::kChannels + 6; ++i) s->play_one_shot(hit);
  EXPECT_EQ(mixer->channels_in_use(), eng::MixerBackend::kChannels + 6);
  s->stop();
}

TEST_F(MixerTest, OneMusicStreamGoesToTheNewestPlayingVoice) {
  eng::AudioSource* main = source("Bgm_Audio_source");
  eng::AudioSource* other = source("Other_Bgm_source");
  eng::AudioClipRef theme(wav("theme", 11.0)), army(wav("army", 11.5));
  ASSERT_TRUE(theme->streamed());

  main->play_one_shot(theme);
  uint64_t theme_voice = mixer->stream_holder();
  EXPECT_NE(theme_voice, 0u);
  EXPECT_EQ(mixer->channels_in_use(), 0);  // streamed clips use no channel

  // The other track replaces the main one, which waits paused.
  main->pause();
  other->play_one_shot(army);
  uint64_t army_voice = mixer->stream_holder();
  EXPECT_NE(army_voice, theme_voice);
  // Back to the main track: it takes the stream, then the other one stops.
  main->resume();
  EXPECT_EQ(mixer->stream_holder(), theme_voice);
  other->stop();
  EXPECT_EQ(mixer->stream_holder(), theme_voice);

  // Two playing at once: the newest is heard; when it stops the other comes back.
  other->play_one_shot(army);
  EXPECT_NE(mixer->stream_holder(), theme_voice);
  other->stop();
  EXPECT_EQ(mixer->stream_holder(), theme_voice);
  // Pausing the only voice keeps the stream (paused) with it.
  main->pause();
  EXPECT_EQ(mixer->stream_holder(), theme_voice);
  main->stop();
  EXPECT_EQ(mixer->stream_holder(), 0u);
}
