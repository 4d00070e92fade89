// Every loader reports a bad file the same way: a DataError that names the
// file, the place in it (object path) and the field, never a raw JSON
// exception, a crash or a silently clamped value.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/shapes.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/input/actions.hpp"
#include "engine/io/data_error.hpp"
#include "engine/io/files.hpp"
#include "engine/physics/collision_matrix.hpp"
#include "engine/scene/fields.hpp"
#include "engine/scene/serialize.hpp"
#include "game/audio/Audio_records.hpp"
#include "game/characters/Game_Data_Table.hpp"
#include "tests/support/test_world.hpp"

namespace {

// One float is enough to reach the field reading that records share through visit_fields.
struct Row {
  float value = 0;
  void visit_fields(eng::FieldVisitor& v) { v.field("value", value); }
};

using Load = std::function<void(const std::string& file, const std::string& text)>;

struct Loader {
  const char* name;
  Load load;
};

// The loaders by name; each reads text as the file `file`.
Load loader(const std::string& name, eng::World& world, const std::string& folder) {
  // build_scene_file takes a path, so the text is first written to a real file in the folder. The
  // world is held by reference and must outlive the returned function.
  if (name == "scene")
    return [&world, folder](const std::string& file, const std::string& text) {
      eng::build_scene_file(world, testing_support::write_file(folder + "/" + file, text));
    };
  if (name == "template")
    return [](const std::string& file, const std::string& text) {
      eng::PrefabLibrary::from_json_text(file, text);
    };
  if (name == "record")
    return [](const std::string& file, const std::string& text) {
      Row r;
      eng::read_record_json(file, text, "Row", r);
    };
  // parse takes the text first and the file name second, unlike from_json_text and
  // read_record_json. Both are strings, so swapping them would still compile.
  if (name == "input map")
    return [](const std::string& file, const std::string& text) { eng::ActionMap::parse(text, file); };
  if (name == "collision matrix")
    return [](const std::string& file, const std::string& text) {
      eng::CollisionMatrix::parse(text, file);
    };
  if (name == "layers")
    return [folder](const std::string& file, const std::string& text) {
      eng::load_layers_file(testing_support::write_file(folder + "/" + file, text));
    };
  if (name == "skeleton")
    return [](const std::string& file, const std::string& text) { eng::SkeletonData::parse(text, file); };
  if (name == "animator")
    return [](const std::string& file, const std::string& text) {
      eng::AnimatorController::parse(text, file);
    };
  if (name == "data table")
    return [](const std::string& file, const std::string& text) { Game_Data_Table::parse(text, file); };
  if (name == "audio table")
    return [](const std::string& file, const std::string& text) {
      Audio_Data_Table::parse_text(file, text);
    };
  // Calling the empty function returned here throws std::bad_function_call, which expect_errors
  // catches and reports, so a mistyped loader name fails its row without ending the run.
  ADD_FAILURE() << "no loader " << name;
  return {};
}

// object_path and field must match in full, message only in part, so the wording around it may
// change. Paths name list elements by index, as in skill_data[0], or by their own name, as in
// bones.root.
struct BadFile {
  const char* loader;
  const char* text;
  const char* object_path;  // as the error names it
  const char* field;
  const char* message;  // part of the message
};

// Holds the loaders to one form of error, so another loader needs a branch in loader() and rows in
// the tables, not a test of its own.
class LoaderErrors : public testing_support::WorldTest {
 protected:
  // The layers loader changes static state that outlives the world, so the real names are loaded
  // again before the next test.
  void TearDown() override {
    eng::Layers::reset();
    eng::load_layers_file(testing_support::content_dir() + "/layers.json");
    WorldTest::TearDown();
  }
  // A row passes only through the DataError branch: a load that returns is a failure, and so is
  // another kind of exception. Exceptions are caught inside the loop and the checks are EXPECTs,
  // so one failing row does not keep the later ones from running.
  void expect_errors(const BadFile* begin, const BadFile* end) {
    for (const BadFile* c = begin; c != end; ++c) {
      SCOPED_TRACE(std::string(c->loader) + ": " + c->text);
      const std::string file = std::string("bad_") + c->loader + ".json";
      try {
        loader(c->loader, world(), temp_dir())(file, c->text);
        ADD_FAILURE() << "loaded";
      } catch (const eng::DataError& e) {
        // Searched for rather than compared, as the scene and layers loaders get a path in the
        // temp folder, not the bare name.
        EXPECT_NE(e.file().find(file), std::string::npos) << e.what();
        EXPECT_EQ(e.object_path(), c->object_path) << e.what();
        EXPECT_EQ(e.field(), c->field) << e.what();
        EXPECT_NE(e.message().find(c->message), std::string::npos) << e.what();
        // The one-line form leads with the file, as every loader's does.
        EXPECT_EQ(std::string(e.what()).rfind(e.file() + ": ", 0), 0u) << e.what();
      } catch (const std::exception& e) {
        // Raw JSON and library exceptions end up here. The DataError handler has to stand first,
        // as the first one that matches is taken.
        ADD_FAILURE() << "not a data error: " << e.what();
      }
    }
  }
};

// One wrong type per loader: each names the file, where and which field.
const BadFile kWrongTypes[] = {
    {"scene", R"({"objects": [{"name": "A", "components": [{"type": "Transform2", "x": 1}]}]})", "A",
     "components", "unknown component"},
    {"scene", R"({"objects": [{"name": "A", "active": 1}]})", "A", "active", "expected true or false"},
    {"template", R"({"object": {"name": "T", "position": ["0", 1]}})", "T", "position",
     "expected a number, got a string"},
    {"record", R"({"value": "high"})", "Row", "value", "expected a number, got a string"},
    {"input map", R"({"actions": {"jump": {"keys": "Space"}}})", "actions.jump", "keys",
     "expected a list"},
    {"input map", R"({"stick_dead_zone": "low", "actions": {}})", "", "stick_dead_zone",
     "expected a number"},
    {"collision matrix", R"({"collisions": {"Player": [1]}})", "collisions.Player[0]", "",
     "expected a string, got a number"},
    {"layers", R"({"layers": ["Default", 5]})", "layers[1]", "", "expected a string, got a number"},
    {"skeleton", R"({"bones": [{"name": "root", "length": "long"}]})", "bones.root", "length",
     "expected a number, got a string"},
    {"animator", R"({"states": {"idle": {"loop": "yes"}}})", "states.idle", "loop",
     "expected true or false"},
    {"data table", R"({"character_Data_list": 5})", "", "character_Data_list",
     "expected a list, got a number"},
    {"data table", R"({"character_Data_list": [{"character_name": "主角", "health": "lots"}]})",
     "character_Data_list[0]", "health", "expected a number, got a string"},
    {"data table", R"({"skill_data": [7]})", "skill_data[0]", "", "expected an object"},
    {"audio table", R"({"Cat_list": {}})", "Audio_Data_Table", "Cat_list", "expected a list"},
};

// The rows put the wrong type at several depths: in a top-level field, in a field of a list
// element, and in place of a whole element.
TEST_F(LoaderErrors, AWrongTypeInEachLoaderNamesTheFileThePlaceAndTheField) {
  expect_errors(std::begin(kWrongTypes), std::end(kWrongTypes));
}

// Numbers that would wrap, overflow or eat memory further on.
const BadFile kSenseless[] = {
    {"skeleton",
     R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b"}], "skins": [{"name": "default",
        "attachments": {"s": {"e": {"type": "ellipse", "segments": 2147483648}}}}]})",
     "skins.default.attachments.s.e", "segments", "out of range"},
    {"skeleton",
     R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b"}], "skins": [{"name": "default",
        "attachments": {"s": {"r": {"type": "rect", "segments": 100000}}}}]})",
     "skins.default.attachments.s.r", "segments", "out of range"},
    {"skeleton",
     R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b"}], "skins": [{"name": "default",
        "attachments": {"s": {"e": {"type": "ellipse", "width": -2}}}}]})",
     "skins.default.attachments.s.e", "width", "must not be negative"},
    {"skeleton", R"({"bones": [{"name": "b", "x": 1e39}]})", "bones.b", "x", "out of range"},
    {"animator", R"({"states": {"a": {"events": [{"time": 0, "name": "e", "int": 4294967301}]}}})",
     "states.a.events[0]", "int", "out of range: 4294967301"},
    {"data table", R"({"character_Data_list": [{"character_name": "主角", "health": 1e39}]})",
     "character_Data_list[0]", "health", "out of range"},
    {"input map", R"({"stick_dead_zone": 2, "actions": {}})", "", "stick_dead_zone", "below 1"},
    {"record", R"({"value": -1e300})", "Row", "value", "out of range"},
};

// 2147483648 is 2^31, one more than a signed 32-bit int holds. 4294967301 is 2^32 + 5 and would
// wrap to 5. 1e39 fits a double but lies above the largest float, about 3.4e38, so a plain
// conversion could not keep it.
TEST_F(LoaderErrors, SenselessValuesAreErrorsNotWrappedOrClamped) {
  expect_errors(std::begin(kSenseless), std::end(kSenseless));
}

TEST(SkeletonLimits, APolygonWithTooManyPointsIsRefused) {
  std::string points;
  // The <= makes one point more than the limit: 257 where the message allows 256. They lie on the
  // unit circle 0.01 radians apart and end at 2.56, short of a full turn, so the points do not
  // repeat.
  for (size_t i = 0; i <= eng::kMaxPolygonPoints; ++i) {
    float a = static_cast<float>(i) * 0.01f;
    // The comma goes before each point but the first, which keeps the list valid JSON and leaves
    // the number of points as the reason to refuse it.
    points += std::string(i ? "," : "") + "[" + std::to_string(std::cos(a)) + "," +
              std::to_string(std::sin(a)) + "]";
  }
  std::string text = R"({"bones": [{"name": "b"}], "slots": [{"name": "s", "bone": "b"}],
      "skins": [{"name": "default", "attachments": {"s": {"p": {"type": "polygon", "points": [)" +
                     points + "]}}}}]}";
  try {
    eng::SkeletonData::parse(text, "many.json");
    ADD_FAILURE() << "parsed";
  } catch (const eng::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("more than 256 points"), std::string::npos) << e.what();
  }
}

// A table named by a data field: outside the content folder it is refused
// where the field is read; a bad table file is one logged error and reads as
// empty, so the fighter that asks for it goes on without a raw exception.
class TablePaths : public testing_support::WorldTest {};

// A bad reference must not throw: it logs an error and gives an empty table. The first two paths
// are refused for where they point; the others lead to a folder, a missing file and a file with a
// wrong type.
TEST_F(TablePaths, ATableOutsideTheContentFolderOrBrokenIsAnErrorNotARead) {
  struct Case {
    const char* path;
    const char* text;  // written at the path inside the test's content folder, when set
    const char* logged;
  } cases[] = {
      {"/etc/passwd", nullptr, "absolute path"},
      {"../../etc/passwd", nullptr, "leaves the content folder"},
      {"tables", nullptr, "is a folder"},
      {"tables/missing.json", nullptr, "no such file"},
      {"tables/wrong.json", R"({"character_Data_list": 5})", "character_Data_list: expected a list"},
  };
  // Makes the test's own folder the content folder, so the cases meet what is written here and not
  // the game's tables.
  eng::files::set_data_path(temp_dir());
  std::filesystem::create_directories(temp_dir() + "/tables");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.text) testing_support::write_file(temp_dir() + "/" + c.path, c.text);
    // A message left by an earlier case could otherwise satisfy this one's check.
    eng::Log::clear_captured();
    Game_Data_Table_ref ref(c.path);
    // The table is read before the log is checked, so the test holds whether loading happens on
    // construction or on first access.
    EXPECT_TRUE(ref->character_Data_list.empty());
    EXPECT_TRUE(testing_support::log_has(c.logged, eng::LogLevel::Error));
  }
}

}  // namespace
