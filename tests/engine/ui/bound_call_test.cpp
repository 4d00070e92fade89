// Widget callbacks bound in scene data to methods by name: loading, calling
// with fixed and event arguments, copies remapping their targets, and the
// load errors that name the file, the object and the field.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace eng;

// Stands in for the game's input reader and phone panel.
class Ui_test_target : public Behaviour {
  // The type name given here is the one scene JSON uses in "type", so the strings in the tests
  // must match it exactly.
  ENG_COMPONENT(Ui_test_target)
 public:
  // Each bound method appends one entry, so comparing the whole vector checks which calls ran,
  // with what argument, in what order and how often.
  std::vector<std::string> log;
  void attack_bttn_action() { log.push_back("attack"); }
  // Takes its string by value while the next method takes a const reference, so the Toggle test
  // covers both parameter forms through the same kind of JSON binding.
  void enbale_Skill(std::string name) { log.push_back("on " + name); }
  void distenbale_Skill(const std::string& name) { log.push_back("off " + name); }
  // std::to_string prints a float with six decimals, so 0.25 is logged as "volume 0.250000".
  void Change_volume(float v) { log.push_back("volume " + std::to_string(v)); }
  void set_count(int n) { log.push_back("count " + std::to_string(n)); }
  void set_flag(bool b) { log.push_back(b ? "flag on" : "flag off"); }
};
// A subclass finds its base's methods (a player is a character).
class Ui_test_derived : public Ui_test_target {
  // Adds no methods of its own, and none are registered for it below, so a name bound on this type
  // can only resolve through its base.
  ENG_COMPONENT(Ui_test_derived)
};
ENG_REGISTER_COMPONENT(Ui_test_target);
ENG_REGISTER_COMPONENT(Ui_test_derived);
// The JSON "method" strings are matched against these registered names, odd spellings included, so
// renaming a method means changing the scene text in the tests too.
ENG_METHOD(Ui_test_target, attack_bttn_action);
ENG_METHOD(Ui_test_target, enbale_Skill);
ENG_METHOD(Ui_test_target, distenbale_Skill);
ENG_METHOD(Ui_test_target, Change_volume);
ENG_METHOD(Ui_test_target, set_count);
ENG_METHOD(Ui_test_target, set_flag);

namespace {

class BoundCallTest : public ui_test::UiTest {
 protected:
  // Writes a scene with one canvas holding `widgets` and a target object
  // "@input", and loads it.
  void load(const std::string& widgets, const std::string& target_type = "Ui_test_target") {
    // Set before anything can throw, because the load-error test builds its expected message
    // prefix from this path.
    file = temp_dir() + "/Bound.json";
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before the scene is read back.
    std::ofstream(file) << R"({"objects": [
      {"id": "input", "name": "Input", "components": [{"type": ")"
                        << target_type << R"("}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)"
                        << widgets << "]}]}";
    world().set_scene_folder(temp_dir());
    // "Bound" is the file name above without its extension. A bad binding throws DataError from
    // here, and the line that sets target is then skipped.
    world().load_scene_now("Bound");
    // Asking for the base type also finds a Ui_test_derived component, which the subclass test
    // relies on.
    target = world().find("Input")->get_component<Ui_test_target>();
  }
  std::string file;
  Ui_test_target* target = nullptr;
};

// A widget object: a rect at x 100..300 (and the next at 400..600), an image, and the widget.
std::string widget(const std::string& name, int slot, const std::string& component) {
  // Slot 1 gives x = 100 + 300 * 1 = 400, so with the 200 x 100 size the widget covers x 400..600
  // and y 100..200, and a tap at (500, 150) lands in its middle.
  return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(100 + 300 * slot) +
         R"(, 100], "components": [
           {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
            "size": [200, 100]},
           {"type": "Image"}, )" +
         component + "]}";
}

TEST_F(BoundCallTest, WidgetsCallTheirBoundMethodsWithFixedOrEventArguments) {
  load(
      widget("Attack", 0,
             R"({"type": "Button", "onClick": [{"target": "@input", "method": "attack_bttn_action"},
                                                {"target": "@input", "method": "set_count", "arg": 3}]})") +
      "," +
      widget("Shield", 1,
             R"({"type": "Toggle",
                  "on":  [{"target": "@input", "method": "enbale_Skill", "arg": "护盾"}],
                  "off": [{"target": "@input", "method": "distenbale_Skill", "arg": "护盾"}],
                  "onValueChanged": [{"target": "@input", "method": "set_flag"}]})") +
      "," +
      widget("Volume", 2,
             R"({"type": "Slider", "value": 0.5,
                  "onValueChanged": [{"target": "@input", "method": "Change_volume"},
                                     {"target": "@input", "method": "Change_volume", "arg": 0.25}]})"));
  tap({200, 150});
  // The first tap turns the toggle on and the second turns it off, so each of its two lists runs
  // once and onValueChanged runs twice.
  tap({500, 150});
  tap({500, 150});
  // Sets the value from code instead of by dragging. The change from 0.5 to 1 runs both slider
  // bindings: the one without "arg" receives the new value 1, the other its fixed 0.25.
  world().find("Volume")->get_component<Slider>()->set_value(1);
  // The exact match also shows that loading calls nothing, although the slider starts at 0.5, and
  // that the toggle runs onValueChanged before its "on" or "off" list.
  EXPECT_EQ(target->log, (std::vector<std::string>{
                             "attack", "count 3",                   // the button, in list order
                             "flag on", "on 护盾",                  // toggled on
                             "flag off", "off 护盾",                // and off again
                             "volume 1.000000", "volume 0.250000",  // event value, then fixed
                         }));
}

TEST_F(BoundCallTest, MethodsOfABaseClassResolveOnASubclass) {
  load(
      widget(
          "Attack", 0,
          R"({"type": "Button", "onClick": [{"target": "@input", "method": "attack_bttn_action"}]})"),
      "Ui_test_derived");
  tap({200, 150});
  EXPECT_EQ(target->log, (std::vector<std::string>{"attack"}));
}

TEST_F(BoundCallTest, CopiesCallTheirOwnCopyOfAnInsideTarget) {
  // The button sits on a child and targets "@root", an object inside the same prefab, so every
  // copy has to point the call at its own root.
  PrefabRef bar = PrefabLibrary::from_json_text("Bar", R"({"object":
    {"id": "root", "name": "Bar", "components": [{"type": "Ui_test_target"}], "children": [
      {"name": "Close", "components": [
        {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
         "size": [200, 100]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "@root", "method": "attack_bttn_action"}]}]}]}})");
  GameObject* c = canvas();
  GameObject* first = world().instantiate(bar, &c->transform());
  // Copies the live first instance, not the prefab, so remapping is also exercised on a target
  // that is already resolved.
  GameObject* second = world().instantiate(*first, &c->transform());
  // Both buttons would otherwise overlap. The move puts the second at x 400..600 while the first
  // stays at 0..200, so each tap hits just one of them.
  second->transform().find("Close")->set_local_position({400, 0, 0});
  tap({100, 50});
  tap({500, 50});
  tap({500, 50});
  // The tap counts differ on purpose: if the second copy still called the first one's root, the
  // logs would hold 3 and 0 entries instead of 1 and 2.
  EXPECT_EQ(first->get_component<Ui_test_target>()->log.size(), 1u);
  EXPECT_EQ(second->get_component<Ui_test_target>()->log.size(), 2u);
}

TEST_F(BoundCallTest, ACallWhoseTargetIsGoneIsReportedAndTheOthersStillRun) {
  load(widget(
      "Attack", 0,
      R"({"type": "Button", "onClick": [{"target": "@input", "method": "attack_bttn_action"}]})"));
  GameObject* other = world().create("Other");
  auto* second = other->add_component<Ui_test_target>();
  Button* b = world().find("Attack")->get_component<Button>();
  // Added after the call loaded from the scene, so the call with the lost target comes first in
  // the list and must not stop this one.
  b->on_click.add(*other, "enbale_Skill", CallArg::of("激光"));
  world().destroy(&target->game_object());
  // Destruction is queued, so the queue is run here to make the target really gone before the tap.
  // The fixture's target pointer must not be used after this.
  world().process_destroy_queue();
  tap({200, 150});
  EXPECT_EQ(second->log, (std::vector<std::string>{"on 激光"}));
  // An assertion that ends the test, since front() on an empty log would be undefined behaviour.
  ASSERT_FALSE(Log::captured().empty());
  EXPECT_EQ(Log::captured().front().level, LogLevel::Exception);
  EXPECT_NE(Log::captured().front().message.find("the target of \"attack_bttn_action\" is gone"),
            std::string::npos);
}

TEST_F(BoundCallTest, BadBindingsAreLoadErrorsNamingFileObjectAndField) {
  // calls is the raw JSON value put after "onClick", field is the path the error must name, and
  // message is a fragment of its text.
  struct Case {
    const char* calls;
    const char* field;
    const char* message;
  };
  // Arguments are not converted to fit: 2.5 is refused for an int and 1 for a bool. The last case
  // gives an object where a list belongs, so its path ends at "onClick" with no index.
  const Case cases[] = {
      {R"([{"target": "@input", "method": "attack_button"}])", "Button.onClick[0].method",
       "unknown method \"attack_button\" on object \"Input\" (components: Ui_test_target)"},
      {R"([{"target": "@input", "method": "enbale_Skill"}])", "Button.onClick[0].method",
       "method \"enbale_Skill\" takes a string; give it an \"arg\""},
      {R"([{"target": "@input", "method": "set_count", "arg": 2.5}])", "Button.onClick[0].method",
       "takes an integer"},
      {R"([{"target": "@input", "method": "attack_bttn_action", "arg": "x"}])",
       "Button.onClick[0].method", "takes no argument"},
      {R"([{"target": "@input", "method": "set_flag", "arg": 1}])", "Button.onClick[0].method",
       "takes true or false, not a number"},
      {R"([{"method": "attack_bttn_action"}])", "Button.onClick[0].target", "needs a target"},
      {R"([{"target": "@nobody", "method": "attack_bttn_action"}])", "Button.onClick[0].target",
       "dangling reference @nobody"},
      {R"([{"target": "@input", "method": "attack_bttn_action", "when": 1}])",
       "Button.onClick[0].when", "unknown field"},
      {R"({"target": "@input"})", "Button.onClick", "expected a list of calls"},
  };
  for (const Case& c : cases) {
    try {
      load(widget("Attack", 0, std::string(R"({"type": "Button", "onClick": )") + c.calls + "}"));
      // Reached only when the load succeeds, which would otherwise let a bad binding pass
      // unnoticed.
      ADD_FAILURE() << "loaded: " << c.calls;
    } catch (const DataError& e) {
      std::string m = e.what();
      // For the first case the expected prefix is the file path followed by ": Canvas/Attack:
      // Button.onClick[0].method: ", so file, object and field must appear together and in this
      // order.
      EXPECT_NE(m.find(file + ": Canvas/Attack: " + c.field + ": "), std::string::npos) << m;
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
  }
}

TEST_F(BoundCallTest, WrittenObjectsKeepTheirBindings) {
  load(widget(
      "Shield", 0,
      R"({"type": "Toggle", "on": [{"target": "@input", "method": "enbale_Skill", "arg": "护盾"},
                                           {"target": "@input", "method": "set_count", "arg": 7}]})"));
  // Writes only the Shield object, although its bindings point to "@input" outside it.
  std::string text = write_object_json(*world().find("Shield"));
  EXPECT_NE(text.find("\"method\": \"enbale_Skill\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"arg\": \"护盾\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"arg\": 7"), std::string::npos) << text;  // an integer stays one
}

}  // namespace
