// The placeholder fighter in data/skeletons: what tests and the gallery rely on.
#include <gtest/gtest.h>

#include "engine/anim/bone_follower.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/anim/anim_fixture.hpp"

using namespace eng;

namespace {

class DemoHumanoid : public AnimTest {
 protected:
  SkeletonAnimation* make(const char* anim) {
    GameObject* go = world().create("Fighter");
    auto* s = go->add_component<SkeletonAnimation>();
    s->skeleton_data = "skeletons/demo_humanoid.json";
    s->initial_animation = anim;
    return s;
  }
};

}  // namespace

TEST_F(DemoHumanoid, HasTheBonesAnimationsAndSkinsTheGameAsksFor) {
  SkeletonAnimation* s = make("idle");
  const SkeletonData* d = s->data();
  ASSERT_TRUE(d) << "the file must load";
  for (const char* b : {"hips", "torso", "head", "upper_arm_L", "lower_arm_L", "hand_L", "upper_arm_R",
                        "lower_arm_R", "hand_R", "thigh_L", "shin_L", "thigh_R", "shin_R"})
    EXPECT_GE(d->find_bone(b), 0) << b;
  for (const char* a : {"idle", "walk", "普攻_1"}) EXPECT_TRUE(d->find_animation(a)) << a;
  EXPECT_GE(d->skins().size(), 3u);  // default plus two outfits
  // The strike key: one Anim_event, before 90 % of the clip (a chained press starts the next step there).
  const Animation* strike = d->find_animation("普攻_1");
  ASSERT_EQ(strike->events.size(), 1u);
  EXPECT_EQ(strike->events[0].name, "Anim_event");
  EXPECT_LT(strike->events[0].time, 0.9 * strike->duration);
  EXPECT_GT(d->find_animation("idle")->duration, 0.06f);  // states measure 0.06 s after entry
  // Every slot's setup attachment resolves in the default skin.
  Skeleton& sk = *s->skeleton();
  for (size_t i = 0; i < d->slots().size(); ++i) {
    if (d->slots()[i].name != "hat") {
      EXPECT_TRUE(sk.attachment(static_cast<int>(i))) << d->slots()[i].name;
    }
  }
}

TEST_F(DemoHumanoid, StrikeEventReachesItsHandlerOncePerPlay) {
  SkeletonAnimation* s = make("idle");
  int strikes = 0;
  s->on_event("Anim_event", [&](const EventKey&) { ++strikes; });
  s->set_animation("普攻_1", false);
  frames(60);
  EXPECT_EQ(strikes, 1);
  s->set_animation("普攻_1", false);  // the combo replays the same step
  frames(60);
  EXPECT_EQ(strikes, 2);
  EXPECT_FALSE(Log::contains("no handler"));
}

TEST_F(DemoHumanoid, WalkingMovesTheLimbsAndTheHandCanBeFollowed) {
  SkeletonAnimation* s = make("walk");
  GameObject* take = world().create("take_Bone", &s->transform());
  take->add_component<BoneFollower>()->bone_name = "hand_R";
  frames(1);
  Vec3 a = take->transform().position();
  frames(20);  // a third of a second into the walk: the arm has swung
  Vec3 b = take->transform().position();
  EXPECT_GT(distance(a, b), 0.05f);
  // The hand hangs at about hip height beside the body.
  EXPECT_GT(b.y, 0.6f);
  EXPECT_LT(b.y, 1.1f);
  // Flipping the body mirrors the follower with it at once.
  s->transform().set_local_scale({-1, 1, 1});
  frames(1);
  EXPECT_NEAR(take->transform().position().x, -take->transform().local_position().x, 1e-5f);
}

TEST_F(DemoHumanoid, SkinsChangeTheDrawnColours) {
  SkeletonAnimation* s = make("idle");
  auto colours = [&] {
    std::vector<DrawItem> items;
    s->build_draw_items(items);
    std::vector<Color> out;
    for (auto& it : items)
      for (auto& v : it.vertices) out.push_back(v.color);
    return out;
  };
  auto plain = colours();
  ASSERT_FALSE(plain.empty());
  ASSERT_TRUE(s->set_skin("red"));
  auto red = colours();
  ASSERT_TRUE(s->set_skin("blue"));
  auto blue = colours();
  EXPECT_NE(plain, red);
  EXPECT_NE(red, blue);
  // Hat on top of an outfit: a combined skin adds the hat's triangles.
  const SkeletonData& d = *s->data();
  auto equips = std::make_shared<Skin>("Equips");
  equips->add_skin(*d.find_skin("red"));
  equips->add_skin(*d.find_skin("hat"));
  s->set_skin(equips);
  EXPECT_GT(colours().size(), red.size());
}
