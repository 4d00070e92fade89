// The components as scene and template files name them, and as copies.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/anim/bone_follower.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "tests/engine/anim/anim_fixture.hpp"

using namespace eng;

TEST_F(AnimTest, TemplatesBuildPlayingComponentsAndCopiesKeepTheirFields) {
  // Copies the real skeleton into the test's own content under the same path, so the template can
  // name it. The result of read_all is dereferenced at once, so the source file has to exist.
  write_content("skeletons/demo_humanoid.json",
                *files::read_all(testing_support::content_dir() + "/skeletons/demo_humanoid.json"));
  // Nothing below calls play, so "Open" can only become the current state through default_state.
  write_content("animators/panel.json",
                R"({"default_state": "Open", "states": {"Open": {"length": 0.5}, "Close": {"length": 0.25}}})");
  // "@anim" refers to the "id" of the child that holds the SkeletonAnimation, and the follower's
  // field ends up pointing at that component.
  PrefabRef fighter = PrefabLibrary::from_json_text("fighter", R"({"object": {
    "name": "Fighter", "components": [
      {"type": "Animator", "controller": "animators/panel.json", "update_mode": "unscaled", "speed": 2}],
    "children": [
      {"id": "anim", "name": "Anim", "components": [
        {"type": "SkeletonAnimation", "skeleton_data": "skeletons/demo_humanoid.json", "initial_skin": "blue",
         "initial_animation": "walk", "loop": true, "time_scale": 1.5, "sorting_layer": 1, "order_in_layer": 4,
         "color": [1, 1, 1, 0.5]}],
        "children": [{"name": "take_Bone", "components": [
          {"type": "BoneFollower", "skeleton": "@anim", "bone_name": "hand_R"}]}]}]}})");
  GameObject* a = world().instantiate(fighter);
  // Copied before any frame has run, so the copy's values come from the fields the template set,
  // not from playback.
  GameObject* b = world().instantiate(*a);  // a copy of a live object
  for (GameObject* go : {a, b}) {
    auto* s = go->transform().find("Anim")->game_object().get_component<SkeletonAnimation>();
    ASSERT_TRUE(s);
    // Still no frame has passed: the initial animation and skin must already be in place when they
    // are first asked for.
    EXPECT_EQ(s->current_animation(), "walk");
    EXPECT_EQ(s->skeleton()->skin()->name(), "blue");
    EXPECT_FLOAT_EQ(s->time_scale(), 1.5f);
    EXPECT_EQ(s->order_in_layer, 4);
    auto* an = go->get_component<Animator>();
    ASSERT_TRUE(an);
    EXPECT_EQ(an->update_mode, AnimatorUpdateMode::Unscaled);
    EXPECT_FLOAT_EQ(an->speed(), 2.0f);
    EXPECT_EQ(an->current_state(), "Open");
    auto* f = go->transform().find("Anim/take_Bone")->game_object().get_component<BoneFollower>();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->skeleton.get(), s);  // the copy's follower points at the copy's skeleton
  }
  frames(2);
  // The template gives take_Bone no position of its own, so a non-zero one shows that the follower
  // has moved it to the hand.
  EXPECT_NE(a->transform().find("Anim/take_Bone")->local_position(), Vec3());
}
