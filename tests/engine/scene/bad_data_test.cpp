// Scene and template files with mistakes in them: every error names the file,
// the object path and the field, and a failing load changes nothing.
#include <gtest/gtest.h>

#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "tests/support/probe.hpp"

using eng::GameObject;
using testing_support::journal;
using testing_support::TestProbe;

namespace {

// Writes small JSON scene and template files into a temporary folder, loads them by name and
// checks what the loader reports or sets. A table of faulty scenes feeds two tests. One loads at
// once and reads the thrown error's text; the other queues the load, runs a frame and checks that
// the running scene is unchanged and the error is logged. A last test loads a correct file and
// reads its values back. The cases share one file name, so a case's text must be written just
// before its load.
enum class Mood { calm, angry };

}  // namespace

// These are the spellings a file may use. The case with "sleepy" expects the message to offer them
// in this order, as "calm, angry".
ENG_ENUM_NAMES(Mood, {"calm", Mood::calm}, {"angry", Mood::angry});

namespace {

// Carries one field of every kind the loader reads.
class FieldsProbe : public TestProbe {
  ENG_COMPONENT(FieldsProbe)
 public:
  // The cases refuse 1.5 and "three", and also 4294967301, which is 2^32 + 5 and would wrap to 5
  // in 32 bits. Even 2147483647, which a 32-bit int can hold, is expected to be out of range.
  int count = 0;
  // A JSON number can be finite as a double and still not fit here: -1e300 must be reported as out
  // of range, not stored as minus infinity.
  float speed = 0;
  bool flag = false;
  std::string title;
  eng::Vec3 offset;
  eng::Color tint;
  // The default differs from the "angry" in the good file, so reading angry back proves that the
  // loader set it.
  Mood mood = Mood::calm;
  std::vector<int> values;
  eng::PrefabRef tpl;
  std::string table;  // a content file

  // The strings given here are both the JSON keys and the names that errors print after
  // "FieldsProbe.". The base call keeps the inherited target, peer and place readable; without it
  // the reference cases would fail as unknown fields instead.
  void visit_fields(eng::FieldVisitor& v) override {
    TestProbe::visit_fields(v);
    v.field("count", count);
    v.field("speed", speed);
    v.field("flag", flag);
    v.field("title", title);
    v.field("offset", offset);
    v.field("tint", tint);
    v.field("mood", mood);
    // Errors inside the list carry the element's index, counted from zero: "x" in [1, "x"] is
    // reported as values[1].
    v.field("values", values);
    v.field("tpl", tpl);
    // Held in a std::string just like title, but visited as a path, so that absolute names and
    // names that climb out of the content folder are refused.
    v.visit_content_path("table", table);
  }
};
ENG_REGISTER_COMPONENT(FieldsProbe);

class BadData : public testing_support::ProbeTest {
 protected:
  // Prepares the templates that the cases name. Spark is sound; the others are each wrong in one
  // way, and stay harmless until a case refers to them.
  void SetUp() override {
    ProbeTest::SetUp();
    scenes = temp_dir() + "/scenes";
    templates = temp_dir() + "/templates";
    std::filesystem::create_directories(scenes);
    // Spark holds a TestProbe and nothing else. The override cases rely on that: "lable" fails as
    // a field of a component that is there, FieldsProbe as a component that is not.
    testing_support::write_file(
        templates + "/Spark.json",
        R"({"object": {"name": "Spark", "components": [{"type": "TestProbe"}]}})");
    // Templates that contain themselves, directly and through another one.
    testing_support::write_file(templates + "/Loop.json",
                                R"({"object": {"name": "Loop", "children": [{"template": "Loop"}]}})");
    // Neither file is wrong alone; the loop shows only when Ping asks for Pong and Pong asks for
    // Ping again.
    testing_support::write_file(templates + "/Ping.json",
                                R"({"object": {"name": "Ping", "children": [{"template": "Pong"}]}})");
    testing_support::write_file(templates + "/Pong.json",
                                R"({"object": {"name": "Pong", "children": [{"template": "Ping"}]}})");
    // A directory with a file's name: the path for template "Folder" exists but cannot be read as
    // JSON, and the message must say so.
    std::filesystem::create_directories(templates + "/Folder.json");
    // The mistake sits in a child, so the expected object path is Broken/Part, counted from the
    // template's own root and not from the scene's.
    testing_support::write_file(
        templates + "/Broken.json",
        R"({"object": {"name": "Broken", "children": [{"name": "Part", "components": [{"type": "FieldsProbe", "speeed": 2}]}]}})");
    world().set_scene_folder(scenes);
    // The folder is set on the library through a static call, not on the world, so each test
    // points it at its own temporary folder again.
    eng::PrefabLibrary::set_folder(templates);
  }
  std::string scenes, templates;
};

// One mistake per case, inside Root/Kid unless the case says otherwise.
struct BadCase {
  // Goes into SCOPED_TRACE, so a failed check inside the loops tells which case it belongs to.
  const char* what;
  std::string kid;  // the Kid object's JSON members, or a whole file when raw is set
  std::vector<std::string> expect;  // pieces the message must hold (besides the file name)
  // Last and false by default, so ordinary cases leave it out. It is set where a case supplies the
  // whole file text, such as JSON that breaks off or a file without an object list.
  bool raw = false;
};

// Plain is the target for "@plain" and carries no probe, which the wrong-kind case needs. The
// case's members are pasted after Kid's name, so a case that gives "name" again makes the key
// appear twice; those cases expect just "Root" in the path.
std::string scene_text(const BadCase& c) {
  if (c.raw) return c.kid;
  return std::string(R"({"objects": [
      {"id": "plain", "name": "Plain"},
      {"name": "Root", "children": [{"name": "Kid", )") +
         c.kid + "}]}]}";
}

// Kid with `levels` more objects nested under it.
std::string nested(int levels) {
  // Openings and closings grow in step, so the brackets match: nested(1) gives "children":
  // [{"name": "n0", "tag": "deep"}]. With 70 levels the text is about 145 brackets deep, past the
  // 64 levels for objects but under the parser's 256, so the object limit is the one that answers.
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += R"("children": [{"name": "n)" + std::to_string(i) + "\", ";
    close += "}]";
  }
  return open + R"("tag": "deep")" + close;
}

// Both tests below walk this table, so a new entry is tried as an immediate load and as a queued
// one. The expected pieces are substrings, looked for separately and in no order. The template
// "../scenes/Bad" points at a file that does exist by then, so its refusal comes from the path and
// not from a missing file.
const BadCase kCases[] = {
    {"unknown component",
     R"("components": [{"type": "NoSuchThing"}])",
     {"Root/Kid", "unknown component \"NoSuchThing\""}},
    {"unknown field",
     R"("components": [{"type": "FieldsProbe", "speeed": 2}])",
     {"Root/Kid", "FieldsProbe.speeed", "unknown field"}},
    {"string for an integer",
     R"("components": [{"type": "FieldsProbe", "count": "three"}])",
     {"Root/Kid", "FieldsProbe.count", "expected an integer"}},
    {"fraction for an integer",
     R"("components": [{"type": "FieldsProbe", "count": 1.5}])",
     {"Root/Kid", "FieldsProbe.count", "expected an integer"}},
    {"integer out of range",
     R"("components": [{"type": "FieldsProbe", "count": 1e12}])",
     {"Root/Kid", "FieldsProbe.count", "out of range"}},
    {"number for a boolean",
     R"("components": [{"type": "FieldsProbe", "flag": 1}])",
     {"Root/Kid", "FieldsProbe.flag", "true or false"}},
    {"short vector",
     R"("components": [{"type": "FieldsProbe", "offset": [1]}])",
     {"Root/Kid", "FieldsProbe.offset"}},
    {"bad colour",
     R"("components": [{"type": "FieldsProbe", "tint": "#12345"}])",
     {"Root/Kid", "FieldsProbe.tint"}},
    {"unknown enum name",
     R"("components": [{"type": "FieldsProbe", "mood": "sleepy"}])",
     {"Root/Kid", "FieldsProbe.mood", "sleepy", "calm, angry"}},
    {"bad list element",
     R"("components": [{"type": "FieldsProbe", "values": [1, "x"]}])",
     {"Root/Kid", "FieldsProbe.values[1]", "expected an integer"}},
    {"number for a name", R"("name": 5, "components": [])", {"Root", "name"}},
    {"dangling reference",
     R"("components": [{"type": "FieldsProbe", "target": "@nobody"}])",
     {"Root/Kid", "FieldsProbe.target", "@nobody"}},
    {"reference to the wrong kind",
     R"("components": [{"type": "FieldsProbe", "peer": "@plain"}])",
     {"Root/Kid", "FieldsProbe.peer", "has no TestProbe"}},
    {"raw object id",
     R"("components": [{"type": "FieldsProbe", "target": "#1"}])",
     {"Root/Kid", "FieldsProbe.target", "#1"}},
    {"reference without @",
     R"("components": [{"type": "FieldsProbe", "target": "plain"}])",
     {"Root/Kid", "FieldsProbe.target"}},
    {"unknown template field",
     R"("components": [{"type": "FieldsProbe", "tpl": "Nope"}])",
     {"Root/Kid", "FieldsProbe.tpl", "Nope"}},
    {"unknown template object", R"("children": [{"template": "Nope"}])", {"Root/Kid/Nope", "Nope"}},
    {"broken template",
     R"("children": [{"template": "Broken"}])",
     {"Broken.json", "Broken/Part", "FieldsProbe.speeed"}},
    {"unknown field in an override",
     R"("children": [{"template": "Spark", "overrides": {"TestProbe": {"lable": "x"}}}])",
     {"Root/Kid/Spark", "TestProbe.lable", "unknown field"}},
    {"override of a missing component",
     R"("children": [{"template": "Spark", "overrides": {"FieldsProbe": {"count": 1}}}])",
     {"Root/Kid/Spark", "FieldsProbe"}},
    {"unknown layer", R"("layer": "Nowhere")", {"Root/Kid", "layer", "Nowhere"}},
    {"unknown object key", R"("colour": 1)", {"Root/Kid", "colour"}},
    {"malformed JSON", R"({"objects": [{"name": "Root",)", {"malformed JSON"}, true},
    // A template that contains itself would build forever: the chain is named.
    {"template containing itself",
     R"("children": [{"template": "Loop"}])",
     {"Loop.json", "template", "contains itself", "\"Loop\" -> \"Loop\""}},
    {"templates containing each other",
     R"("children": [{"template": "Ping"}])",
     {"Ping.json", "contains itself", "\"Pong\" -> \"Ping\" -> \"Pong\""}},
    {"nesting beyond the limit", nested(70), {"children", "nested deeper than 64 levels"}},
    {"brackets beyond the parser limit",
     std::string(R"({"objects": [{"name": "Root", "components": [{"type": "FieldsProbe", "values": )") +
         std::string(300, '[') + std::string(300, ']') + "}]}]}",
     {"nested deeper than 256 levels"}, true},
    // Type mismatches in the object's own keys.
    {"list for a name", R"("name": [1])", {"Root", "name", "expected a string"}},
    {"string for the active flag", R"("active": "yes")", {"Root/Kid", "active", "true or false"}},
    {"number for a tag", R"("tag": 3)", {"Root/Kid", "tag", "expected a string"}},
    {"object for children", R"("children": {})", {"Root/Kid", "children", "expected a list"}},
    // Values that make no sense.
    {"position beyond float range", R"("position": [1e39, 0])", {"Root/Kid", "position", "out of range"}},
    {"position too far out", R"("position": [0, 3e7])", {"Root/Kid", "position", "beyond"}},
    {"scale too large", R"("scale": 1e30)", {"Root/Kid", "scale", "beyond"}},
    {"float field beyond float range",
     R"("components": [{"type": "FieldsProbe", "speed": -1e300}])",
     {"Root/Kid", "FieldsProbe.speed", "out of range"}},
    {"integer that would wrap",
     R"("components": [{"type": "FieldsProbe", "count": 4294967301}])",
     {"Root/Kid", "FieldsProbe.count", "out of range: 4294967301"}},
    {"integer near the limit",
     R"("components": [{"type": "FieldsProbe", "count": 2147483647}])",
     {"Root/Kid", "FieldsProbe.count", "out of range"}},
    {"layer index out of range", R"("layer": 99)", {"Root/Kid", "layer", "99"}},
    // Content names files inside its own folder.
    {"absolute content path",
     R"("components": [{"type": "FieldsProbe", "table": "/etc/passwd"}])",
     {"Root/Kid", "FieldsProbe.table", "/etc/passwd", "absolute path"}},
    {"content path climbing out",
     R"("components": [{"type": "FieldsProbe", "table": "tables/../../../x.json"}])",
     {"Root/Kid", "FieldsProbe.table", "leaves the content folder"}},
    {"template name climbing out",
     R"("children": [{"template": "../scenes/Bad"}])",
     {"Root/Kid", "template", "leaves the content folder"}},
    {"template that is a folder", R"("children": [{"template": "Folder"}])", {"Root/Kid", "is a folder"}},
    {"no object list", R"({"things": []})", {"objects"}, true},
};

TEST_F(BadData, EveryErrorNamesTheFileTheObjectAndTheField) {
  for (const BadCase& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string file = testing_support::write_file(scenes + "/Bad.json", scene_text(c));
    try {
      // Loads during the call and throws to the caller, whereas load_scene in the next test
      // reports through the log.
      world().load_scene_now("Bad");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      std::string msg = e.what();
      // Asked of every case, also when the mistake lies in a template: the Broken case must name
      // both Bad.json and Broken.json.
      EXPECT_NE(msg.find("Bad.json"), std::string::npos) << msg;
      for (const auto& piece : c.expect) EXPECT_NE(msg.find(piece), std::string::npos) << msg;
    } catch (const std::exception& e) {
      // An exception of another type, such as one let through from a parser, fails the case, but
      // the loop goes on with the rest.
      ADD_FAILURE() << "not a data error: " << e.what();
    }
  }
}

TEST_F(BadData, AFailingLoadLeavesTheRunningSceneAlone) {
  world().register_scene("Running", [](eng::World& w) { add_probe(*w.create("Old")); });
  world().load_scene_now("Running");
  frames(1);
  // The baseline for every case: a half-built scene left behind would raise this count.
  const size_t objects = world().objects().size();
  for (const BadCase& c : kCases) {
    SCOPED_TRACE(c.what);
    testing_support::write_file(scenes + "/Bad.json", scene_text(c));
    journal().clear();
    // Journal and log are emptied for each case, so that lines left by an earlier one cannot
    // satisfy the checks.
    eng::Log::clear_captured();
    // This only asks for the load; the frame that follows carries it out.
    world().load_scene("Bad");
    frames(1);
    EXPECT_EQ(world().active_scene(), "Running");
    EXPECT_EQ(world().objects().size(), objects);
    // The old scene ran on; nothing of the bad one ever woke.
    EXPECT_EQ(testing_support::journal_of("Old.update").size(), 1u);
    // Equal sizes mean that every journal line belongs to Old, so no probe from the bad file ran a
    // hook.
    EXPECT_EQ(testing_support::journal_of("Old.").size(), journal().size());
    EXPECT_TRUE(testing_support::log_has("scene \"Bad\" not loaded", eng::LogLevel::Error));
    EXPECT_TRUE(testing_support::log_has("Bad.json"));
  }
  // No file has this name, which gives a different message from a file that exists but fails to
  // load.
  world().load_scene("Missing");
  frames(1);
  EXPECT_TRUE(testing_support::log_has("no scene named \"Missing\"", eng::LogLevel::Error));
  EXPECT_EQ(world().active_scene(), "Running");
}

TEST_F(BadData, AGoodFileSetsEveryKindOfField) {
  testing_support::write_file(scenes + "/Good.json", R"({"objects": [
      {"id": "plain", "name": "Plain", "layer": "Enemy", "tag": "Enemy", "active": false},
      {"id": "root", "name": "Root", "position": [1, 2], "components": [
        {"type": "FieldsProbe", "count": 3, "speed": 0.5, "flag": true, "title": "hi",
         "offset": [1, 2, 3], "tint": "#ff000080", "mood": "angry", "values": [4, 5],
         "tpl": "Spark", "target": "@plain", "peer": "@root", "place": "@plain", "enabled": false}]}]})");
  world().load_scene_now("Good");
  auto* f = world().find_by_path("Root")->get_component<FieldsProbe>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->count, 3);
  EXPECT_EQ(f->speed, 0.5f);
  EXPECT_TRUE(f->flag);
  EXPECT_EQ(f->title, "hi");
  EXPECT_EQ(f->offset, (eng::Vec3{1, 2, 3}));
  // The last two digits are alpha: 0x80 is 128, so 128/255 and not exactly one half.
  EXPECT_EQ(f->tint, (eng::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(f->mood, Mood::angry);
  EXPECT_EQ(f->values, (std::vector<int>{4, 5}));
  EXPECT_EQ(f->tpl.name(), "Spark");
  // Plain was loaded with "active": false, so the lookup must reach inactive objects too.
  GameObject* plain = world().find_by_path("Plain");
  // The field's type decides what an id becomes: the same "@plain" yields the object for target
  // and its transform for place.
  EXPECT_EQ(f->target.get(), plain);
  EXPECT_EQ(f->peer.get(), f) << "a probe field takes the first probe of the object";
  EXPECT_EQ(f->place.get(), &plain->transform());
  EXPECT_FALSE(f->enabled());
  EXPECT_EQ(plain->layer(), eng::Layers::name_to_layer("Enemy"));
  EXPECT_FALSE(plain->active_self());
}

}  // namespace
