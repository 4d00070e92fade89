// Audio_Manager: per-name cooldowns, random groups, the music loop counted
// down in game time, pause and resume, and the volumes with and without a
// save manager.
#include <set>

#include "engine/core/random.hpp"
#include "engine/ui/slider.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "tests/game/audio/audio_fixture.hpp"

namespace {

// The clip names given here (line, hurt, street and so on) are what plays() and events() report,
// so assertions identify a sound by its clip name and not by its name in the table.
class AudioManager : public AudioGameTest {
 protected:
  // Clip paths are spliced into raw JSON, so they must need no escaping. The entry 无声 has an empty
  // clip on purpose: its name can be looked up, but there is nothing to play. The army theme lasts
  // 3 s so that a test can wait for its loop.
  std::string table() {
    std::string line = clip("line"), hurt = clip("hurt"), other = clip("other"),
                cat1 = clip("cat_1"), cat2 = clip("cat_2"), army = clip("army_theme", 3.0);
    return file("table.json", R"({
      "Audio_item_Tabl": [
        {"Type": "BGM", "Auido_item_list": [{"Audio_name": "BGM_大军", "Auido_clip": ")" +
                                  army + R"("}]},
        {"Type": "SFX", "Auido_item_list": [
          {"Audio_name": "受击_赌神_小瘪三", "Auido_clip": ")" +
                                  line + R"("},
          {"Audio_name": "受击_1", "Auido_clip": ")" +
                                  hurt + R"("},
          {"Audio_name": "其它_赌神_击败敌人", "Auido_clip": ")" +
                                  other + R"("},
          {"Audio_name": "无声", "Auido_clip": ""}]}
      ],
      "Cat_list": [{"Audio_name": "猫_1", "Auido_clip": ")" +
                                  cat1 + R"("},
                   {"Audio_name": "猫_2", "Auido_clip": ")" +
                                  cat2 + R"("}]})");
  }
  // The manager with the table, a 2 s street theme and the three groups.
  Audio_Manager* manager(const std::string& more = "") {
    // The three tracks differ in length (street 2 s, boss 1.5 s, army 3 s), so a check of
    // bgm_lenth or cur_time also tells which track was started.
    std::string street = clip("street", 2.0), boss = clip("boss", 1.5);
    std::string groups = R"("audio_data_list": [
        {"audio_name": "打击", "audio_list": [")" +
                         clip("hit_1") + "\", \"" + clip("hit_2") + "\", \"" + clip("hit_3") +
                         R"("]},
        {"audio_name": "落地", "audio_list": []}])";
    // The comma before the extra fields is added only when there are some, because a trailing
    // comma would make the JSON malformed.
    return make_manager("\"Audio_Table\": \"" + table() + "\", \"normale_bgm\": \"" + street +
                        "\", \"Boss_bgm\": \"" + boss + "\", " + groups +
                        (more.empty() ? "" : ", " + more));
  }
};

TEST_F(AudioManager, AVoiceLineIsFreeExactlyWhenItsClockReachesZero) {
  Audio_Manager* m = manager();
  const std::string line = "受击_赌神_小瘪三";
  ASSERT_TRUE(m->Play_CD_audio(Audio_Type::SFX, line));
  // An ASSERT, because the rows below index element 0 and would read past the end of an empty
  // list.
  ASSERT_EQ(m->auido_clock_cd.size(), 1u);
  // Rows: clock left → may it play again?
  struct Row {
    float left;
    bool plays;
  };
  // The clock is set by hand and no frame runs in between, so the boundary is tested exactly: a
  // millionth of a second left still refuses, zero does not. The row at 0 plays and may restart
  // the clock, which the next row overwrites with its own value.
  for (Row row : {Row{1.0f, false}, Row{1e-6f, false}, Row{0.0f, true}, Row{-0.5f, true}}) {
    m->auido_clock_cd[0].Cur_cd = row.left;
    EXPECT_EQ(m->Play_CD_audio(Audio_Type::SFX, line), row.plays) << "left " << row.left;
  }
}

TEST_F(AudioManager, AVoiceLineWaitsFiveToTenSecondsPerName) {
  Audio_Manager* m = manager();
  const std::string line = "受击_赌神_小瘪三";
  EXPECT_TRUE(m->Play_CD_audio(Audio_Type::SFX, line));
  run_for(1);
  EXPECT_FALSE(m->Play_CD_audio(Audio_Type::SFX, line));  // refused, nothing played
  EXPECT_EQ(plays("line", "Sxf"), 1u);
  ASSERT_EQ(m->auido_clock_cd.size(), 1u);
  float left = m->auido_clock_cd[0].Cur_cd;
  // One second after a draw in [5, 10] there must be 4 to 9 s left. The slack of 0.02 s covers a
  // little more than one frame of 1/60 s.
  EXPECT_GE(left, 4.0f - 0.02f);  // drawn in [5, 10], one second spent
  EXPECT_LE(left, 9.0f + 0.02f);

  // Another name has its own clock.
  EXPECT_TRUE(m->Play_CD_audio(Audio_Type::SFX, "受击_1"));
  EXPECT_EQ(plays("hurt", "Sxf"), 1u);

  // Within ten seconds of the first play the line is free again.
  while (!m->Play_CD_audio(Audio_Type::SFX, line)) {
    // Ends the loop with a failure instead of hanging if the cooldown never runs out. The limit is
    // absolute game time, so it relies on the first play having happened at about time zero.
    ASSERT_LT(eng::Time::time(), 10.0f + 0.05f);
    frames(1);
  }
  // The loop ends on the first accepted call, so the time now is the moment the line came free,
  // which must not be before the shortest cooldown of 5 s.
  EXPECT_GT(eng::Time::time(), 5.0f - 0.05f);
  EXPECT_EQ(plays("line", "Sxf"), 2u);
}

TEST_F(AudioManager, AVoiceLineWithoutAClipReportsSuccessAndKeepsNoCooldown) {
  Audio_Manager* m = manager();
  // Two ways to have no clip: 无声 is in the table with an empty clip, 不存在 is in no list at all.
  // Both must behave the same.
  for (const char* name : {"无声", "不存在"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(m->Play_CD_audio(Audio_Type::SFX, name));
    EXPECT_TRUE(m->Play_CD_audio(Audio_Type::SFX, name));  // its clock was never started
  }
  EXPECT_TRUE(events("Sxf").empty());
  EXPECT_EQ(m->auido_clock_cd.size(), 2u);  // one clock per name asked for, once each
}

TEST_F(AudioManager, ASingleSoundCutsTheEffectsAlreadyPlaying) {
  Audio_Manager* m = manager();
  m->Play_vxf_audio(Audio_Type::SFX, "受击_1");
  m->Play_vxf_audio(Audio_Type::SFX, "受击_1");  // one-shots overlap
  EXPECT_TRUE(m->Play_single_audio(Audio_Type::SFX, "其它_赌神_击败敌人"));
  // The order matters: both overlapping voices are stopped, one event for each, before the new
  // sound starts. A stop after the play would cut the new sound too.
  std::vector<std::string> want = {"play Sxf hurt", "play Sxf hurt", "stop Sxf hurt",
                                   "stop Sxf hurt", "play Sxf other"};
  EXPECT_EQ(events("Sxf"), want);
  EXPECT_TRUE(m->Play_single_audio(Audio_Type::SFX, "不存在"));  // stops, plays nothing
  EXPECT_EQ(events("Sxf").back(), "stop Sxf other");
}

TEST_F(AudioManager, RandomGroupsDrawEveryVariantAndEmptyOrMissingGroupsPlayNothing) {
  Audio_Manager* m = manager();
  // With three variants drawn evenly, the chance that 60 draws miss a given one is (2/3)^60, about
  // 3 in 10^11, so the checks for "more than zero" do not fail by bad luck.
  for (int i = 0; i < 60; ++i) m->Play_Random_auido("打击");
  // The sum shows that each call played exactly one variant.
  EXPECT_EQ(plays("hit_1") + plays("hit_2") + plays("hit_3"), 60u);
  EXPECT_GT(plays("hit_1"), 0u);
  EXPECT_GT(plays("hit_2"), 0u);
  EXPECT_GT(plays("hit_3"), 0u);
  // Empties the record of the 60 hits, so that the check below sees only the two calls that
  // follow.
  null()->clear();
  m->Play_Random_auido("落地");  // listed with no clips: like a missing group
  m->Play_Random_auido("空挥");
  EXPECT_TRUE(events("Sxf").empty());
}

TEST_F(AudioManager, TheCatPlaysWhenTheDrawReachesTheThreshold) {
  Audio_Manager* m = manager();
  // A threshold of 101 is beyond the reach of the draw and 0 is met by each draw, so both ends can
  // be checked with exact counts. Only the threshold of 50 needs a statistical range.
  for (int i = 0; i < 200; ++i) m->Player_Random_Cat(101);
  EXPECT_TRUE(events("Sxf").empty());
  for (int i = 0; i < 200; ++i) m->Player_Random_Cat(0);
  EXPECT_EQ(plays("cat_1") + plays("cat_2"), 200u);
  EXPECT_GT(plays("cat_1"), 0u);
  EXPECT_GT(plays("cat_2"), 0u);
  null()->clear();
  for (int i = 0; i < 400; ++i) m->Player_Random_Cat(50);
  size_t n = plays("cat_1") + plays("cat_2");
  // 400 draws at about one half give 200 plays with a standard deviation of 10, so the limits 140
  // and 260 lie six deviations away.
  EXPECT_GT(n, 140u);  // about half
  EXPECT_LT(n, 260u);
}

TEST_F(AudioManager, TheMusicRestartsWhenItsLengthHasRunInGameTime) {
  Audio_Manager* m = manager();
  EXPECT_EQ(events("Bgm"), std::vector<std::string>{"play Bgm street"});  // started at creation
  EXPECT_FLOAT_EQ(m->bgm_lenth, 2.0f);
  // 1.9 s is just short of the 2 s track; the 0.2 s below carry the total to 2.1 s, past its end.
  run_for(1.9);
  EXPECT_EQ(plays("street", "Bgm"), 1u);
  run_for(0.2);
  // Stopped (the voice had just ended) and played again, countdown reset.
  EXPECT_EQ(plays("street", "Bgm"), 2u);
  EXPECT_NEAR(m->cur_time, 2.0f, 0.1f);

  // Slow motion stretches the countdown: the loop runs on game time.
  eng::Time::set_time_scale(0.5f);
  frames(200);  // 3.33 s of real time, 1.67 s of game time
  // About 1.9 s were left after the restart. Counted in real time, the 3.33 s would have used them
  // up and started a third play, so an unchanged count shows that the scale is obeyed.
  EXPECT_EQ(plays("street", "Bgm"), 2u);
  frames(36);  // 0.3 s of game time more: past the 0.25 s left
  EXPECT_EQ(plays("street", "Bgm"), 3u);
}

TEST_F(AudioManager, ReplacingTheMusicStopsItAndLoopsTheNewTrack) {
  Audio_Manager* m = manager();
  m->Play_Other_bgm("BGM_大军");
  std::vector<std::string> want = {"play Bgm street", "stop Bgm street", "play Bgm army_theme"};
  EXPECT_EQ(events("Bgm"), want);
  EXPECT_FLOAT_EQ(m->bgm_lenth, 3.0f);
  m->Play_Other_bgm("BGM_没有");  // unknown: the army keeps playing
  m->Play_Other_bgm("受击_1");    // an effect, not a track
  // The list is unchanged as a whole: a refused name must not even stop the current track. 受击_1
  // does exist, but in the SFX list, so music is looked up in its own category.
  EXPECT_EQ(events("Bgm"), want);
  // Just over the 3 s of the army theme, so the loop must repeat the new track with its own length
  // and not the 2 s of the street theme.
  run_for(3.05);
  EXPECT_EQ(plays("army_theme", "Bgm"), 2u);
  m->Player_Boss_bgm();
  EXPECT_EQ(events("Bgm").back(), "play Bgm boss");
  // No frame has run since the boss track started, so the countdown still equals its full length
  // of 1.5 s.
  EXPECT_FLOAT_EQ(m->cur_time, 1.5f);
}

TEST_F(AudioManager, APauseLongerThanTheTimeLeftDoesNotRestartTheTrackOnResume) {
  Audio_Manager* m = manager();
  run_for(1.5);  // 0.5 s left
  m->Pasue_Bgm();
  EXPECT_EQ(events("Bgm").back(), "pause Bgm street");
  float left = m->cur_time;
  // Far longer than the 0.5 s left: a countdown that ran on during the pause would reach zero and
  // start the track again.
  run_for(3);
  EXPECT_FLOAT_EQ(m->cur_time, left);
  EXPECT_EQ(plays("street", "Bgm"), 1u);
  m->UnPasue_Bgm();
  EXPECT_EQ(events("Bgm").back(), "resume Bgm street");
  run_for(0.4);
  EXPECT_EQ(plays("street", "Bgm"), 1u);  // the rest of the track first
  // 0.4 + 0.15 = 0.55 s since the resume, just past the 0.5 s that were left at the pause.
  run_for(0.15);
  EXPECT_EQ(plays("street", "Bgm"), 2u);
  // The voice cooldowns keep running while the music is paused.
  m->Play_CD_audio(Audio_Type::SFX, "受击_赌神_小瘪三");
  float cd = m->auido_clock_cd[0].Cur_cd;
  m->Pasue_Bgm();
  run_for(1);
  EXPECT_NEAR(m->auido_clock_cd[0].Cur_cd, cd - 1, 0.02f);
}

class AudioVolumes : public AudioGameTest {
 protected:
  std::string street() { return clip("street", 2.0); }
  // Two sliders, each reporting what its handlers receive.
  void make_sliders() {
    // Loops over the addresses of the two fields, so each new slider is stored in the fixture; a
    // second call points them at fresh sliders. The start value 0.5 is none of the volumes the
    // tests expect, so a slider that the manager left alone is noticed.
    for (auto* which : {&sxf, &bgm}) {
      eng::GameObject* go = world().create(which == &sxf ? "sxf_slider" : "bgm_slider");
      *which = go->add_component<eng::Slider>();
      (*which)->set_value_without_notify(0.5f);
    }
    sxf->on_value_changed.add_listener(eng::Delegate<float>::bind(this, &AudioVolumes::on_sxf));
    bgm->on_value_changed.add_listener(eng::Delegate<float>::bind(this, &AudioVolumes::on_bgm));
  }
  void on_sxf(float v) { heard.push_back("sxf " + std::to_string(v)); }
  void on_bgm(float v) { heard.push_back("bgm " + std::to_string(v)); }
  Audio_Manager* manager_with_sliders(const std::string& more = "") {
    // Sliders live in the scene, outside the manager's template: bind them from code.
    Audio_Manager* m = nullptr;
    eng::GameObject* holder = world().create("holder");
    // Under an inactive holder the manager does not wake while it is instantiated, which leaves
    // time to set its slider fields. Waking at once, it would find no sliders to give the volumes
    // to.
    holder->set_active(false);
    // The extra text goes inside the component's object right after the last field, so it must
    // bring its own leading comma.
    eng::GameObject* go = world().instantiate(
        eng::PrefabLibrary::from_json_text("m", R"({"object": {"name": "Audio", "components": [
          {"type": "Audio_Manager", "Sxf_Audio_source": "@sxf", "sigle_Audio_source": "@sigle",
           "Bgm_Audio_source": "@bgm", "normale_bgm": ")" +
                                                    street() + "\"" + more + R"(}],
          "children": [
            {"id": "sxf", "name": "Sxf", "components": [{"type": "AudioSource"}]},
            {"id": "sigle", "name": "Sigle", "components": [{"type": "AudioSource"}]},
            {"id": "bgm", "name": "Bgm", "components": [{"type": "AudioSource"}]}]}})"),
        &holder->transform());
    m = go->get_component<Audio_Manager>();
    m->sxf_slider = sxf;
    m->bgm_slider = bgm;
    holder->set_active(true);  // wakes it
    return m;
  }
  float volume(Audio_Manager* m, const char* child) { return source_of(m, child)->volume(); }

  eng::Slider* sxf = nullptr;
  eng::Slider* bgm = nullptr;
  std::vector<std::string> heard;
};

TEST_F(AudioVolumes, TheSavedVolumesReachTheSlidersTheirHandlersAndTheSources) {
  // The save manager and its volumes must be there before manager_with_sliders() wakes the
  // manager, because the start volumes are taken from it then.
  world().create("save")->add_component<ArchiveData_manager>();
  ArchiveData_manager::Instance->Set_Sxf_Volume(0.25f);
  ArchiveData_manager::Instance->Set_Bgm_Volume(0.75f);
  make_sliders();
  Audio_Manager* m = manager_with_sliders();
  // Each handler is told exactly once, effects before music.
  EXPECT_EQ(heard, (std::vector<std::string>{"sxf 0.250000", "bgm 0.750000"}));
  EXPECT_FLOAT_EQ(sxf->value(), 0.25f);
  EXPECT_FLOAT_EQ(volume(m, "Bgm"), 0.75f);
  EXPECT_FLOAT_EQ(volume(m, "Sxf"), 0.25f);
  // The single-sound source has no slider of its own; it follows the effects volume.
  EXPECT_FLOAT_EQ(volume(m, "Sigle"), 0.25f);

  m->Change_Bgm_volume(0.4f);
  m->Change_Sxf_volume(0.6f);
  EXPECT_FLOAT_EQ(volume(m, "Bgm"), 0.4f);
  EXPECT_FLOAT_EQ(volume(m, "Sxf"), 0.6f);
  EXPECT_FLOAT_EQ(volume(m, "Sigle"), 0.6f);
  EXPECT_FLOAT_EQ(ArchiveData_manager::Instance->Get_Bgm_Volume(), 0.4f);
  EXPECT_FLOAT_EQ(ArchiveData_manager::Instance->Get_Sxf_Volume(), 0.6f);
}

// Without a save manager (a fight started without the menu) the defaults
// apply and changes are applied but not stored.
TEST_F(AudioVolumes, WithoutASaveManagerTheDefaultsApplyAndNothingIsStored) {
  struct Case {
    bool stop_bgm;
    float music;
  } cases[] = {{false, 1.0f}, {true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stop_bgm);
    heard.clear();
    make_sliders();
    Audio_Manager* m = manager_with_sliders(c.stop_bgm ? ", \"stop_bgm\": true" : "");
    EXPECT_FLOAT_EQ(sxf->value(), 1.0f);
    EXPECT_FLOAT_EQ(bgm->value(), c.music);
    EXPECT_FLOAT_EQ(volume(m, "Bgm"), c.music);
    EXPECT_FLOAT_EQ(volume(m, "Sxf"), 1.0f);
    m->Change_Bgm_volume(0.3f);
    EXPECT_FLOAT_EQ(volume(m, "Bgm"), 0.3f);
    // Destroys the topmost object above the manager, and with it the manager and its sources; the
    // frame after it lets the removal take effect before the next case builds another manager.
    world().destroy(&m->transform().root()->game_object());
    frames(1);
  }
  EXPECT_FALSE(std::filesystem::exists(temp_dir() + "/AchiveData"));

  // The second manager follows the same rule with four sources: Bgm2 and Other2 take the music
  // volume, Sxf2 and Sigle2 the effects volume.
  Audio_2_Manager* m2 = make_manager_2();
  m2->Change_Bgm_volume(0.5f);
  m2->Change_Sxf_volume(0.2f);
  EXPECT_FLOAT_EQ(source_of(m2, "Bgm2")->volume(), 0.5f);
  EXPECT_FLOAT_EQ(source_of(m2, "Other2")->volume(), 0.5f);
  EXPECT_FLOAT_EQ(source_of(m2, "Sxf2")->volume(), 0.2f);
  EXPECT_FLOAT_EQ(source_of(m2, "Sigle2")->volume(), 0.2f);
  EXPECT_FALSE(std::filesystem::exists(temp_dir() + "/AchiveData"));
}

}  // namespace
