// Audio sources over the recording null backend: what is played, when, how
// loud, and how "is playing" reads through pauses.
#include <cmath>

#include "engine/time/time.hpp"
#include "tests/engine/audio/audio_fixture.hpp"

using eng::AudioOp;
using eng::AudioRecord;

namespace {

// One expected backend record. It has no source field, because expect_records checks all of a list
// against a single source name.
struct Want {
  AudioOp op;
  const char* clip;
  double time;
  float volume;
  bool one_shot;
};

// Compares the two lists in order, entry by entry. The size check is an ASSERT, so a mismatch
// leaves this helper before got[i] could run past the end, but the calling test goes on.
void expect_records(const std::deque<AudioRecord>& got, const std::vector<Want>& want,
                    const char* source) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i) + " (" + eng::to_string(got[i].op) + " " +
                 got[i].clip + ")");
    EXPECT_EQ(got[i].op, want[i].op);
    EXPECT_EQ(got[i].clip, want[i].clip);
    EXPECT_EQ(got[i].source, source);
    EXPECT_NEAR(got[i].time, want[i].time, 1e-6);
    EXPECT_FLOAT_EQ(got[i].volume, want[i].volume);
    EXPECT_EQ(got[i].one_shot, want[i].one_shot);
  }
}

}  // namespace

// Follows three overlapping one-shots through each operation. The clips last 1 s and the test ends
// at 0.3 s, so no voice runs out and no End record joins the list.
TEST_F(AudioTest, NullBackendRecordsEveryVoiceEvent) {
  eng::AudioClipRef hit(wav("hit", 1.0)), whoosh(wav("whoosh", 1.0));
  eng::AudioSource* s = source("Sxf_Audio_source");
  s->set_volume(0.8f);
  s->play_one_shot(hit);
  frames(6);  // 0.1 s
  // The second argument scales the source's volume for this voice alone: 0.8 * 0.5 is recorded as
  // 0.4.
  s->play_one_shot(whoosh, 0.5f);
  s->play_one_shot(hit);  // the same clip again overlaps the first
  EXPECT_EQ(s->voice_count(), 3);
  frames(6);
  // A volume change reaches voices that already sound, one record each in the order they started.
  // Each voice keeps its own scale, so whoosh goes to 0.5 * 0.5 = 0.25 while both hits go to 0.5.
  s->set_volume(0.5f);
  s->pause();
  frames(6);
  s->resume();
  s->stop();
  EXPECT_EQ(s->voice_count(), 0);
  EXPECT_FALSE(s->is_playing());
  // Sixty frames make a second, so the three runs of six frames end at 0.1, 0.2 and 0.3 s.
  double t1 = 6.0 / 60, t2 = 12.0 / 60, t3 = 18.0 / 60;
  expect_records(null()->records(),
                 {{AudioOp::Play, "hit", 0, 0.8f, true},
                  {AudioOp::Play, "whoosh", t1, 0.4f, true},
                  {AudioOp::Play, "hit", t1, 0.8f, true},
                  {AudioOp::Volume, "hit", t2, 0.5f, true},
                  {AudioOp::Volume, "whoosh", t2, 0.25f, true},
                  {AudioOp::Volume, "hit", t2, 0.5f, true},
                  {AudioOp::Pause, "hit", t2, 0.5f, true},
                  {AudioOp::Pause, "whoosh", t2, 0.25f, true},
                  {AudioOp::Pause, "hit", t2, 0.5f, true},
                  {AudioOp::Resume, "hit", t3, 0.5f, true},
                  {AudioOp::Resume, "whoosh", t3, 0.25f, true},
                  {AudioOp::Resume, "hit", t3, 0.5f, true},
                  {AudioOp::Stop, "hit", t3, 0.5f, true},
                  {AudioOp::Stop, "whoosh", t3, 0.25f, true},
                  {AudioOp::Stop, "hit", t3, 0.5f, true}},
                 "Sxf_Audio_source");
  EXPECT_EQ(null()->count(AudioOp::Play, "hit"), 2u);
}

// A voice's end is counted in played time only: the 0.5 s clip needs 30 unpaused frames, however
// long it is held in between.
TEST_F(AudioTest, VoicesLastTheirClipInRealTimeAndPausesHoldThem) {
  eng::AudioClipRef bgm(wav("bgm", 0.5));
  eng::AudioSource* s = source("Bgm_Audio_source");
  eng::Time::set_time_scale(0);  // a frozen game does not freeze its sound
  s->play_one_shot(bgm);
  frames(15);  // 0.25 s played
  EXPECT_TRUE(s->is_playing());
  s->pause();
  EXPECT_FALSE(s->is_playing());  // paused voices are not playing
  EXPECT_EQ(s->voice_count(), 1);
  frames(120);  // paused for 2 s: the voice does not advance
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(s->voice_count(), 1);

  // Any voice playing and not paused counts, even beside a paused one.
  eng::AudioClipRef blip(wav("blip", 0.1));
  s->play_one_shot(blip);
  EXPECT_TRUE(s->is_playing());
  // Seven frames are about 0.117 s, past the 0.1 s blip. The bgm voice is still paused, so nothing
  // counts as playing again.
  frames(7);
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(null()->count(AudioOp::End, "blip"), 1u);  // ended at the end of the frame it ran out

  // Picks up at the 15 frames already played: 14 more make 29, just short of the clip's 30, and
  // the next two make 31.
  s->resume();
  EXPECT_TRUE(s->is_playing());
  frames(14);  // 0.25 + 0.233 s
  EXPECT_TRUE(s->is_playing());
  frames(2);  // 0.25 + 0.267 s: past the clip
  EXPECT_FALSE(s->is_playing());
  EXPECT_EQ(s->voice_count(), 0);
  EXPECT_EQ(null()->count(AudioOp::End, "bgm"), 1u);
  // A voice that runs out by itself is recorded as End, never as Stop.
  EXPECT_EQ(null()->count(AudioOp::Stop), 0u);
  // The scale is set through eng::Time and not on an object of this test, so it is put back by
  // hand. A failed EXPECT does not return, so this line is still reached.
  eng::Time::set_time_scale(1);
}

TEST_F(AudioTest, PlayReplacesItsOwnVoiceAndLoopsUntilStopped) {
  eng::AudioSource* s = source("Menu_bgm");
  s->play();  // no clip assigned: nothing happens
  EXPECT_TRUE(null()->records().empty());
  s->set_clip(wav("theme", 0.5));
  s->set_loop(true);
  s->play();
  // At 2 s the click outlasts the 60 frames below, so it is still sounding when the theme
  // restarts.
  s->play_one_shot(wav("click", 2.0));
  frames(60);  // twice the theme's length: a looped voice never runs out
  EXPECT_TRUE(s->is_playing());
  s->play();  // restarts the theme; the one-shot keeps sounding
  EXPECT_EQ(s->voice_count(), 2);
  EXPECT_EQ(null()->count(AudioOp::Stop, "theme"), 1u);
  EXPECT_EQ(null()->count(AudioOp::Stop, "click"), 0u);
  EXPECT_EQ(null()->count(AudioOp::Play, "theme"), 2u);

  // Deactivating the object stops everything it plays.
  s->game_object().set_active(false);
  EXPECT_EQ(s->voice_count(), 0);
  // One Stop came from restarting the theme; the other two are the new theme voice and the click.
  EXPECT_EQ(null()->count(AudioOp::Stop), 3u);
}

// Covers a path with no file, a file that is not audio, and a null clip. None of them reaches the
// backend.
TEST_F(AudioTest, MissingClipsWarnOnceAndPlayNothing) {
  eng::AudioSource* s = source("Sxf");
  eng::AudioClipRef missing("sfx/no_such_sound.wav");
  EXPECT_FALSE(missing);
  s->play_one_shot(missing);
  s->play_one_shot(eng::AudioClipRef("sfx/no_such_sound.wav"));  // another ref, same path
  s->set_clip(missing);
  s->play();
  std::string text = audio_test::write_file(temp_dir() + "/notes.wav", "not a sound at all");
  s->play_one_shot(eng::AudioClipRef(text));
  // The cast gives the null a clip pointer type, which selects the overload taking a pointer.
  s->play_one_shot(static_cast<const eng::AudioClip*>(nullptr));
  EXPECT_TRUE(null()->records().empty());
  EXPECT_FALSE(s->is_playing());
  // Two refs and three attempts to play share this path, yet it warns once: the warning goes by
  // path, not by ref or call.
  EXPECT_EQ(warnings_containing("no_such_sound.wav"), 1u);
  EXPECT_EQ(warnings_containing("notes.wav"), 1u);
  EXPECT_THROW((void)missing->length(), eng::MissingReference);
  EXPECT_THROW((void)eng::AudioClipRef()->length(), eng::MissingReference);
}

TEST_F(AudioTest, ClipPathsAreRelativeToTheAssetsFolder) {
  EXPECT_EQ(eng::AudioClip::resolve("sfx/hit.wav"),
            std::string(GAME_SOURCE_DIR) + "/assets/sfx/hit.wav");
  EXPECT_EQ(eng::AudioClip::resolve("/abs/x.ogg"), "/abs/x.ogg");
  // b spells out the same path that wav() builds. The declarators are initialised left to right,
  // so the file exists before b names it.
  eng::AudioClipRef a(wav("same", 0.2)), b(temp_dir() + "/same.wav");
  EXPECT_EQ(a.get(), b.get());  // cached once per path
  // The name is the file name without folder or extension, which is why records can be matched
  // against plain names such as "hit".
  EXPECT_EQ(a->name(), "same");
}

TEST_F(AudioTest, SourcesLoadFromSceneFilesAndCopyWithTheirClip) {
  std::string clip = wav("menu_theme", 2.0);
  // The clip path is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
  audio_test::write_file(temp_dir() + "/Sound_Test.json", R"({"objects": [
    {"id": "m", "name": "Menu_bgm", "components": [
      {"type": "AudioSource", "clip": ")" + clip + R"(", "volume": 0.25, "loop": true,
       "play_on_awake": true}]}]})");
  // The folder has to be set before the load, which passes only the file's name without folder or
  // extension.
  world().set_scene_folder(temp_dir());
  world().load_scene_now("Sound_Test");
  auto* s = world().find("Menu_bgm")->get_component<eng::AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->is_playing());
  EXPECT_TRUE(s->loop());
  // No play() was called here, so this one record comes from play_on_awake. The ASSERT also guards
  // the [0] reads below.
  ASSERT_EQ(null()->records().size(), 1u);
  EXPECT_EQ(null()->records()[0].clip, "menu_theme");
  EXPECT_FLOAT_EQ(null()->records()[0].volume, 0.25f);

  eng::GameObject* copy = world().instantiate(s->game_object());
  auto* c = copy->get_component<eng::AudioSource>();
  // Comparing pointers shows that the copy shares the loaded clip instead of holding a second one.
  EXPECT_EQ(c->clip().get(), s->clip().get());
  EXPECT_FLOAT_EQ(c->volume(), 0.25f);
  EXPECT_EQ(null()->count(AudioOp::Play, "menu_theme"), 2u);  // the copy plays on awake too
}
