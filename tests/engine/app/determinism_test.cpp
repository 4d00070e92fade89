// Two runs of the same scene with the same seed go through the same states;
// another seed gives another run when the scene uses randomness.
#include <gtest/gtest.h>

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
  void visit_fields(eng::FieldVisitor& v) override {
    v.field("heading", heading);
    v.field("turns", turns);
  }
  void fixed_update() override {
    auto& rng = eng::Random::gameplay();
    heading = {rng.range(-1.0f, 1.0f), rng.range(-1.0f, 1.0f), 0};
    transform().set_position(transform().position() + heading * 0.02f);
  }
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
  std::string saved = eng::files::data_path();
  uint64_t here = digest_with("/home/a/game", "/home/a/game/assets/sign.png");
  uint64_t there = digest_with("/srv/ci/clone", "/srv/ci/clone/assets/sign.png");
  uint64_t other = digest_with("/srv/ci/clone", "/srv/ci/clone/assets/other.png");
  uint64_t outside = digest_with("/srv/ci/clone", "/srv/ci/clone2/assets/sign.png");
  eng::files::set_data_path(saved);
  EXPECT_EQ(here, there);
  EXPECT_NE(there, other) << "the file itself still counts";
  EXPECT_NE(there, outside) << "only the content folder's own prefix is dropped";
}

}  // namespace
