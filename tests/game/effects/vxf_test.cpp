// Visual effects: each lives one clip of its state, the hurt variants and
// their lift, mirroring by flip, the shared burning-smoke cooldown, and the
// pool emptied when the spawner goes.
#include <cmath>
#include <set>

#include "engine/anim/animator.hpp"
#include "game/effects/VXF_Part.hpp"
#include "tests/game/effects/effects_fixture.hpp"

namespace {

class Vxf : public EffectsTest {};

// Every effect the game asks for is a state of the shipped template, and the
// effect is gone one clip length after its length was read (the 1 s
// placeholder only covers the first 0.06 s).
TEST_F(Vxf, EachEffectLivesExactlyOneClipOfItsState) {
  Spawn_Mananger* s = make_spawner();
  struct Case {
    const char* name;
    float length;
  } cases[] = {{"smoke_vxf", 0.4f},   {"smoke_vxf_big", 0.6f}, {"Explode_vxf", 0.8f},
               {"Burst_smoke", 0.5f}, {"speed_smoke", 0.4f},   {"hit_vxf_2", 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float start = eng::Time::time();
    VXF_Part* v = s->Spawn_vxf({1, 2, 0}, c.name, 1, false);
    ASSERT_NE(v, nullptr);
    eng::Ref<eng::GameObject> go(&v->game_object());
    ASSERT_TRUE(v->an);
    EXPECT_EQ(v->an->current_state(), c.name);
    EXPECT_FLOAT_EQ(v->Cur_anim_time, 1.0f);
    EXPECT_FALSE(v->Get_anim_time);
    run_for(0.1);
    ASSERT_TRUE(go);
    EXPECT_TRUE(v->Get_anim_time);
    while (go) frames(1);
    // The length is read on the first frame at or past 0.06 s (the fourth,
    // at 60 frames a second) and the effect lives that long from there.
    float lived = eng::Time::time() - start;
    EXPECT_NEAR(lived, 4.0f / 60 + c.length, 1.5 / 60) << "lived " << lived;
  }
}

TEST_F(Vxf, AnUnknownEffectGoesOnceTheClipLengthIsRead) {
  Spawn_Mananger* s = make_spawner();
  VXF_Part* v = s->Spawn_vxf({0, 0, 0}, "no_such_vxf", 1, false);
  eng::Ref<eng::GameObject> go(&v->game_object());
  frames(3);
  EXPECT_TRUE(go);  // the placeholder still runs
  frames(2);        // past 0.06 s: the length read is 0
  EXPECT_FALSE(go);
  EXPECT_TRUE(testing_support::log_has("no_such_vxf", eng::LogLevel::Warning));
}

TEST_F(Vxf, HurtDrawsOneOfThreeHitsHalfAUnitUpAndFlipMirrors) {
  Spawn_Mananger* s = make_spawner();
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    VXF_Part* v = s->Spawn_vxf({3, -1, -1}, "hurt", 1, i % 2 == 0);
    seen.insert(v->an->current_state());
    eng::Vec3 p = v->transform().position();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, -0.5f);
    EXPECT_FLOAT_EQ(p.z, -1);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"hit_vxf_1", "hit_vxf_2", "hit_vxf_3"}));

  struct Case {
    int flip;
    float x_scale;
  } cases[] = {{0, 1}, {1, 1}, {-1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flip);
    VXF_Part* v = s->Spawn_vxf({0, 0, 0}, "smoke_vxf", c.flip, false);
    eng::Vec3 sc = v->transform().local_scale();
    EXPECT_FLOAT_EQ(sc.x, c.x_scale);
    EXPECT_FLOAT_EQ(sc.y, 1);
    EXPECT_FLOAT_EQ(sc.z, 1);
    EXPECT_FLOAT_EQ(v->transform().position().y, 0);  // only "hurt" is lifted
  }
}

TEST_F(Vxf, SwitchingToASmokeKeepsTheLifetime) {
  Spawn_Mananger* s = make_spawner();
  VXF_Part* v = s->Spawn_vxf({0, 0, 0}, "Explode_vxf", 1, false);
  eng::Ref<eng::GameObject> go(&v->game_object());
  run_for(0.2);  // length read: 0.8 s
  float left = v->Cur_anim_time;
  v->Play_Smoke_small();
  EXPECT_EQ(v->an->current_state(), "smoke_vxf");
  EXPECT_FLOAT_EQ(v->Cur_anim_time, left);
  v->Play_Smoke_Big();
  EXPECT_EQ(v->an->current_state(), "smoke_vxf_big");
  run_for(left + 0.03);
  EXPECT_FALSE(go);
}

// A burning fighter asks for smoke every frame; the spawner lets one through
// per cooldown, and the cooldown is shared by everyone who burns.
TEST_F(Vxf, BurningSmokeComesAtMostOncePerCooldown) {
  Spawn_Mananger* s = make_spawner("\"fire_smoke_cd\": 0.5");
  std::vector<float> times;
  while (eng::Time::time() < 3.0f) {
    s->Spawn_Fire_smoke({0, 0, 0});
    s->Spawn_Fire_smoke({5, 0, 0});  // a second burning fighter in the same frame
    // The smokes started this frame.
    size_t made = 0;
    for (eng::GameObject* go : world().objects()) {
      auto* v = go->get_component<VXF_Part>();
      made += v && !go->destroying() && v->anim_start_time == eng::Time::time() &&
              v->an->current_state() == "Burst_smoke";
    }
    if (made) times.push_back(eng::Time::time());
    EXPECT_LE(made, 1u);
    frames(1);
  }
  ASSERT_FALSE(times.empty());
  EXPECT_GT(times.front(), 0.5f);  // not before the game time has passed the cooldown
  EXPECT_LT(times.front(), 0.5f + 1.5f / 60);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GT(times[i] - times[i - 1], 0.5f);
    EXPECT_LT(times[i] - times[i - 1], 0.5f + 1.5f / 60);
  }
  EXPECT_EQ(times.size(), 5u);
}

TEST_F(Vxf, ThePoolIsEmptiedWhenTheSpawnerGoesButNotByADuplicate) {
  Spawn_Mananger* s = make_spawner();
  auto park = [&](const std::string& bucket) {
    PoolManager::instatnce().PushObj(world().create("parked"), bucket);
  };
  park("a");
  // A second spawner in the scene loses its component at creation; the pool stays.
  make_spawner();
  frames(1);
  EXPECT_EQ(Spawn_Mananger::Instance.get(), s);
  EXPECT_EQ(PoolManager::instatnce().PoolDic.size(), 1u);

  // Leaving the fight scene destroys the spawner, and the parked objects with it.
  world().load_scene_now("Game");
  EXPECT_TRUE(PoolManager::instatnce().PoolDic.empty());
  eng::PrefabRef vxf = eng::PrefabLibrary::get("Vxf_prefab");
  eng::GameObject* fresh = PoolManager::instatnce().spwnObj(vxf, "a", nullptr);
  EXPECT_NE(fresh, nullptr);  // a new copy, not a dead parked one
  EXPECT_FALSE(testing_support::log_has("miss"));
}

TEST_F(Vxf, WithoutTheSpawnerAnEffectStillRemovesItself) {
  Spawn_Mananger* s = make_spawner();
  VXF_Part* v = s->Spawn_vxf({0, 0, 0}, "smoke_vxf", 1, false);
  eng::Ref<eng::GameObject> go(&v->game_object());
  world().destroy(&s->game_object());
  frames(1);
  ASSERT_FALSE(Spawn_Mananger::Instance);
  run_for(0.5);
  EXPECT_FALSE(go);
  // And with no template set the spawner hands back nothing.
  Spawn_Mananger* bare =
      build("bare", R"({"name": "Bare", "components": [{"type": "Spawn_Mananger"}]})")
          ->get_component<Spawn_Mananger>();
  EXPECT_EQ(bare->Spawn_vxf({0, 0, 0}, "smoke_vxf", 1, false), nullptr);
  bare->Spawn_Fire_smoke({0, 0, 0});
  EXPECT_EQ(bare->Spawm_tip_at(&bare->transform()), nullptr);
}

TEST_F(Vxf, TheShippedSpawnerTemplatePlaysEffects) {
  world().instantiate(eng::PrefabLibrary::get("Spawn_Mananger"));
  ASSERT_TRUE(Spawn_Mananger::Instance);
  VXF_Part* v = Spawn_Mananger::Instance->Spawn_vxf({0, 0, 0}, "Explode_vxf", -1, false);
  ASSERT_NE(v, nullptr);
  frames(1);
  // The state shows its own child (named like the state) and hides the others.
  for (eng::Transform* child : v->transform().children())
    EXPECT_EQ(child->game_object().active_self(), child->game_object().name() == "Explode_vxf")
        << child->game_object().name();
}

}  // namespace
