// Audio_2_Manager (the other track, the boss music, the panels' pause) and
// each character's Audio_Play (its groups and its one shared cooldown).
#include "tests/game/audio/audio_fixture.hpp"

namespace {

class SecondManager : public AudioGameTest {
 protected:
  Audio_2_Manager* manager() {
    std::string boss = clip("boss", 2.0), army = clip("army", 1.0), single = clip("single");
    return make_manager_2("\"Boss_bgm\": \"" + boss + R"(", "audio_data_list": [
        {"audio_name": "大军", "audio_list": [")" +
                          army + "\", \"" + single + R"("]},
        {"audio_name": "单", "audio_list": [")" +
                          single + R"("]},
        {"audio_name": "空", "audio_list": []}])");
  }
};

TEST_F(SecondManager, TheBossMusicLoopsWithoutStoppingItsSource) {
  Audio_2_Manager* m = manager();
  EXPECT_TRUE(events("Bgm2").empty());  // silent until the boss music is called
  m->Player_Boss_bgm();
  EXPECT_EQ(events("Bgm2"), std::vector<std::string>{"play Bgm2 boss"});
  run_for(2.05);
  // Replayed once its length has run; the loop itself never stops the source.
  std::vector<std::string> want = {"play Bgm2 boss", "end Bgm2 boss", "play Bgm2 boss"};
  EXPECT_EQ(events("Bgm2"), want);
  m->Player_Boss_bgm();  // called again: stops and starts over
  EXPECT_EQ(events("Bgm2").back(), "play Bgm2 boss");
  EXPECT_EQ(events("Bgm2")[events("Bgm2").size() - 2], "stop Bgm2 boss");
}

TEST_F(SecondManager, TheOtherTrackReplacesTheMainOneUntilRecovered) {
  Audio_2_Manager* m = manager();
  m->Player_Boss_bgm();
  run_for(0.5);
  m->Play_Other_Bgm("大军");  // the group's first clip
  EXPECT_TRUE(m->is_play_otherbgm);
  EXPECT_EQ(events("Bgm2").back(), "pause Bgm2 boss");
  EXPECT_EQ(events("Other2"), std::vector<std::string>{"play Other2 army"});
  float main_left = m->cur_time;
  run_for(1.05);
  EXPECT_EQ(plays("army", "Other2"), 2u);   // the other track loops on its own length
  EXPECT_FLOAT_EQ(m->cur_time, main_left);  // the main countdown stands still

  // Pause and resume reach the track being heard.
  m->Pasue_Bgm();
  EXPECT_EQ(events("Other2").back(), "pause Other2 army");
  m->UnPasue_Bgm();
  EXPECT_EQ(events("Other2").back(), "resume Other2 army");

  m->Recover_Bgm();  // the main source is paused, so it takes over again
  EXPECT_FALSE(m->is_play_otherbgm);
  EXPECT_EQ(events("Bgm2").back(), "resume Bgm2 boss");
  EXPECT_EQ(events("Other2").back(), "stop Other2 army");
  m->Pasue_Bgm();
  EXPECT_EQ(events("Bgm2").back(), "pause Bgm2 boss");
}

TEST_F(SecondManager, RecoveringWhileTheMainMusicPlaysLeavesTheOtherTrackRunning) {
  Audio_2_Manager* m = manager();
  m->Player_Boss_bgm();
  m->Play_Other_Bgm("大军");
  source_of(m, "Bgm2")->resume();  // something else resumed the main source
  size_t before = events("Other2").size();
  m->Recover_Bgm();
  EXPECT_TRUE(m->is_play_otherbgm);
  EXPECT_EQ(events("Other2").size(), before);
  EXPECT_TRUE(source_of(m, "Other2")->is_playing());
}

TEST_F(SecondManager, MissingOrEmptyGroupsChangeNothing) {
  Audio_2_Manager* m = manager();
  m->Player_Boss_bgm();
  null()->clear();
  for (const char* name : {"空", "没有"}) {
    m->Play_Other_Bgm(name);
    m->Play_sigle_audio(name);
  }
  EXPECT_FALSE(m->is_play_otherbgm);
  EXPECT_TRUE(events().empty());
  m->Play_sigle_audio("大军");  // the first clip of the group, on the effects source
  EXPECT_EQ(events(), std::vector<std::string>{"play Sxf2 army"});
  // The swing and hit pairs and the random pick play nothing here.
  m->Play_Random_auido("大军");
  m->play_attack_audio(0);
  m->play_attack_swing_audio(0);
  EXPECT_EQ(events().size(), 1u);
}

class CharacterSounds : public AudioGameTest {
 protected:
  void SetUp() override {
    AudioGameTest::SetUp();
    make_manager_2();
  }
  Audio_Play* player(float cd, const std::string& groups_json) {
    eng::GameObject* go = build("fighter", R"({"name": "Fighter", "components": [
        {"type": "Audio_Play", "audio_cd": )" + std::to_string(cd) +
                                               ", \"audio_list\": " + groups_json + "}]}");
    return go->get_component<Audio_Play>();
  }
  std::string groups() {
    return R"([{"audio_name": "受击", "audio_list": [")" + clip("hurt_a") + "\", \"" +
           clip("hurt_b") + R"("]}, {"audio_name": "攻击", "audio_list": [")" + clip("attack") +
           R"("]}, {"audio_name": "打击", "audio_list": []}])";
  }
  size_t hurts() { return plays("hurt_a", "Sxf2") + plays("hurt_b", "Sxf2"); }
};

TEST_F(CharacterSounds, TheCooldownStillHoldsOnItsLastInstant) {
  // Times in [0.25, 1] s minus 0.5 and plus 0.5 again are exact in float, so
  // the request below lands exactly on the end of the cooldown.
  Audio_Play* p = player(0.5f, groups());
  run_for(0.8);
  p->last_play_time = eng::Time::time() - 0.5f;
  ASSERT_EQ(p->last_play_time + p->audio_cd, eng::Time::time());
  p->Play_sigle_audio_CD("攻击");
  EXPECT_EQ(plays("attack"), 0u) << "refused on the cooldown's last instant";
  frames(1);
  p->Play_sigle_audio_CD("攻击");
  EXPECT_EQ(plays("attack"), 1u) << "played one frame later";
}

TEST_F(CharacterSounds, OneCooldownIsSharedByAllNamesAndSpentEvenOnMissingOnes) {
  Audio_Play* p = player(1, groups());
  run_for(0.5);
  p->Play_Ranom_audio_CD("受击");  // the clock starts at 0: the first second is cooling down
  EXPECT_EQ(hurts(), 0u);
  EXPECT_FLOAT_EQ(p->last_play_time, 0.0f);
  run_for(0.7);
  p->Play_Ranom_audio_CD("受击");
  EXPECT_EQ(hurts(), 1u);
  float first = p->last_play_time;
  EXPECT_NEAR(first, 1.2f, 0.02f);
  run_for(0.4);
  p->Play_Ranom_audio_CD("受击");  // refused: within the second
  p->Play_sigle_audio_CD("攻击");  // the cooldown is the character's, not the name's
  EXPECT_EQ(hurts(), 1u);
  EXPECT_EQ(plays("attack"), 0u);
  EXPECT_FLOAT_EQ(p->last_play_time, first);  // a refused request does not move it
  run_for(0.7);
  p->Play_sigle_audio_CD("没有这个");  // accepted, plays nothing, spends the cooldown
  EXPECT_GT(p->last_play_time, first);
  p->Play_sigle_audio_CD("攻击");
  EXPECT_EQ(plays("attack"), 0u);
  run_for(1.1);
  p->Play_sigle_audio_CD("打击");  // an empty group: nothing, but the cooldown goes
  float spent = p->last_play_time;
  p->Play_sigle_audio_CD("攻击");
  EXPECT_EQ(plays("attack"), 0u);
  EXPECT_FLOAT_EQ(p->last_play_time, spent);
  // The uncounted forms ignore the cooldown; an empty group still plays nothing.
  p->Play_sigle_audio("攻击");
  p->Play_Ranom_audio("打击");
  p->Play_Ranom_audio("空挥");
  EXPECT_EQ(plays("attack", "Sxf2"), 1u);
  EXPECT_EQ(null()->count(eng::AudioOp::Play), 2u);  // the hurt and the attack
  EXPECT_TRUE(testing_support::log_has("attack"));   // the output logs each clip's name
}

TEST_F(CharacterSounds, TheSingleFormPlaysTheFirstClipAndTheRandomFormAnyClip) {
  Audio_Play* p = player(0, groups());
  for (int i = 0; i < 40; ++i) p->Play_sigle_audio("受击");
  EXPECT_EQ(plays("hurt_a"), 40u);
  for (int i = 0; i < 40; ++i) p->Play_Ranom_audio("受击");
  EXPECT_GT(plays("hurt_b"), 0u);
  EXPECT_EQ(hurts(), 80u);
}

TEST_F(CharacterSounds, GroupsComeFromTheGroupsFileByOwnerAndNothingBreaksWithoutTheManager) {
  std::string hit = clip("brawler_hurt");
  std::string g = file("groups.json", R"({"Audio_Play": {"Man_Control": {"audio_cd": 0.4,
      "audio_list": [{"audio_name": "受击", "audio_list": [")" +
                                          hit + R"("]}]}}})");
  eng::GameObject* go = build("brawler", R"({"name": "Brawler", "components": [
      {"type": "Audio_Play", "groups": ")" + g +
                                             R"(", "groups_key": "Man_Control"}]})");
  Audio_Play* p = go->get_component<Audio_Play>();
  EXPECT_FLOAT_EQ(p->audio_cd, 0.4f);
  ASSERT_EQ(p->audio_list.size(), 1u);
  p->Play_sigle_audio("受击");
  EXPECT_EQ(plays("brawler_hurt", "Sxf2"), 1u);
  // An unknown owner leaves the list empty and says why nowhere: nothing to play.
  go = build("other", R"({"name": "Other", "components": [
      {"type": "Audio_Play", "groups": ")" +
                          g + R"(", "groups_key": "Nobody", "audio_cd": 2}]})");
  EXPECT_TRUE(go->get_component<Audio_Play>()->audio_list.empty());
  EXPECT_FLOAT_EQ(go->get_component<Audio_Play>()->audio_cd, 2.0f);

  world().destroy(&Audio_2_Manager::Instance->game_object());
  frames(1);
  ASSERT_FALSE(Audio_2_Manager::Instance);
  null()->clear();
  p->Play_sigle_audio("受击");
  run_for(0.5);
  p->Play_Ranom_audio_CD("受击");
  EXPECT_TRUE(events().empty());
}

}  // namespace

// Both managers on one music source, as in the fight scene: the room track
// of the first manager, then the boss loop of the second. The first manager's
// countdown (here due 0.5 s into the boss loop) must not cut the boss loop,
// also across the game's pause (first manager) and the panel's (second).
TEST_F(SecondManager, TheBossLoopOwnsASharedMusicSource) {
  std::string room = clip("room", 1.0), boss = clip("boss", 2.0);
  Audio_Manager* m = make_manager("\"normale_bgm\": \"" + room + "\"");
  Audio_2_Manager* m2 = make_manager_2("\"Boss_bgm\": \"" + boss + "\"");
  m2->Bgm_Audio_source = source_of(m, "Bgm");
  m2->Other_Bgm_source = source_of(m, "Bgm");
  run_for(0.5);
  m2->Stop_Bgm();  // the cutscene silences the room track
  run_for(1.0);    // past the room track's end: nothing restarts it
  EXPECT_EQ(plays("room"), 1u);
  m2->Player_Boss_bgm();
  run_for(1.0);
  m->Pasue_Bgm();  // the game pauses, then the pause panel opens
  m2->Pasue_Bgm();
  eng::Time::set_time_scale(0);
  frames(180);  // 3 s of frozen game
  eng::Time::set_time_scale(1);
  m2->UnPasue_Bgm();
  m->UnPasue_Bgm();
  run_for(1.5);  // the boss clip ends 1 s after the resume, then loops
  // (a second pause or resume of the one voice records nothing)
  std::vector<std::string> want = {"play Bgm room",   "stop Bgm room", "play Bgm boss", "pause Bgm boss",
                                   "resume Bgm boss", "end Bgm boss",  "play Bgm boss"};
  EXPECT_EQ(events("Bgm"), want);

  m->Play_Other_bgm("none");  // a name without a track changes nothing
  m2->Player_Boss_bgm();      // nor does asking for the boss loop leave a room loop behind
  EXPECT_FLOAT_EQ(m->cur_time, 0);
}
