#pragma once
// A component that writes every lifecycle hook it receives into a shared
// journal ("name.hook"), with optional actions per hook, so tests can state
// the order of a frame as a list of lines.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"
#include "tests/support/test_world.hpp"

namespace testing_support {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Lines of the journal that start with prefix (for example "A." or "step").
inline std::vector<std::string> journal_of(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& l : journal())
    if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
  return out;
}

class TestProbe : public eng::Behaviour {
  ENG_COMPONENT(TestProbe)
 public:
  using Action = std::function<void(TestProbe&)>;

  // Editor fields, so scene files and copies can carry them.
  std::string label;  // journal name; empty = the object's name
  int order = 0;      // execution order
  int counter = 0;    // a value changed at run time (copies take the current value)
  eng::Ref<eng::GameObject> target;
  eng::Ref<TestProbe> peer;
  eng::Ref<eng::Transform> place;

  // Runtime-only: what to do in a hook (not copied).
  Action on_awake, on_enable_do, on_start, on_update, on_fixed, on_late, on_destroy_do;
  bool stamp_frames = false;  // add "@frame" to every line

  int execution_order() const override { return order; }
  void visit_fields(eng::FieldVisitor& v) override {
    v.field("label", label);
    v.field("order", order);
    v.field("counter", counter);
    v.field("target", target);
    v.field("peer", peer);
    v.field("place", place);
  }

  void awake() override { hook("awake", on_awake); }
  void on_enable() override { hook("on_enable", on_enable_do); }
  void start() override { hook("start", on_start); }
  void fixed_update() override { hook("fixed", on_fixed); }
  void update() override { hook("update", on_update); }
  void late_update() override { hook("late", on_late); }
  void on_disable() override { hook("on_disable", nullptr); }
  void on_destroy() override { hook("on_destroy", on_destroy_do); }

  std::string who() const { return label.empty() ? name() : label; }

 private:
  void hook(const char* what, const Action& act) {
    std::string line = who() + "." + what;
    if (stamp_frames) line.append("@").append(std::to_string(eng::Time::frame_count()));
    journal().push_back(line);
    if (act) act(*this);
  }
};

// Scene files in the tests name it "TestProbe".
ENG_REGISTER_COMPONENT(TestProbe);

// WorldTest with an empty journal.
class ProbeTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    journal().clear();
  }
  void TearDown() override {
    WorldTest::TearDown();
    journal().clear();
  }
  // A new active object carrying a probe.
  TestProbe* probe(const std::string& name, int order = 0, eng::Transform* parent = nullptr) {
    eng::GameObject* go = world().create(name, parent);
    return add_probe(*go, order);
  }
  // The order must be known before the probe wakes (it places it in the update list).
  static TestProbe* add_probe(eng::GameObject& go, int order = 0, const std::string& label = "") {
    auto made = std::make_unique<TestProbe>();
    made->order = order;
    made->label = label;
    return static_cast<TestProbe*>(go.attach(std::move(made), eng::phases_of<TestProbe>()));
  }
};

}  // namespace testing_support
