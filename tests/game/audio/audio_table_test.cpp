// The audio table: the loader (field names of the records, errors naming the
// file and field, repository-relative clip paths), the lookup by category and
// exact name, and the shipped table and groups holding every name the game asks for.
#include <filesystem>

#include "engine/io/files.hpp"
#include "tests/game/audio/audio_fixture.hpp"

namespace {

class AudioTable : public AudioGameTest {
 protected:
  // A table whose lists test the lookup rules; returns its file path.
  std::string lookup_table() {
    std::string sfx = clip("sfx_hit"), ui = clip("ui_hit"), first = clip("first_list"),
                second = clip("second_list"), slam = clip("chip_slam"), bgm = clip("theme", 1.0);
    return file("table.json", R"({
      "Audio_item_Tabl": [
        {"Type": "BGM", "Auido_item_list": [{"Audio_name": "BGM_大军", "Auido_clip": ")" +
                                  bgm + R"("}]},
        {"Type": "SFX", "Auido_item_list": [
          {"Audio_name": "受击_1", "Auido_clip": ")" +
                                  sfx + R"("},
          {"Audio_name": "大军 筹码下砸", "Auido_clip": ")" +
                                  slam + R"("},
          {"Audio_name": "双", "Auido_clip": ")" +
                                  first + R"("},
          {"Audio_name": "双", "Auido_clip": ")" +
                                  second + R"("},
          {"Audio_name": "空的", "Auido_clip": ""}]},
        {"Type": "SFX", "Auido_item_list": [{"Audio_name": "只在第二个表", "Auido_clip": ")" +
                                  second + R"("}]},
        {"Type": "UI", "Auido_item_list": [{"Audio_name": "受击_1", "Auido_clip": ")" +
                                  ui + R"("},
                                         {"Audio_name": "UI_暂停按钮", "Auido_clip": ")" +
                                  ui + R"("}]},
        {"Type": 4, "Auido_item_list": []}
      ],
      "Cat_list": []})");
  }
};

TEST_F(AudioTable, LookupTakesTheFirstListOfTheCategoryAndTheFirstExactName) {
  Audio_Manager* m = make_manager("\"Audio_Table\": \"" + lookup_table() + "\"");
  ASSERT_NE(m, nullptr);
  struct Case {
    Audio_Type type;
    const char* name;
    const char* played;  // clip name on the effects source; empty: nothing
  } cases[] = {
      {Audio_Type::SFX, "受击_1", "sfx_hit"},  // the SFX list, not the UI one of the same name
      {Audio_Type::UI, "受击_1", "ui_hit"},    // and the other way round
      {Audio_Type::SFX, "大军 筹码下砸", "chip_slam"},  // the space is part of the name
      {Audio_Type::SFX, "大军_筹码下砸", ""},
      {Audio_Type::SFX, "受击", ""},          // no prefix match
      {Audio_Type::SFX, "双", "first_list"},  // first item of a repeated name
      {Audio_Type::SFX, "只在第二个表", ""},  // a second list of a category is never read
      {Audio_Type::SFX, "空的", ""},          // an item without a clip
      {Audio_Type::Kelvar, "受击_1", ""},     // a category with no list
      {Audio_Type::BGM, "BGM_大军", "theme"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    null()->clear();
    m->Play_vxf_audio(c.type, c.name);
    auto ev = events("Sxf");
    if (*c.played) {
      ASSERT_EQ(ev.size(), 1u);
      EXPECT_EQ(ev[0], std::string("play Sxf ") + c.played);
      ASSERT_NE(m->Get_Clip(c.type, c.name), nullptr);
      EXPECT_EQ(m->Get_Clip(c.type, c.name)->name(), c.played);
    } else {
      EXPECT_TRUE(ev.empty());
      EXPECT_EQ(m->Get_Clip(c.type, c.name), nullptr);
    }
  }
}

TEST_F(AudioTable, ByPrefixTheNameChoosesTheCategoryAndAnUnknownPrefixPlaysNothing) {
  Audio_Manager* m = make_manager("\"Audio_Table\": \"" + lookup_table() + "\"");
  m->Play_single_audio(std::string("UI_暂停按钮"));  // category UI from "UI_"
  EXPECT_EQ(plays("ui_hit", "Sxf"), 1u);
  null()->clear();
  m->Play_single_audio(std::string("受击_1"));  // "受击" names no category
  m->Play_single_audio(std::string("SFXX_1"));
  m->Play_single_audio(std::string(""));
  EXPECT_TRUE(events("Sxf").empty());
}

TEST_F(AudioTable, BadTablesAreRefusedWithTheFileAndFieldAndTheManagerPlaysNothing) {
  struct Case {
    const char* text;
    const char* message;  // part of the error
  } cases[] = {
      {R"({"Audio_item_Tabl": [{"Type": "Music", "Auido_item_list": []}]})",
       "Audio_item_Tabl[0].Type"},
      {R"({"Audio_item_Tabl": [{"Type": "SFX", "Audio_item_list": []}]})",
       "Audio_item_list: unknown field"},
      {R"({"Audio_item_Tabl": [{"Type": "SFX", "Auido_item_list": [{"Audio_name": 3}]}]})",
       "Auido_item_list[0].Audio_name"},
      {R"({"Audio_item_Tabl": {}})", "Audio_item_Tabl"},
      {R"([1, 2])", "expected an object"},
      {R"({"Audio_item_Tabl": [)", "malformed JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Audio_Data_Table::parse_text("bad.json", c.text);
      ADD_FAILURE() << "accepted";
    } catch (const eng::DataError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // Through a manager: one warning, then silence.
  std::string bad = file("bad.json", cases[0].text);
  Audio_Manager* m = make_manager("\"Audio_Table\": \"" + bad + "\"");
  m->Play_vxf_audio(Audio_Type::SFX, "受击_1");
  EXPECT_TRUE(m->Play_CD_audio(Audio_Type::SFX, "受击_1"));
  m->Play_Other_bgm("BGM_大军");
  EXPECT_TRUE(events("Sxf").empty());
  EXPECT_TRUE(testing_support::log_has("audio table not loaded", eng::LogLevel::Warning));
}

// The shipped data: every name the game plays is in the category it is played
// from, and every clip (paths relative to the repository) can be read.
TEST(AudioContent, TheShippedTableAndGroupsHoldEveryNameTheGameAsksFor) {
  eng::files::set_data_path(testing_support::content_dir());
  auto table = Audio_Data_Table::parse_file("audio/Audio_Data_Table.json");
  ASSERT_NE(table, nullptr);
  std::vector<std::string> sfx = {"UI_阻止按钮",          "UI_暂停按钮",      "UI_大按钮通用",
                                  "其他_游戏胜利",        "其它_大军_出场",   "大军 筹码下砸",
                                  "攻击_赌神_牌没有问题", "攻击_赌神_眼神杀", "攻击_赌神_我要验牌",
                                  "攻击_赌神_给我擦皮鞋", "其它_赌神_开牌",   "其它_赌神_击败敌人",
                                  "受击_赌神_小瘪三",     "攻击_投牌",        "攻击_斧头帮",
                                  "攻击_改花色",          "受击_击倒大军",    "场景_物品掉落",
                                  "场景_木头打碎"};
  for (int i = 1; i <= 4; ++i) sfx.push_back("受击_" + std::to_string(i));
  for (int i = 1; i <= 6; ++i) sfx.push_back("攻击_" + std::to_string(i));
  auto check = [&](Audio_Type type, const std::string& name) {
    SCOPED_TRACE(name);
    const Audio_Item* item = table->find(type, name);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->Auido_clip) << item->Auido_clip.path();
    EXPECT_GT(item->Auido_clip->length(), 0.05f);
  };
  for (const auto& n : sfx) check(Audio_Type::SFX, n);
  check(Audio_Type::BGM, "BGM_大军");
  // The army's theme must outlast any fight: both managers count it down.
  EXPECT_GE(table->find(Audio_Type::BGM, "BGM_大军")->Auido_clip->length(), 15 * 60.0f);

  auto groups = load_Audio_Groups("audio/groups.json", "Audio_Manager");
  ASSERT_TRUE(groups.found);
  for (const char* g : {"落地", "打击", "空挥"}) {
    SCOPED_TRACE(g);
    const Audio_Data* d = find_Audio_Data(groups.list, g);
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->audio_list.empty());
    for (const auto& c : d->audio_list) EXPECT_TRUE(c) << c.path();
  }
  struct Owner {
    const char* key;
    std::vector<const char*> names;
  } owners[] = {{"player_control", {"雷击"}},
                {"Man_Control", {"攻击", "受击"}},
                {"GodDaemon_Control", {"攻击_1", "攻击_2", "受击"}},
                {"Korvan_Humam_Control", {"攻击"}},
                {"Baby_control", {"吸收"}},
                {"shaweima_build", {"受击"}},
                {"room_audio_play", {"shoot", "回血"}},
                {"laser", {"激光"}}};
  for (const Owner& o : owners) {
    SCOPED_TRACE(o.key);
    auto g = load_Audio_Groups("audio/groups.json", std::string("Audio_Play/") + o.key);
    ASSERT_TRUE(g.found);
    for (const char* n : o.names) {
      const Audio_Data* d = find_Audio_Data(g.list, n);
      ASSERT_NE(d, nullptr) << n;
      ASSERT_FALSE(d->audio_list.empty()) << n;
      EXPECT_TRUE(d->audio_list.front()) << d->audio_list.front().path();
    }
  }
  eng::AudioClip::clear_cache();
}

// The shipped fight-scene template: both managers share one music source,
// so one track is heard at a time.
TEST_F(AudioTable, TheFightTemplateSharesTheMusicSourceBetweenBothManagers) {
  world().instantiate(eng::PrefabLibrary::get("Game_Audio"));
  ASSERT_TRUE(Audio_Manager::Instance);
  ASSERT_TRUE(Audio_2_Manager::Instance);
  Audio_Manager* m = Audio_Manager::Instance.get();
  Audio_2_Manager* m2 = Audio_2_Manager::Instance.get();
  EXPECT_EQ(m->Bgm_Audio_source.get(), m2->Bgm_Audio_source.get());
  EXPECT_EQ(events("Bgm_Audio_source"), std::vector<std::string>{"play Bgm_Audio_source street"});
  EXPECT_NEAR(m->bgm_lenth, 60.952f, 0.01f);

  m->Play_Other_bgm("BGM_大军");  // entering the last room
  m2->Player_Boss_bgm();          // the end of the boss cutscene
  std::vector<std::string> want = {"play Bgm_Audio_source street", "stop Bgm_Audio_source street",
                                   "play Bgm_Audio_source boss", "stop Bgm_Audio_source boss",
                                   "play Bgm_Audio_source boss"};
  EXPECT_EQ(events("Bgm_Audio_source"), want);

  m->Play_Random_auido("打击");
  m->Play_vxf_audio(Audio_Type::SFX, "UI_大按钮通用");
  EXPECT_EQ(null()->count(eng::AudioOp::Play), 5u);  // three music starts, the hit and the button
  EXPECT_EQ(plays("ui_big_button", "Sxf_Audio_source"), 1u);
  m2->Pasue_Bgm();  // a panel opens
  EXPECT_FALSE(m->Bgm_Audio_source->is_playing());
}

}  // namespace
