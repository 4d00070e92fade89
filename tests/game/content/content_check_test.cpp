// The content check on the repository's data, and on copies of it with one
// thing taken out: the report must name exactly that thing and its file.
#include "game/content/Content_Check.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/run_game.hpp"
#include "tests/support/test_world.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Edit = std::function<void(json&)>;

// A missing or malformed file makes the parse throw, so a test stops there instead of going on
// with empty data.
json read_json(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return json::parse(in);
}

// The file is written anew from the parsed value, with one space of indent and the object keys
// sorted by the library. Its layout differs from the source; only the content counts for these
// tests.
void write_json(const std::string& path, const json& j) {
  testing_support::write_file(path, j.dump(1));
}

// Removes the entries of a list whose field has that value.
void erase_where(json& list, const char* field, const std::string& value) {
  // The loop header has no increment because erase() already returns the entry after the removed
  // one; advancing again would skip an entry, or step past the end. If nothing matches, the list
  // stays as it was, and the case that asked for the removal fails on its count of gaps.
  for (auto it = list.begin(); it != list.end();)
    it = (*it)[field] == value ? list.erase(it) : it + 1;
}

// The tests leave the repository's data alone: a test that needs a change makes it in a copy in
// its scratch folder and runs the check on that copy.
class ContentCheck : public testing_support::WorldTest {
 protected:
  // A copy of the repository's data folder in this test's scratch folder.
  std::string copy_data() {
    // The old copy is removed first because one test calls this for many cases. Otherwise the edit
    // of the previous case would still be there and a second gap would be reported; the copy would
    // also fail on files that already exist.
    std::string dst = temp_dir() + "/data";
    fs::remove_all(dst);
    fs::copy(testing_support::content_dir(), dst, fs::copy_options::recursive);
    return dst;
  }
  // Checks a data folder; "assets/..." paths resolve in the repository.
  Content_Report check(const std::string& content, const std::string& requirements = "") {
    // Only the data folder is copied, so the root stays the repository even when the content is a
    // copy. With the root beside the copy, each "assets/..." path would be reported as missing.
    Content_Check::Options o;
    o.content_dir = content;
    o.root_dir = GAME_SOURCE_DIR;
    o.requirements = requirements;
    return Content_Check::run(o);
  }
  void edit(const std::string& path, const Edit& fn) {
    json j = read_json(path);
    fn(j);
    write_json(path, j);
  }
};

TEST_F(ContentCheck, TheRepositoryContentIsComplete) {
  Content_Report report = check(testing_support::content_dir());
  // The report is streamed into the failure message, so a failing run lists the gaps by itself.
  EXPECT_TRUE(report.complete()) << report.text();
  // Groups still being made are listed, not failed; the log of the run shows them.
  for (auto& p : report.pending) std::cout << "pending: " << p.line() << "\n";
  for (auto& g : report.pending_but_complete) std::cout << "pending mark can go: " << g << "\n";
}

// One item taken out of one file of a copy: exactly one gap, in that file.
TEST_F(ContentCheck, NamesExactlyTheItemRemovedFromACopy) {
  // file is relative to the data folder, edit makes one change in its parsed JSON, and reported is
  // a part of the report that must appear after it.
  struct Case {
    const char* file;
    Edit edit;
    const char* reported;
  } cases[] = {
      {"skeletons/player.json", [](json& j) { j["animations"].erase("普攻_2"); },
       "data/skeletons/player.json: animation \"普攻_2\" missing"},
      {"skeletons/brawler.json",
       [](json& j) { j["animations"]["轻攻击_3"]["events"] = json::array(); },
       "data/skeletons/brawler.json: animation \"轻攻击_3\" has no key \"Attack_Actiom\""},
      {"skeletons/player.json",
       [](json& j) {  // the strike key moved past the point where a buffered press chains
         // The key is at 0.48 s of 0.5 s, which is 96 % of the animation. The limit of 90 % lies
         // at 0.45 s, so the key comes too late. The duration is set as well, so the result does
         // not depend on the length the animation has in the data.
         json& a = j["animations"]["普攻_1"];
         a["duration"] = 0.5;
         for (auto& e : a["events"]) e["time"] = 0.48;
       },
       "data/skeletons/player.json: animation \"普攻_1\": key \"Anim_event\" at 0.48 s is not "
       "before 90 %"},
      {"skeletons/god_daemon.json", [](json& j) { erase_where(j["skins"], "name", "一念魔"); },
       "data/skeletons/god_daemon.json: skin \"一念魔\" missing"},
      {"audio/Audio_Data_Table.json",
       [](json& j) {
         // The index 1 relies on the SFX list being the second one in the shipped table. If the
         // lists are reordered, nothing is removed here and the case fails with no gap found.
         erase_where(j["Audio_item_Tabl"][1]["Auido_item_list"], "Audio_name", "大军 筹码下砸");
       },
       "data/audio/Audio_Data_Table.json: sound \"大军 筹码下砸\" missing from the SFX list"},
      {"audio/groups.json",
       [](json& j) { j["Audio_Manager"]["audio_data_list"][0]["audio_list"] = json::array(); },
       "data/audio/groups.json: group \"落地\" of Audio_Manager is empty"},
      {"audio/groups.json",
       [](json& j) {
         // Here the whole group is removed, while the case above keeps the group and empties its
         // clips. The two are reported with different words, "missing" and "is empty".
         erase_where(j["Audio_Play"]["laser"]["audio_list"], "audio_name", "laser_start");
       },
       "data/audio/groups.json: group \"laser_start\" of Audio_Play/laser missing"},
      {"animators/Vxf.json", [](json& j) { j["states"].erase("Burst_smoke"); },
       "data/animators/Vxf.json: state \"Burst_smoke\" missing"},
      {"animators/anima_scene.json",
       [](json& j) {
         // Renames the animation that a scene key plays, not the key itself. The key is still well
         // formed, so the gap can be found only by comparing the animator with the animations in
         // the boss's skeleton file.
         for (auto& e : j["states"]["Boss_room_anim"]["events"])
           if (e["name"] == "kovran_spine" && e["string"] == "嘲讽") e["string"] = "嘲讽2";
       },
       "data/animators/anima_scene.json: state \"Boss_room_anim\": key \"kovran_spine\" at 1.6 s "
       "plays \"嘲讽2\", "
       "which data/skeletons/boss.json does not have"},
      {"animators/Phone_Panel.json",
       [](json& j) { j["states"]["Phone_Open"]["events"][0]["time"] = 0.25; },
       "data/animators/Phone_Panel.json: state \"Phone_Open\": key \"Complite_open\" at 0.25 s is "
       "not at the end"},
      {"art/head_icons.json", [](json& j) { erase_where(j["head_List"], "name", "Quillo"); },
       "data/art/head_icons.json: no head for \"Quillo\""},
      {"art/manifest.json", [](json& j) { erase_where(j["textures"], "name", "head_god"); },
       "data/art/manifest.json: texture \"head_god\" missing (the head of \"一念神\")"},
      {"art/manifest.json",
       [](json& j) { j["textures"][0]["file"] = "assets/textures/backdrops/none.png"; },
       "data/art/manifest.json: file \"assets/textures/backdrops/none.png\" missing (named at "
       "textures[0].file)"},
      {"skeletons/demo_humanoid.json",
       [](json& j) {
         // Adds an attachment that is complete apart from its texture, so the absent file is the
         // one thing to report. The change is made in a skeleton file to show that file paths are
         // followed there too, not just in the art manifest.
         j["skins"][0]["attachments"]["hand_L"]["photo"] = {
             {"type", "region"},
             {"texture", "assets/textures/demo/none.png"},
             {"width", 0.1},
             {"height", 0.1}};
       },
       "data/skeletons/demo_humanoid.json: file \"assets/textures/demo/none.png\" missing (a "
       "region attachment's texture)"},
      {"tables/Game_Data_Table.json",
       [](json& j) { erase_where(j["skill_data"], "atk_type", "砝码"); },
       "data/tables/Game_Data_Table.json: row \"砝码\" missing from skill_data"},
      {"layers.json", [](json& j) { j["layers"][7] = nullptr; },
       "data/layers.json: layer \"emoty\" missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    // A file that the repository does not hold yet cannot be edited, so its case is skipped with a
    // printed line. A passing run therefore does not prove that each case was tried; the output
    // tells.
    if (!fs::exists(testing_support::content_dir() + "/" + c.file)) {
      // Content still being made (its requirement group is marked pending).
      std::cout << "pending: " << c.file << " is not in the data yet; case skipped\n";
      continue;
    }
    // A fresh copy for each case, so that the edits do not add up.
    std::string data = copy_data();
    edit(data + "/" + c.file, c.edit);
    Content_Report report = check(data);
    // The count and the text belong together: the count shows that one removal does not set off
    // further reports, the text that the right thing was named. Either check alone would let a
    // wrong report through.
    EXPECT_EQ(report.count(), 1) << report.text();
    EXPECT_TRUE(report.mentions(c.reported)) << report.text();
  }
}

// Scenes and templates name skeleton animations, skins, bones, files and
// texts; each must be there. The fixture is one template with a fighter-like
// tree on the demo skeleton, and a scene with an instance of it.
// The shown texts: both languages for every key, and every text of the
// layouts the game shows in the tables (or it would stay Chinese in English).
TEST_F(ContentCheck, EveryShownTextHasBothLanguages) {
  // The cases break one rule each: a key absent from either language, an empty text, one English
  // text for two keys whose Chinese differs, and a character the font cannot draw. In the fourth,
  // "pause.resume" becomes "Pause", which "action.pause" already has, so the English text no
  // longer tells which Chinese text belongs to it.
  struct Case {
    const char* file;
    Edit edit;
    const char* reported;
  } cases[] = {
      {"texts/en.json", [](json& j) { j.erase("pause.resume"); },
       "data/texts/en.json: key \"pause.resume\" missing (the other languages have it)"},
      {"texts/zh.json", [](json& j) { j["phone.laser.text"] = ""; },
       "data/texts/zh.json: key \"phone.laser.text\" has no text"},
      {"texts/zh.json", [](json& j) { j.erase("phone.laser.text"); },
       "data/texts/zh.json: key \"phone.laser.text\" missing"},
      {"texts/en.json", [](json& j) { j["pause.resume"] = "Pause"; },
       "data/texts/en.json: text \"Pause\" stands for \"action.pause\" and \"pause.resume\", which "
       "differ in zh"},
      {"texts/en.json", [](json& j) { j["pause.resume"] = "Resume ☃"; },
       "data/texts/en.json: text of \"pause.resume\": assets/fonts/game_subset.ttf has no glyph for \"☃\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    std::string data = copy_data();
    edit(data + "/" + c.file, c.edit);
    Content_Report report = check(data);
    EXPECT_EQ(report.count(), 1) << report.text();
    EXPECT_TRUE(report.mentions(c.reported)) << report.text();
  }
  // A label of the menu that no table holds.
  std::string data = copy_data();
  // The label is replaced in the raw text, so the test need not know where it sits in the scene.
  // The quotes are part of the search, which keeps it from matching inside a longer label. If the
  // menu loses this label, find() returns npos and replace() throws, so the test cannot pass
  // without having made its change.
  std::string menu = testing_support::read_file(data + "/scenes/Main_Menu.json");
  std::string from = "\"清除存档\"";
  menu.replace(menu.find(from), from.size(), "\"清除全部存档\"");
  testing_support::write_file(data + "/scenes/Main_Menu.json", menu);
  Content_Report report = check(data);
  EXPECT_EQ(report.count(), 1) << report.text();
  // The place in the scene is left out of the expected text, so moving the button does not break
  // the test.
  EXPECT_TRUE(report.mentions("text \"清除全部存档\" at ")) << report.text();
  EXPECT_TRUE(report.mentions("(it would not change language)")) << report.text();
}

TEST_F(ContentCheck, ScenesAndTemplatesNameOnlyWhatExists) {
  // The edits below address this tree by index: children[0] is Anim with the skeleton, children[1]
  // is Look with the sprite, and components[1] of the root is the text. Changing the order here
  // means changing the cases as well. Man_Control names its skeleton through "@anim", and the bone
  // follower sits below Anim, so both are checked against the demo skeleton.
  const json fixture = json::parse(R"({"object": {
      "name": "Checked", "id": "root",
      "components": [{"type": "Man_Control", "anim_trans": "@anim",
                      "state_spine__list": [{"state_anim": "walk", "type": "walk"},
                                            {"state_anim": "普攻_1", "type": "attack"}]},
                     {"type": "TextRenderer", "text": "星核,启动！"}],
      "children": [{"id": "anim", "name": "Anim",
                    "components": [{"type": "SkeletonAnimation", "skeleton_data": "skeletons/demo_humanoid.json",
                                    "initial_animation": "idle", "initial_skin": "red"}],
                    "children": [{"name": "Hand", "components": [{"type": "BoneFollower", "bone_name": "hand_R"}]}]},
                   {"name": "Look", "components": [{"type": "SpriteRenderer",
                                                    "texture": "assets/textures/effects/hit_vxf_1.png"},
                                                   {"type": "Animator", "controller": "animators/Vxf.json"}]}]}})");
  // Instance a is plain; instance b has another name and an override, so a gap in b is reported
  // under "Renamed" and not under "Checked". An override key is the object's name, a colon and the
  // component type.
  const json scene = json::parse(R"({"objects": [{"template": "Check_Fixture", "id": "a"},
                                                 {"template": "Check_Fixture", "id": "b", "name": "Renamed",
                                                  "overrides": {"Anim:SkeletonAnimation": {"initial_skin": "blue"}}}]})");
  // A null edit leaves that file as written, and a null reported means that no gap is expected.
  // The first case uses this to show that the fixture itself is complete; without it, a gap in the
  // fixture could be taken for the result of an edit.
  struct Case {
    const char* what;
    Edit on_template;  // changes the template
    Edit on_scene;     // changes the scene
    const char* reported;
  } cases[] = {
      {"as written", nullptr, nullptr, nullptr},
      {"initial animation",
       [](json& t) { t["object"]["children"][0]["components"][0]["initial_animation"] = "跑"; },
       nullptr,
       "data/templates/Check_Fixture.json: Checked/Anim: SkeletonAnimation.initial_animation "
       "\"跑\" is not an "
       "animation of data/skeletons/demo_humanoid.json"},
      {"state animation",
       [](json& t) {
         // Entry 1 is the state of type "attack", and the report names the state by that type.
         t["object"]["components"][0]["state_spine__list"][1]["state_anim"] = "普攻_9";
       },
       nullptr,
       "data/templates/Check_Fixture.json: Checked: Man_Control: state attack plays \"普攻_9\", "
       "which "
       "data/skeletons/demo_humanoid.json does not have"},
      {"bone",
       [](json& t) {
         t["object"]["children"][0]["children"][0]["components"][0]["bone_name"] = "hand_Q";
       },
       nullptr,
       "Checked/Anim/Hand: BoneFollower.bone_name \"hand_Q\" is not a bone of "
       "data/skeletons/demo_humanoid.json"},
      {"texture",
       [](json& t) {
         t["object"]["children"][1]["components"][0]["texture"] = "assets/textures/none.png";
       },
       nullptr, "data/templates/Check_Fixture.json: file \"assets/textures/none.png\" missing"},
      {"skeleton file",
       [](json& t) {
         // The animation, skin and bone names of the template can no longer be compared with
         // anything once the skeleton file is gone. Still just one gap may be reported: the file,
         // not each name that depended on it.
         t["object"]["children"][0]["components"][0]["skeleton_data"] = "skeletons/none.json";
       },
       nullptr, "data/templates/Check_Fixture.json: file \"skeletons/none.json\" missing"},
      {"text", [](json& t) { t["object"]["components"][1]["text"] = "星核龘"; }, nullptr,
       "data/templates/Check_Fixture.json: text \"星核龘\" at object.components[1].text: "
       "assets/fonts/game_subset.ttf has no glyph for \"龘\""},
      {"field name", [](json& t) { t["object"]["components"][0]["Max_Healt"] = 3; }, nullptr,
       "data/templates/Check_Fixture.json: the template loader refuses it: Checked: "
       "Man_Control.Max_Healt: unknown field"},
      {"override", nullptr,
       [](json& s) {
         // The template keeps its valid skin; only the value set by the scene is wrong. The gap
         // must therefore be placed in the scene file and not in the template.
         s["objects"][1]["overrides"]["Anim:SkeletonAnimation"]["initial_skin"] = "purple";
       },
       "data/scenes/Check_Fixture.json: Renamed/Anim: SkeletonAnimation.initial_skin \"purple\" is "
       "not a skin"},
      {"override target", nullptr,
       [](json& s) {
         // The override sets no fields, so the unknown target alone must be enough for a report.
         s["objects"][1]["overrides"] = json::parse(R"({"Arm:SkeletonAnimation": {}})");
       },
       "data/scenes/Check_Fixture.json: Renamed: override \"Arm:SkeletonAnimation\" names no "
       "component"},
      {"template", nullptr, [](json& s) { s["objects"][0]["template"] = "Nope"; },
       "data/scenes/Check_Fixture.json: @a: template \"Nope\" missing (data/templates/Nope.json)"},
      {"template containing itself",
       [](json& t) { t["object"]["children"].push_back({{"template", "Check_Fixture"}}); }, nullptr,
       "data/templates/Check_Fixture.json: the template loader refuses it: Checked/Check_Fixture: "
       "template: a template contains itself: \"Check_Fixture\" -> \"Check_Fixture\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string data = copy_data();
    // The edits change what they are given, so each case works on its own copies of the two
    // fixtures.
    json t = fixture, s = scene;
    if (c.on_template) c.on_template(t);
    if (c.on_scene) c.on_scene(s);
    // The file name is what the scene's "template" field refers to, so it must stay equal to
    // "Check_Fixture". The template and the scene can share the name because they lie in different
    // folders.
    write_json(data + "/templates/Check_Fixture.json", t);
    write_json(data + "/scenes/Check_Fixture.json", s);
    Content_Report report = check(data);
    // A gap of the template is not repeated for its instances in the scene.
    EXPECT_EQ(report.count(), c.reported ? 1 : 0) << report.text();
    if (c.reported) EXPECT_TRUE(report.mentions(c.reported)) << report.text();
  }
}

// An override can reach a component of a template placed inside the
// instance's template (the HUD's panels): the fields go on to the inner
// instance and are checked there.
TEST_F(ContentCheck, OverridesReachATemplatePlacedInsideATemplate) {
  // The skin "red" is valid, so in the cases below a wrong skin can only come from the override.
  const json inner = json::parse(R"({"object": {"name": "Inner",
      "components": [{"type": "SkeletonAnimation", "skeleton_data": "skeletons/demo_humanoid.json",
                      "initial_animation": "idle", "initial_skin": "red"}]}})");
  // The inner template is placed twice, once under its own name and once as "Second", so the cases
  // can show that an override reaches the instance it names.
  const json outer = json::parse(R"({"object": {"name": "Outer",
      "children": [{"template": "Check_Inner"}, {"template": "Check_Inner", "name": "Second"}]}})");
  // In the case "Inner:Animator" the object exists but has no such component. The message then
  // quotes just "Animator", because the part before the colon was already used to pick the inner
  // instance. For "Missing" no instance is found, and the whole key is quoted.
  struct Case {
    const char* key;
    const char* skin;
    const char* reported;
  } cases[] = {
      {"Inner:SkeletonAnimation", "blue", nullptr},
      {"Second:SkeletonAnimation", "blue", nullptr},
      {"Inner:SkeletonAnimation", "purple", "Outer/Inner: SkeletonAnimation.initial_skin \"purple\" is not a skin"},
      {"Second:SkeletonAnimation", "purple", "Outer/Second: SkeletonAnimation.initial_skin \"purple\" is not a skin"},
      {"Inner:Animator", "blue", "override \"Animator\" names no component of template \"Check_Inner\""},
      {"Missing:SkeletonAnimation", "blue", "override \"Missing:SkeletonAnimation\" names no component"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.skin);
    std::string data = copy_data();
    write_json(data + "/templates/Check_Inner.json", inner);
    write_json(data + "/templates/Check_Outer.json", outer);
    // json::array is spelled out because the library reads a brace list of pairs that begin with a
    // string as an object, while the scene needs a list of objects. The innermost pair gives the
    // override: the key of the case, holding one field, initial_skin.
    json scene = {{"objects", json::array({{{"template", "Check_Outer"},
                                            {"overrides", {{c.key, {{"initial_skin", c.skin}}}}}}})}};
    write_json(data + "/scenes/Check_Nested.json", scene);
    Content_Report report = check(data);
    EXPECT_EQ(report.count(), c.reported ? 1 : 0) << report.text();
    if (c.reported) EXPECT_TRUE(report.mentions(c.reported)) << report.text();
  }
}

// Names the code compares against values the level holds (the rooms).
TEST_F(ContentCheck, SceneFieldsHoldTheNamesTheCodeCompares) {
  std::string data = copy_data();
  // The names are placed where a shallow search would miss them: 第二关 is the second entry of its
  // list, and the trigger is on a child object, not on a top-level one.
  write_json(data + "/scenes/Check_Rooms.json", json::parse(R"({"objects": [
      {"name": "Rooms", "components": [{"type": "Bound_Manager",
        "Level_Enemy": [{"Level_Name": "第一关"}, {"Level_Name": "第二关"}]}]},
      {"name": "Exit", "children": [{"name": "Door", "components": [
        {"type": "Level_Enter_Trigger", "enter_level": "第一关"}]}]}]})"));
  // The path "Level_Enemy.Level_Name" leads through a list, so a name counts as present if one of
  // the entries has it. Three names are asked for; 第二关 and 第一关 are in the scene and 第五关 is not,
  // which gives the single gap expected below.
  json r = {{"format", "content-requirements/1"},
            {"scene_fields",
             {{{"file", "scenes/Check_Rooms.json"},
               {"component", "Bound_Manager"},
               {"path", "Level_Enemy.Level_Name"},
               {"names", json::array({{{"name", "第二关"}}, {{"name", "第五关"}}})}},
              {{"file", "scenes/Check_Rooms.json"},
               {"component", "Level_Enter_Trigger"},
               {"path", "enter_level"},
               {"names", json::array({{{"name", "第一关"}}})}}}}};
  std::string path = temp_dir() + "/requirements.json";
  write_json(path, r);
  Content_Report report = check(data, path);
  EXPECT_EQ(report.count(), 1) << report.text();
  EXPECT_TRUE(
      report.mentions("data/scenes/Check_Rooms.json: no Bound_Manager with "
                      "Level_Enemy.Level_Name \"第五关\""))
      << report.text();
}

// A group marked pending lists its gaps without failing the check, and says
// when the mark can go; the same gap unmarked fails it.
TEST_F(ContentCheck, PendingGroupsListTheirGapsWithoutFailing) {
  // Two kinds with opposite roles: ghost names a skeleton file that is not there, while demo has
  // all it asks for and is still marked pending. A null argument removes the mark of ghost only;
  // that of demo stays in both runs.
  auto requirements = [&](const char* pending_mark) {
    json kind = {{"kind", "ghost"}, {"skeleton", "skeletons/ghost.json"}};
    if (pending_mark) kind["pending"] = pending_mark;
    json r = {{"format", "content-requirements/1"},
              {"fighters",
               {{"kinds", json::array({kind,
                                       {{"kind", "demo"},
                                        {"skeleton", "skeletons/demo_humanoid.json"},
                                        {"pending", "art"},
                                        {"animations", json::array({{{"name", "walk"}}})}}})}}}};
    std::string path = temp_dir() + "/requirements.json";
    write_json(path, r);
    return path;
  };
  // The gap of ghost goes to the pending list, so the report still counts as complete.
  Content_Report pending = check(testing_support::content_dir(), requirements("fighters_art"));
  EXPECT_TRUE(pending.complete()) << pending.text();
  ASSERT_EQ(pending.pending.size(), 1u) << pending.text();
  EXPECT_EQ(pending.pending[0].line(),
            "data/skeletons/ghost.json: file missing (the skeleton of the ghost kind) [pending: "
            "fighters_art]");
  // The demo kind has no gap left, so its mark has become needless and is listed here, together
  // with the reason written in the mark.
  ASSERT_EQ(pending.pending_but_complete.size(), 1u);
  EXPECT_EQ(pending.pending_but_complete[0], "fighter demo (marked pending: art)");

  // Writes the same requirements again without the mark on ghost. The gap itself is unchanged, but
  // now it counts as a failure.
  Content_Report failing = check(testing_support::content_dir(), requirements(nullptr));
  EXPECT_EQ(failing.count(), 1) << failing.text();
  EXPECT_TRUE(failing.mentions("data/skeletons/ghost.json: file missing")) << failing.text();
}

TEST_F(ContentCheck, ABrokenRequirementsFileIsReported) {
  // Each text has one mistake, from unfinished JSON and a format the check does not know to
  // unknown keys, a value of the wrong type and a group without its file. The messages give the
  // path of the key, such as fighters.kinds[0].animations[0], so that it can be found in a long
  // file.
  struct Case {
    const char* text;
    const char* reported;
  } cases[] = {
      {"{\"format\": ", "cannot be read"},
      {"{\"format\": \"content-requirements/2\"}", "format must be \"content-requirements/1\""},
      {"{\"format\": \"content-requirements/1\", \"fighter\": {}}", "unknown key \"fighter\""},
      // A misspelt key would drop its check without a word.
      {R"({"format": "content-requirements/1", "fighters": {"kinds": [{"kind": "demo",
          "skeleton": "skeletons/demo_humanoid.json",
          "animations": [{"name": "walk", "event": [{"name": "Anim_event"}]}]}]}})",
       "fighters.kinds[0].animations[0]: unknown key \"event\""},
      {R"({"format": "content-requirements/1",
          "audio": {"table": "audio/Audio_Data_Table.json", "sounds": {"name": "x"}}})",
       "audio.sounds: expected a list"},
      {R"({"format": "content-requirements/1", "heads": {"manifest": "art/manifest.json"}})",
       "a group names no file for the HUD's head icons"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string path = testing_support::write_file(temp_dir() + "/requirements.json", c.text);
    Content_Report report = check(testing_support::content_dir(), path);
    // The content is the repository's own, so the one report must come from the requirements file.
    EXPECT_EQ(report.count(), 1) << report.text();
    EXPECT_TRUE(report.mentions(c.reported)) << report.text();
  }
  // A requirements file that does not exist must be reported too. Treated as an empty list, it
  // would demand nothing and the check would pass.
  Content_Report none = check(testing_support::content_dir(), temp_dir() + "/nothing.json");
  EXPECT_TRUE(none.mentions("file missing (it lists what the content must hold)")) << none.text();
}

#if defined(__unix__) || defined(__APPLE__)
using testing_support::Outcome;
using testing_support::run_game;

TEST_F(ContentCheck, TheGameChecksItsContentFromTheCommandLine) {
  // The save folder is put in the scratch folder, so the run does not touch the saves of whoever
  // starts the tests.
  std::vector<std::string> base{"--headless", "--data-dir", temp_dir() + "/save",
                                "--check-content"};
  Outcome ok = run_game(base);
  // The exit code carries the result for scripts: 0 when the content is complete and 1, as checked
  // further down, when something is missing.
  EXPECT_EQ(ok.code, 0) << ok.output;
  EXPECT_NE(ok.output.find("content check: complete"), std::string::npos) << ok.output;

  // A copy beside the repository's assets, with one sound gone.
  std::string data = copy_data();
  // The copied files name their pictures and sounds by "assets/..." paths, but only the data
  // folder was copied. With the link beside it these paths resolve, and the removed sound stays
  // the only gap.
  fs::create_directory_symlink(fs::path(GAME_SOURCE_DIR) / "assets", temp_dir() + "/assets");
  edit(data + "/audio/Audio_Data_Table.json", [](json& j) {
    erase_where(j["Audio_item_Tabl"][1]["Auido_item_list"], "Audio_name", "其他_游戏胜利");
  });
  std::vector<std::string> broken = base;
  // Only --content is added, so the two runs differ in nothing but the data they check.
  broken.insert(broken.end(), {"--content", data});
  Outcome bad = run_game(broken);
  EXPECT_EQ(bad.code, 1) << bad.output;
  EXPECT_NE(
      bad.output.find(
          "data/audio/Audio_Data_Table.json: sound \"其他_游戏胜利\" missing from the SFX list"),
      std::string::npos)
      << bad.output;
  // The summary must give the number as well: one sound was removed, so a higher number would mean
  // that the copy or the link to the assets is incomplete.
  EXPECT_NE(bad.output.find("content check: 1 missing"), std::string::npos) << bad.output;
}
#endif

}  // namespace
