// The skeleton player component: track, events, skins, drawing, frame phase.
#include <gtest/gtest.h>

#include "engine/anim/bone_follower.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/anim/anim_fixture.hpp"

using namespace eng;

namespace {

// "beat" (1 s) has events at 0, 0.25 and at its very end; "other" has one at 0.5.
const char* kBeats = R"({
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
  "slots": [
    {"name": "back", "bone": "root", "attachment": "box"},
    {"name": "hat", "bone": "arm", "attachment": "hat"},
    {"name": "front", "bone": "arm", "attachment": "box"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "back": {"box": {"type": "rect", "width": 1, "height": 1, "color": "#808080"}},
      "front": {"box": {"type": "rect", "width": 1, "height": 1}}}},
    {"name": "red", "attachments": {"front": {"box": {"type": "rect", "width": 1, "height": 1, "color": "#ff0000"}}}},
    {"name": "blue", "attachments": {"front": {"box": {"type": "rect", "width": 1, "height": 1, "color": "#0000ff"}},
                                    "back": {"box": {"type": "rect", "width": 2, "height": 2, "color": "#0000ff"}}}},
    {"name": "tophat", "attachments": {"hat": {"hat": {"type": "ellipse", "width": 1, "height": 1, "segments": 6}}}}
  ],
  "animations": {
    "beat": {"duration": 1, "events": [
      {"time": 0, "name": "start"}, {"time": 0.25, "name": "hit", "int": 7, "float": 1.5, "string": "left"},
      {"time": 1, "name": "end"}],
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "other": {"duration": 1, "events": [{"time": 0.5, "name": "hit"}]},
    "still": {"duration": 0.5}
  }
})";

class SkeletonAnimationTest : public AnimTest {
 protected:
  void SetUp() override {
    AnimTest::SetUp();
    write_content("skeletons/beats.json", kBeats);
  }
  SkeletonAnimation* make(const std::string& anim = "", bool loop = true) {
    GameObject* go = world().create("Dancer");
    auto* s = go->add_component<SkeletonAnimation>();
    s->skeleton_data = "skeletons/beats.json";
    s->initial_animation = anim;
    s->loop = loop;
    return s;
  }
  // Records every event by name with the track time it fired at.
  void record(SkeletonAnimation* s, std::vector<std::string>& log) {
    for (const char* n : {"start", "hit", "end"})
      s->on_event(n, [&log, n](const EventKey&) { log.push_back(n); });
  }
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(SkeletonAnimationTest, EventsFireOnceEachAtTheirTime) {
  SkeletonAnimation* s = make("beat", false);
  Events log;
  record(s, log);
  s->advance(0.2f);
  EXPECT_EQ(log, (Events{"start"}));
  s->advance(0.05f);  // lands exactly on 0.25: inclusive
  EXPECT_EQ(log, (Events{"start", "hit"}));
  s->advance(0.5f);
  s->advance(10.0f);  // overshoots the end of a one-shot animation
  s->advance(1.0f);
  EXPECT_EQ(log, (Events{"start", "hit", "end"}));
}

TEST_F(SkeletonAnimationTest, LoopedEventsFireEveryLoopAcrossTheBoundary) {
  struct Case {
    const char* what;
    std::vector<float> steps;
    Events expect;
  } cases[] = {
      {"steps straddle the loop end", {0.9f, 0.2f, 0.2f},
       {"start", "hit", "end", "start", "hit"}},
      {"one step spans two loops", {2.3f}, {"start", "hit", "end", "start", "hit", "end", "start", "hit"}},
      {"frame-sized steps over two loops", std::vector<float>(120, kFrame),
       {"start", "hit", "end", "start", "hit", "end", "start"}},
  };
  for (auto& c : cases) {
    SkeletonAnimation* s = make("beat", true);
    Events log;
    record(s, log);
    for (float dt : c.steps) s->advance(dt);
    EXPECT_EQ(log, c.expect) << c.what;
  }
}

TEST_F(SkeletonAnimationTest, TimeScaleChangesWhenEventsComeNotHowOften) {
  SkeletonAnimation* s = make("beat", true);
  Events log;
  record(s, log);
  s->set_time_scale(2);
  s->advance(0.1f);  // track at 0.2
  EXPECT_EQ(log, (Events{"start"}));
  s->advance(0.03f);  // 0.26: the hit passes at double speed
  EXPECT_EQ(log, (Events{"start", "hit"}));
  s->set_time_scale(0.5f);
  s->advance(1.0f);  // 0.76
  EXPECT_EQ(log, (Events{"start", "hit"}));
  s->set_time_scale(1.5f);
  s->advance(0.2f);  // 1.06: over the loop end
  EXPECT_EQ(log, (Events{"start", "hit", "end", "start"}));
  s->set_time_scale(0);
  s->advance(5);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(SkeletonAnimationTest, ReplacedAnimationFiresNothingMore) {
  SkeletonAnimation* s = make("beat", true);
  Events log;
  record(s, log);
  s->advance(0.1f);
  s->set_animation("other", true);
  EXPECT_EQ(s->current_animation(), "other");  // at once, before any update
  s->advance(0.3f);  // "beat" would have hit at 0.25: it must not
  EXPECT_EQ(log, (Events{"start"}));
  s->advance(0.3f);
  EXPECT_EQ(log, (Events{"start", "hit"}));  // the new one's own key
  // The same name again restarts it.
  s->set_animation("other", true);
  EXPECT_DOUBLE_EQ(s->state()->time(), 0.0);
  s->advance(0.6f);
  EXPECT_EQ(log, (Events{"start", "hit", "hit"}));
}

TEST_F(SkeletonAnimationTest, AHandlerThatReplacesTheAnimationStopsItsRemainingEvents) {
  SkeletonAnimation* s = make("beat", false);
  Events log;
  record(s, log);
  s->on_event("hit", [s](const EventKey&) { s->set_animation("still", false); });
  s->advance(2);  // would pass hit and end
  EXPECT_EQ(log, (Events{"start", "hit"}));
  EXPECT_EQ(s->current_animation(), "still");
}

TEST_F(SkeletonAnimationTest, HandlersGetTheKeyAndDieWithTheirOwner) {
  SkeletonAnimation* s = make("beat", true);
  GameObject* listener = world().create("Listener");
  auto* owner = listener->add_component<SkeletonAnimation>();  // any component will do as owner
  int calls = 0;
  EventKey seen;
  s->on_event("hit", *owner, [&](const EventKey& e) {
    ++calls;
    seen = e;
  });
  s->advance(0.3f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen.int_value, 7);
  EXPECT_FLOAT_EQ(seen.float_value, 1.5f);
  EXPECT_EQ(seen.string_value, "left");
  destroy(listener);
  frames(1);
  s->advance(1.0f);
  EXPECT_EQ(calls, 1);
  // With the owner gone nobody handles "hit": one warning, however often it fires.
  s->advance(3.0f);
  int warnings = 0;
  for (auto& e : Log::captured())
    warnings += e.level == LogLevel::Warning && e.message.find("event \"hit\" has no handler") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

TEST_F(SkeletonAnimationTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
  SkeletonAnimation* s = make("beat", true);
  int after = 0;
  s->on_event("hit", [](const EventKey&) { throw MissingReference("gone"); });
  s->on_event("hit", [&](const EventKey&) { ++after; });
  s->advance(0.3f);
  EXPECT_EQ(after, 1);
  bool logged = false;
  for (auto& e : Log::captured()) logged = logged || e.level == LogLevel::Exception;
  EXPECT_TRUE(logged);
}

TEST_F(SkeletonAnimationTest, UnknownNamesLogAnErrorAndKeepWhatPlays) {
  SkeletonAnimation* s = make("beat", true);
  s->advance(0.5f);
  s->set_animation("no_such", false);
  EXPECT_EQ(s->current_animation(), "beat");
  EXPECT_DOUBLE_EQ(s->state()->time(), 0.5);
  EXPECT_TRUE(Log::contains("SkeletonAnimation on \"Dancer\": no animation \"no_such\" in skeletons/beats.json"));
  s->set_animation("", false);  // empty: nothing, no log
  EXPECT_EQ(s->current_animation(), "beat");
  EXPECT_EQ(s->animation_duration("beat"), 1.0f);
  EXPECT_EQ(s->animation_duration("no_such"), 0.0f);
  EXPECT_FALSE(s->set_skin("plaid"));
  EXPECT_TRUE(Log::contains("SkeletonAnimation on \"Dancer\": no skin \"plaid\" in skeletons/beats.json"));
}

TEST_F(SkeletonAnimationTest, MissingDataFileIsOneErrorAndEverythingStaysSafe) {
  GameObject* go = world().create("Ghost");
  auto* s = go->add_component<SkeletonAnimation>();
  s->skeleton_data = "skeletons/none.json";
  s->set_animation("idle", true);
  s->advance(1);
  std::vector<DrawItem> items;
  s->build_draw_items(items);
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(s->current_animation(), "");
  EXPECT_EQ(s->animation_duration("idle"), 0.0f);
  frames(3);
  int errors = 0;
  for (auto& e : Log::captured()) errors += e.level == LogLevel::Error;
  EXPECT_EQ(errors, 1);
}

TEST_F(SkeletonAnimationTest, FramePhaseAdvancesByScaledTimeTimesItsOwnScale) {
  SkeletonAnimation* s = make("beat", true);
  frames(1);
  s->set_time_scale(1.5f);
  frames(6);
  EXPECT_NEAR(s->state()->time(), kFrame + 6 * kFrame * 1.5, 1e-6);
  Time::set_time_scale(0.5f);
  frames(4);
  EXPECT_NEAR(s->state()->time(), kFrame + 6 * kFrame * 1.5 + 4 * kFrame * 0.5 * 1.5, 1e-6);
  Time::set_time_scale(0);
  double frozen = s->state()->time();
  frames(5);
  EXPECT_EQ(s->state()->time(), frozen);
  Time::set_time_scale(1);
  s->game_object().set_active(false);
  frames(3);
  EXPECT_EQ(s->state()->time(), frozen);  // inactive skeletons do not play
}

TEST_F(SkeletonAnimationTest, InitialFieldsApplyOnLoadAndCodeCanReplaceThemFirst) {
  // Fields set after the component was added (a skeleton made at run time).
  GameObject* go = world().create("Late");
  auto* s = go->add_component<SkeletonAnimation>();
  s->skeleton_data = "skeletons/beats.json";
  s->initial_animation = "other";
  s->initial_skin = "red";
  EXPECT_EQ(s->current_animation(), "other");
  EXPECT_EQ(s->skeleton()->skin()->name(), "red");
  s->set_animation("beat", false);
  frames(1);
  EXPECT_EQ(s->current_animation(), "beat");
}

TEST_F(SkeletonAnimationTest, CombinedSkinsAndSetupPose) {
  SkeletonAnimation* s = make();
  const SkeletonData& d = *s->data();
  // "Equips" from three skins: later ones win where they overlap.
  auto equips = std::make_shared<Skin>("Equips");
  for (const char* n : {"red", "blue", "tophat"}) equips->add_skin(*d.find_skin(n));
  EXPECT_EQ(equips->size(), 3u);
  s->set_skin(equips);
  Skeleton& sk = *s->skeleton();
  int back = d.find_slot("back"), hat = d.find_slot("hat"), front = d.find_slot("front");
  EXPECT_EQ(sk.attachment(front)->color, Color(0, 0, 1, 1));  // blue over red
  EXPECT_EQ(sk.attachment(back)->color, Color(0, 0, 1, 1));
  ASSERT_TRUE(sk.attachment(hat));
  equips->add_skin(*d.find_skin("red"));  // changed while in use: the next look-up sees it
  EXPECT_EQ(sk.attachment(front)->color, Color(1, 0, 0, 1));
  // Only the red skin: the back slot falls back to the default skin, the hat has none.
  ASSERT_TRUE(s->set_skin("red"));
  EXPECT_EQ(sk.attachment(front)->color, Color(1, 0, 0, 1));
  EXPECT_NEAR(sk.attachment(back)->color.r, 128.0f / 255.0f, 1e-6f);
  EXPECT_EQ(sk.attachment(hat), nullptr);
  // Code hides a slot and tints one; resetting the slots brings the setup back.
  ASSERT_TRUE(sk.set_attachment("front", ""));
  sk.slots()[back].base_color = Color(0, 1, 0, 1);
  s->update_pose();
  EXPECT_EQ(sk.attachment(front), nullptr);
  s->set_slots_to_setup_pose();
  s->update_pose();
  ASSERT_TRUE(sk.attachment(front));
  EXPECT_EQ(sk.slots()[back].color, Color(1, 1, 1, 1));
}

TEST_F(SkeletonAnimationTest, DrawItemsFollowTheTransformMirrorAndTint) {
  SkeletonAnimation* s = make();
  s->color = Color(1, 1, 1, 0.5f);
  s->sorting_layer = 2;
  s->order_in_layer = 3;
  Transform& t = s->transform();
  t.set_position({10, 5, 4});
  auto bounds_x = [](const DrawItem& item) {
    float lo = 1e9f, hi = -1e9f;
    for (auto& v : item.vertices) {
      lo = std::min(lo, v.pos.x);
      hi = std::max(hi, v.pos.x);
    }
    return std::pair{lo, hi};
  };
  std::vector<DrawItem> items;
  s->build_draw_items(items);
  ASSERT_EQ(items.size(), 1u);  // all shapes untextured: one item
  const DrawItem& item = items[0];
  EXPECT_EQ(item.texture, 0u);
  EXPECT_EQ(item.sorting_layer, 2);
  EXPECT_EQ(item.order, 3);
  EXPECT_FLOAT_EQ(item.depth, 4.0f);
  EXPECT_EQ(item.indices.size() % 3, 0u);
  for (int i : item.indices) ASSERT_LT(i, static_cast<int>(item.vertices.size()));
  auto [lo, hi] = bounds_x(item);
  EXPECT_NEAR(lo, 9.5f, 1e-5f);   // back box around the root
  EXPECT_NEAR(hi, 11.5f, 1e-5f);  // front box around the arm at x + 1
  EXPECT_FLOAT_EQ(item.vertices.front().color.a, 0.5f);
  // Each shape brings its outline: the ring round its own triangles, in order,
  // one colour (a software target fills it as one polygon).
  ASSERT_FALSE(item.outlines.empty());
  uint32_t next_index = 0;
  for (const Outline& o : item.outlines) {
    EXPECT_EQ(o.first_index, next_index);
    next_index = o.first_index + o.index_count;
    ASSERT_LE(o.first_vertex + o.vertex_count, item.vertices.size());
    EXPECT_GE(o.vertex_count, 4u) << "a box's four corners";
    for (uint32_t k = 1; k < o.vertex_count; ++k)
      EXPECT_EQ(item.vertices[o.first_vertex + k].color, item.vertices[o.first_vertex].color);
  }
  EXPECT_EQ(next_index, item.indices.size()) << "the outlines stand for every triangle";
  size_t all_slots = item.vertices.size();
  // Mirrored: a negative x scale flips the arm to the left of the object.
  t.set_local_scale({-1, 1, 1});
  items.clear();
  s->build_draw_items(items);
  auto [mlo, mhi] = bounds_x(items[0]);
  EXPECT_NEAR(mlo, 8.5f, 1e-5f);
  EXPECT_NEAR(mhi, 10.5f, 1e-5f);
  // An invisible slot draws nothing.
  s->skeleton()->slots()[s->data()->find_slot("front")].base_color.a = 0;
  items.clear();
  s->build_draw_items(items);
  EXPECT_LT(items[0].vertices.size(), all_slots);
  // Against a view: kept when any of it is inside (its right edge is at x 10.5), left out
  // when none is, and what others added before it stays.
  struct ViewCase {
    Rect view;
    bool drawn;
  };
  const ViewCase views[] = {
      {{0, 0, 20, 10}, true},     // around it
      {{10.4f, 0, 5, 10}, true},  // only its right edge
      {{11, 0, 5, 10}, false},    // right of it
      {{0, 20, 20, 5}, false},    // above it
  };
  for (const ViewCase& c : views) {
    items.assign(1, DrawItem{});
    s->build_draw_items(items, &c.view);
    EXPECT_EQ(items.size(), c.drawn ? 2u : 1u) << c.view.x << "," << c.view.y;
  }
}

TEST_F(SkeletonAnimationTest, BoneFollowerRidesTheBoneAfterThePose) {
  SkeletonAnimation* s = make("beat", false);
  GameObject* hand = world().create("Hand", &s->transform());
  auto* f = hand->add_component<BoneFollower>();
  f->bone_name = "arm";
  GameObject* loose = world().create("Loose");
  auto* g = loose->add_component<BoneFollower>();
  g->skeleton = s;
  g->bone_name = "arm";
  s->transform().set_position({3, 0, 0});
  s->transform().set_local_scale({-1, 1, 1});
  loose->transform().set_position({0, 0, 7});
  frames(1);
  Vec3 want = s->bone_world_position(s->data()->find_bone("arm"));
  EXPECT_NEAR(want.x, 2.0f, 1e-5f);  // mirrored: one unit to the left
  EXPECT_NEAR(hand->transform().position().x, want.x, 1e-5f);
  EXPECT_NEAR(hand->transform().position().y, want.y, 1e-5f);
  EXPECT_NEAR(loose->transform().position().x, want.x, 1e-5f);
  EXPECT_FLOAT_EQ(loose->transform().position().z, 7.0f);  // keeps its own depth
  auto* lost = world().create("Lost")->add_component<BoneFollower>();
  lost->bone_name = "tail";
  frames(2);
  EXPECT_TRUE(Log::contains("BoneFollower on \"Lost\": no skeleton to follow"));
}
