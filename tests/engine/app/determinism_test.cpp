// Two runs of the same scene with the same seed go through the same states;
// another seed gives another run when the scene uses randomness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/app/digest.hpp"
#include "engine/core/random.hpp"
#include "engine/io/files.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "tests/support/test_world.hpp"

namespace {

// Wanders about on the gameplay stream, in steps and in frames.
class Wanderer : public eng::Behaviour {
  ENG_COMPONENT(Wanderer)
 public:
  eng::Vec3 heading;
  int turns = 0;
  // Both values are handed to the visitor, so a different heading or count shows up in the state
  // digest.
  void visit_fields(eng::FieldVisitor& v) override {
    v.field("heading", heading);
    v.field("turns", turns);
  }
  void fixed_update() override {
    // Every Wanderer draws from the same stream, in fixed steps and in frames. If the order of
    // objects or the mix of steps and frames changed, each later draw would go to someone else and
    // the digests would part.
    auto& rng = eng::Random::gameplay();
    heading = {rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), 0};
    transform().set_position(transform().position() + heading * 0.02f);
  }
  // A number is drawn on every frame whatever it turns out to be, so the stream moves on evenly.
  // The copy is given another name and so fails the W0 test itself: copies are added one at a time
  // instead of doubling.
  void update() override {
    if (eng::Random::gameplay().range(0, 10) == 0) ++turns;
    // Now and then a copy of itself, so creation order and ids take part.
    if (eng::Time::frame_count() % 45 == 0 && game_object().name() == "W0")
      eng::world().instantiate(game_object())->set_name("Copy");
  }
};

class Determinism : public testing_support::WorldTest {
 protected:
  std::vector<uint64_t> run(uint64_t seed, int n) {
    // The seed has to be in the config before restart, which begins the run anew. Without the
    // restart a second run would carry on from the first one's objects and random numbers.
    config.seed = seed;
    restart();
    for (int i = 0; i < 3; ++i) {
      eng::GameObject* go = world().create(std::string("W").append(std::to_string(i)));
      go->transform().set_position({static_cast<float>(i), 0, 0});
      go->add_component<Wanderer>();
    }
    std::vector<uint64_t> digests;
    for (int i = 0; i < n; ++i) {
      frames(1);
      digests.push_back(engine->state_digest());
    }
    return digests;
  }
};

TEST_F(Determinism, TheSameSeedGivesTheSameDigestsAndAnotherSeedDiffers) {
  // Each run gives one digest per frame, so comparing the vectors checks all 180 frames and not
  // just the end state. That is long enough for W0 to copy itself several times.
  auto a = run(7, 180);
  auto b = run(7, 180);
  auto c = run(8, 180);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NE(a.front(), a.back()) << "the digest follows the state";
}

}  // namespace

namespace {

// A digest is committed with a replay and compared in another checkout: the
// folder the content happens to sit in must not change it.
TEST(DigestPaths, AFileUnderTheContentFolderHashesTheSameFromAnyFolder) {
  // The data path is set to root + "/data", and the part dropped from the texture's path is root,
  // the folder above it. Both paths must therefore be built from the same root for the prefix to
  // match.
  auto digest_with = [](const std::string& root, const std::string& texture) {
    eng::RunConfig cfg;
    cfg.headless = true;
    eng::Engine engine(cfg);
    eng::files::set_data_path(root + "/data");
    auto* go = engine.world().create("Sign");
    go->add_component<eng::SpriteRenderer>()->texture = texture;
    uint64_t d = eng::digest_world(engine.world());
    engine.world().destroy_immediate_all();
    return d;
  };
  // The data path is shared by the whole process, so it is put back before the checks and later
  // tests do not see these made-up folders.
  std::string saved = eng::files::data_path();
  uint64_t here = digest_with("/home/a/game", "/home/a/game/assets/sign.png");
  uint64_t there = digest_with("/srv/ci/clone", "/srv/ci/clone/assets/sign.png");
  uint64_t other = digest_with("/srv/ci/clone", "/srv/ci/clone/assets/other.png");
  // "/srv/ci/clone2" begins with the same letters as the content folder "/srv/ci/clone". The match
  // must end at a folder boundary, or this file would hash like the one inside.
  uint64_t outside = digest_with("/srv/ci/clone", "/srv/ci/clone2/assets/sign.png");
  eng::files::set_data_path(saved);
  EXPECT_EQ(here, there);
  EXPECT_NE(there, other) << "the file itself still counts";
  EXPECT_NE(there, outside) << "only the content folder's own prefix is dropped";
}

}  // namespace

namespace {

// A component with a value of every kind the digest sees.
struct Hit {
  int damage = 0;
  eng::Vec2 push;
  // Not an override, as Hit has no base class. The visitor goes into list elements through it,
  // which gives lines such as hits[1].damage.
  void visit_fields(eng::FieldVisitor& v) {
    v.field("damage", damage);
    v.field("push", push);
  }
};
class StateProbe : public eng::Behaviour {
  ENG_COMPONENT(StateProbe)
 public:
  bool armed = true;
  float speed = 0;
  std::string note = "idle";
  eng::Vec3 aim;
  eng::Color tint;
  std::vector<Hit> hits;
  eng::Ref<eng::GameObject> target;
  // These names follow "StateProbe." in the dump, so the expected lines in the tests below change
  // with them.
  void visit_fields(eng::FieldVisitor& v) override {
    v.field("armed", armed);
    v.field("speed", speed);
    v.field("note", note);
    v.field("aim", aim);
    v.field("tint", tint);
    v.field("hits", hits);
    v.field("target", target);
  }
};

class DigestFields : public testing_support::WorldTest {
 protected:
  StateProbe* probe = nullptr;
  void SetUp() override {
    WorldTest::SetUp();
    // The expected lines name A as #1 and B as #4, so they depend on the order in which these
    // objects and the component are created.
    eng::GameObject* a = world().create("A");
    probe = a->add_component<StateProbe>();
    probe->hits = {{3, {1, 0}}, {5, {0, 2}}};
    probe->target = world().create("B");
  }
  std::vector<std::string> dump() {
    std::vector<std::string> lines;
    eng::dump_world(world(), [&](const std::string& l) { lines.push_back(l); });
    return lines;
  }
  // The lines of after that are not in before.
  static std::vector<std::string> changed(const std::vector<std::string>& before,
                                          const std::vector<std::string>& after) {
    // Compares line by line at the same position. One inserted line would make nearly all the
    // later ones count as changed, so a result of a single line also shows that nothing moved.
    std::vector<std::string> out;
    for (size_t i = 0; i < after.size(); ++i)
      if (i >= before.size() || before[i] != after[i]) out.push_back(after[i]);
    return out;
  }
};

TEST_F(DigestFields, EveryHashedValueIsListedUnderItsObjectComponentAndField) {
  auto lines = dump();
  auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  // A list has a line with its length, hits=[2], and further lines for the fields of each element.
  // A reference is written as the id of its target.
  for (const char* want :
       {"#1 A active=1 position=(0, 0, 0)", "#1 A StateProbe", "#1 A StateProbe.armed=true",
        "#1 A StateProbe.note=\"idle\"", "#1 A StateProbe.tint=rgba(1, 1, 1, 1)",
        "#1 A StateProbe.hits=[2]", "#1 A StateProbe.hits[1].damage=5",
        "#1 A StateProbe.hits[1].push=(0, 2)", "#1 A StateProbe.target=#4"})
    EXPECT_TRUE(has(want)) << want;
}

// Whatever changes the digest changes the dump, on exactly the line of the
// value that changed: the first differing line of two runs' dumps is where
// they parted.
TEST_F(DigestFields, AChangedValueChangesTheDigestAndOnlyItsOwnLine) {
  struct Case {
    const char* what;
    std::function<void(StateProbe&)> change;
    const char* line;
  };
  // Negative zero equals zero under ==, so the digest has to tell them apart by more than that
  // comparison. The next float after 0.1f prints as 0.100000009, which takes nine digits to show.
  // Line breaks in a text are escaped, so one value stays on one line.
  const Case cases[] = {
      {"a float to negative zero", [](StateProbe& p) { p.speed = -0.0f; },
       "#1 A StateProbe.speed=-0"},
      {"the last bit of a float", [](StateProbe& p) { p.aim.x = std::nextafter(0.1f, 1.0f); },
       "#1 A StateProbe.aim=(0.100000009, 0, 0)"},
      {"a field inside a list element", [](StateProbe& p) { p.hits[0].damage = 4; },
       "#1 A StateProbe.hits[0].damage=4"},
      {"a text over two lines", [](StateProbe& p) { p.note = "say \"hi\"\nthen go"; },
       "#1 A StateProbe.note=\"say \\\"hi\\\"\\nthen go\""},
      {"a reference to nothing", [](StateProbe& p) { p.target = nullptr; },
       "#1 A StateProbe.target=none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The probe is shared by all cases, so each one first undoes what the others changed. The dump
    // and digest are taken after that, and only the case's own change can make a difference.
    probe->speed = 0;
    probe->note = "idle";
    probe->aim = {0.1f, 0, 0};
    probe->hits[0].damage = 3;
    probe->target = world().find("B");
    auto before = dump();
    uint64_t digest = eng::digest_world(world());
    c.change(*probe);
    EXPECT_NE(eng::digest_world(world()), digest);
    EXPECT_EQ(changed(before, dump()), std::vector<std::string>{c.line});
  }
}

}  // namespace
