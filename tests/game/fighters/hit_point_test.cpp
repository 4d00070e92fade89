// Where the hit spark shows on the real fighters: on the chest for a blow,
// at the middle of the body for a launch, never down at the legs.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_animation.hpp"
#include "game/effects/Spawn_Mananger.hpp"
#include "game/effects/VXF_Part.hpp"
#include "tests/game/fighters/fighter_fixture.hpp"

using testing_support::FighterTest;

namespace {

// Strikes a real fighter through On_hurt and compares the height of the newest spark with the
// fighter's own torso and head bones. The spark object comes from the spawner added in SetUp, so
// that has to be in the world before the first blow.
class HitPoint : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    auto prefab = eng::PrefabLibrary::from_json_text(
        "Spawn", R"({"object": {"name": "Spawn", "components": [
          {"type": "Spawn_Mananger", "Vxf_prefab": "Vxf_prefab", "tip_prefab": "tip_prefab"}]}})");
    world().instantiate(prefab);
  }
  // The newest spark's position.
  bool last_spark(eng::Vec3& at) {
    auto all = world().find_objects_of_type<VXF_Part>();
    // With no spark the output is left untouched, so the caller must check the result before using
    // it.
    if (all.empty()) return false;
    at = all.back()->transform().position();
    return true;
  }
  static float bone_y(Character* c, const char* bone) {
    eng::SkeletonAnimation* sk = c->skeleton_animation();
    return sk->bone_world_position(sk->data()->find_bone(bone)).y;
  }
};

TEST_F(HitPoint, ABlowSparksOnTheChestALaunchAtTheWaist) {
  player_control* player = spawn_player({0, 0});
  Man_Control* brawler = spawn_brawler({1.0f, 0}, true);
  frames(2);
  struct Case {
    const char* who;
    Character* target;
    // The sign of x sends each target away from the other fighter: the brawler stands on the right
    // and flies right, the player flies left.
    eng::Vec2 impact;  // non-zero: a launching blow
  } cases[] = {
      {"brawler, punched", brawler, {0, 0}},
      {"brawler, launched", brawler, {300, 80}},
      {"player, punched", player, {0, 0}},
      {"player, launched", player, {-300, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    ASSERT_NE(c.target->skeleton_animation(), nullptr);
    // Read before the blow, since the reaction animation moves the bones.
    float waist = bone_y(c.target, "torso"), neck = bone_y(c.target, "head");
    float feet = c.target->anim_trans->position().y;
    ASSERT_GT(neck, waist + 0.3f) << "a standing body before the blow";
    eng::Vec2 from = c.target == player ? brawler->position2() : player->position2();
    c.target->On_hurt(1, from, c.impact, 1, c.target != player);
    eng::Vec3 spark;
    ASSERT_TRUE(last_spark(spark));
    if (c.impact.sq_length() > 0) {
      EXPECT_NEAR(spark.y, waist, 0.02f);
    } else {
      // With a waist at 1.0 and a neck at 1.6, the spark would have to lie between 1.3 and 1.6.
      EXPECT_GT(spark.y, (waist + neck) / 2) << "the upper half of the torso";
      EXPECT_LT(spark.y, neck);
    }
    EXPECT_GT(spark.y - feet, 0.8f) << "well above the knees";
    EXPECT_NEAR(spark.x, c.target->transform().position().x, 0.5f);
    // Refilled so that damage does not add up over the cases.
    c.target->Cur_Health = c.target->Max_Health;
    frames(40);  // back on its feet before the next case
  }
}

}  // namespace
