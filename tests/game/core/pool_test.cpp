// The object pool: parked objects come back active, a low bucket is refilled
// with two copies, and the edge cases (nothing parked, parked twice, cleared,
// destroyed while parked, a scene change).
#include <gtest/gtest.h>

#include "engine/scene/serialize.hpp"
#include "tests/game/core/core_fixture.hpp"

using eng::GameObject;
using testing_support::journal_of;

namespace {

// Each test starts with a prefab whose TestProbe writes to the "spark" journal, so counting
// "spark.awake" entries tells how many copies have woken. The base SetUp has to run first: it
// resets the pool and provides the world in which "Hand" is created.
class Pool : public testing_support::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    spark = eng::PrefabLibrary::from_json_text(
        "Spark",
        R"({"object": {"name": "Spark", "components": [{"type": "TestProbe", "label": "spark"}]}})");
    hand = world().create("Hand");
  }
  PoolManager& pool() { return PoolManager::instatnce(); }
  // The bucket must already exist, since at() throws for an unknown key. The result is a plain
  // pointer that owns nothing, and it can be null once a scene change has destroyed the holder.
  GameObject* holder_of(const std::string& bucket) {
    return pool().PoolDic.at(bucket).PoolDataObj.get();
  }
  eng::PrefabRef spark;
  GameObject* hand = nullptr;
};

TEST_F(Pool, AReturnedObjectComesBackAndTheBucketIsRefilled) {
  GameObject* obj = pool().spwnObj(spark, "a", nullptr);
  // Parking is what builds the hierarchy checked below: a "Pool" root, under it a holder named
  // after the bucket, and under that the inactive object.
  pool().PushObj(obj, "a");
  EXPECT_FALSE(obj->active_self());
  GameObject* pool_root = world().find("Pool");
  ASSERT_NE(pool_root, nullptr);
  EXPECT_EQ(holder_of("a")->transform().parent(), &pool_root->transform());
  EXPECT_EQ(holder_of("a")->name(), "a");
  EXPECT_EQ(obj->transform().parent(), &holder_of("a")->transform());

  GameObject* again = pool().spwnObj(spark, "a", &hand->transform());
  EXPECT_EQ(again, obj);
  EXPECT_TRUE(obj->active_self());
  EXPECT_EQ(obj->transform().parent(), &hand->transform());
  // The queue had nothing left: two inactive copies of it wait now.
  auto& queue = pool().PoolDic.at("a").PoolQueue;
  ASSERT_EQ(queue.size(), 2u);
  for (auto& parked : queue) {
    ASSERT_TRUE(parked);
    EXPECT_NE(parked.get(), obj);
    EXPECT_FALSE(parked->active_self());
    EXPECT_EQ(parked->name(), "a");
    EXPECT_EQ(parked->transform().parent(), &holder_of("a")->transform());
  }
  // The single entry is from obj's first spawn. Being parked and taken out again did not wake it a
  // second time.
  EXPECT_EQ(journal_of("spark.awake").size(), 1u) << "parked copies wake only when taken";
  // Oldest first; with one left behind, two more copies join it.
  GameObject* oldest = queue.front().get();
  // The front pointer was read before this call because the call removes that entry from the
  // queue. The count goes 2 - 1 = 1, then two copies are added, giving 3.
  GameObject* next = pool().spwnObj(spark, "a", nullptr);
  EXPECT_EQ(next, oldest);
  EXPECT_TRUE(next->active_self());
  EXPECT_EQ(queue.size(), 3u);
  EXPECT_EQ(journal_of("spark.awake").size(), 2u);
}

TEST_F(Pool, ARequestWithNothingParkedMakesACopyAndNoBucket) {
  GameObject* b = pool().spwnObj(spark, "b", &hand->transform());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->name(), "b");
  EXPECT_TRUE(b->active_self());
  EXPECT_EQ(b->transform().parent(), &hand->transform());
  EXPECT_EQ(pool().PoolDic.count("b"), 0u);
  EXPECT_EQ(world().find("Pool"), nullptr);
}

TEST_F(Pool, AnObjectIsParkedOnce) {
  GameObject* c = pool().spwnObj(spark, "c", nullptr);
  pool().PushObj(c, "c");
  // A second entry for the same object would let two later requests hand out one object to two
  // users.
  pool().PushObj(c, "c");
  EXPECT_EQ(pool().PoolDic.at("c").PoolQueue.size(), 1u);
}

TEST_F(Pool, AfterClearingARequestMakesANewCopy) {
  GameObject* d = pool().spwnObj(spark, "d", nullptr);
  pool().PushObj(d, "d");
  // Clearing forgets the buckets but destroys nothing, so d is still a live object and can be
  // compared with the new copy below.
  pool().ClearPool();
  GameObject* fresh = pool().spwnObj(spark, "d", nullptr);
  EXPECT_NE(fresh, d);
  EXPECT_FALSE(d->active_self()) << "the parked one stays where it was";
  EXPECT_TRUE(pool().PoolDic.empty());
}

TEST_F(Pool, AParkedObjectDestroyedMeanwhileIsAMiss) {
  GameObject* e = pool().spwnObj(spark, "e", nullptr);
  pool().PushObj(e, "e");
  world().destroy(e);
  frames(1);
  // The dead entry is still in the queue and this request uses it up, returning null instead of a
  // copy. Callers therefore have to expect null even with a valid prefab.
  EXPECT_EQ(pool().spwnObj(spark, "e", nullptr), nullptr);
  EXPECT_TRUE(eng::Log::contains("miss"));
  GameObject* next = pool().spwnObj(spark, "e", nullptr);
  ASSERT_NE(next, nullptr) << "the empty queue falls back to a new copy";
  EXPECT_TRUE(next->active_self());
}

TEST_F(Pool, TheThreeKindsKeepSeparateQueues) {
  GameObject* part = pool().spwnvxf(spark, "f", nullptr);
  pool().Pushvxf(part, "f");
  // The key "f" is the same, but the parked object belongs to another kind, so this request must
  // not receive it.
  GameObject* obj = pool().spwnObj(spark, "f", nullptr);
  EXPECT_NE(obj, part);
  EXPECT_EQ(pool().spwnvxf(spark, "f", nullptr), part);

  GameObject* icon = pool().spwnObj_image(spark, "icon", nullptr);
  icon->transform().set_local_position({3, 4, 0});
  pool().PushObj_Image(icon, "icon");
  // Both positions are nonzero so that only a real reset passes: a kept local offset would read
  // (3, 4, 0), and a kept world position would read (-7, -6, 0) under this parent.
  hand->transform().set_position({10, 10, 0});
  EXPECT_EQ(pool().spwnObj_image(spark, "icon", &hand->transform()), icon);
  EXPECT_EQ(icon->transform().local_position(), (eng::Vec3{0, 0, 0}))
      << "an image sits at its parent";
}

TEST_F(Pool, ASceneChangeTakesTheHoldersAndTheyAreMadeAgain) {
  world().register_scene("Next", [](eng::World&) {});
  GameObject* g = pool().spwnObj(spark, "g", nullptr);
  pool().PushObj(g, "g");
  world().load_scene("Next");
  frames(1);
  EXPECT_EQ(world().find("Pool"), nullptr);
  // The pool outlives the scene, so its reference to the root must read as empty here for the next
  // push to build a new one.
  EXPECT_FALSE(pool().poolObject);

  GameObject* h = pool().spwnObj(spark, "h", nullptr);
  pool().PushObj(h, "h");
  GameObject* pool_root = world().find("Pool");
  ASSERT_NE(pool_root, nullptr);
  EXPECT_EQ(h->transform().parent(), &holder_of("h")->transform());

  // The bucket left over from the old scene: its parked object died with the
  // scene (a miss), and the next object parked there gets a new holder.
  EXPECT_EQ(pool().spwnObj(spark, "g", nullptr), nullptr);
  EXPECT_TRUE(eng::Log::contains("miss"));
  GameObject* g2 = pool().spwnObj(spark, "g", nullptr);
  ASSERT_NE(g2, nullptr);
  // The bucket "g" still exists but its holder died with the old scene, so the push has to replace
  // the holder and hang it under the root already rebuilt for "h", not under a second one.
  pool().PushObj(g2, "g");
  ASSERT_NE(holder_of("g"), nullptr);
  EXPECT_EQ(holder_of("g")->transform().parent(), &pool_root->transform());
  EXPECT_EQ(g2->transform().parent(), &holder_of("g")->transform());
  EXPECT_FALSE(g2->active_self());
}

}  // namespace
