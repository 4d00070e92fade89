// Skeleton data parsing and pose evaluation: keys, curves, world transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/animation_state.hpp"
#include "engine/anim/curve.hpp"
#include "engine/anim/shapes.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/anim/skeleton_data.hpp"

using namespace eng;

namespace {

// A root, an arm of length 2 one unit right of it, and a hand at the arm's tip.
const char* kArm = R"({
  "format": "skeleton/1",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "length": 2},
    {"name": "hand", "parent": "arm", "x": 2}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "box"},
    {"name": "glove", "bone": "hand", "color": "#ff000080", "attachment": "glove"}
  ],
  "skins": [{"name": "default", "attachments": {
    "body": {"box": {"type": "rect", "width": 2, "height": 1}},
    "glove": {"glove": {"type": "ellipse", "width": 1, "height": 1, "segments": 8},
              "open": {"type": "polygon", "points": [[0, 0], [1, 0], [1, 1], [0.5, 0.4], [0, 1]]}}
  }}],
  "animations": {
    "swing": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "hop": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"},
                                           {"time": 0.5, "x": 1, "y": 2}]}}},
    "ease": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1]},
                                         {"time": 1, "angle": 100}]}}},
    "grow": {"duration": 2, "bones": {"arm": {"scale": [{"time": 0.5, "x": 1, "y": 1}, {"time": 1.5, "x": 3, "y": 0.5}]}}},
    "wave": {"slots": {"glove": {
      "attachment": [{"time": 0.5, "name": "open"}, {"time": 0.8, "name": null}],
      "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [0, 0, 1, 0]}]}}}
  }
})";

// Turns a DataError into a recorded failure and a null pointer. ADD_FAILURE does not end the test,
// so each caller must stop with ASSERT_TRUE before it uses the result.
std::shared_ptr<const SkeletonData> parse_or_fail(const char* text) {
  try {
    return SkeletonData::parse(text, "test.json");
  } catch (const eng::DataError& e) {
    ADD_FAILURE() << e.what();
    return nullptr;
  }
}

// Poses the skeleton for one animation at one track time.
void pose(Skeleton& sk, const char* anim, bool loop, double time) {
  // A new state on each call means no track time carries over: one update by the full time lands
  // on the wanted moment. The Skeleton belongs to the caller and is reused between calls, so
  // leftovers of an earlier pose could show up in it.
  AnimationState st;
  st.set_animation(sk.data().find_animation(anim), loop);
  st.update(time, [](const EventKey&) { return true; });
  // The order matters here. begin_pose goes back to the base values, apply writes the animation's
  // keys over them, and only then can the world transforms be worked out from the local ones.
  // Without the first step, an animation that leaves a bone or slot alone would keep what the
  // previous one did to it.
  sk.begin_pose();
  st.apply(sk);
  sk.update_world_transforms();
}

// Reference cubic Bezier by dense sampling: y where x first reaches t.
float bezier_by_sampling(float cx1, float cy1, float cx2, float cy2, float t) {
  // One coordinate of a cubic Bezier whose end points are fixed at 0 and 1: the first end point's
  // term is zero and drops out, and the last one's is s cubed.
  auto coord = [](float p1, float p2, float s) {
    float r = 1 - s;
    return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
  };
  // With control x values in [0, 1] the curve's x never goes backwards, so the first sample to
  // reach t is the crossing, late by at most one step of 1/200000 in s.
  for (int i = 0; i <= 200000; ++i) {
    float s = static_cast<float>(i) / 200000.0f;
    if (coord(cx1, cx2, s) >= t) return coord(cy1, cy2, s);
  }
  // At the last sample x is exactly 1, so the loop has already returned for every t up to 1.
  return 1;
}

}  // namespace

TEST(Curve, LinearSteppedAndBezier) {
  EXPECT_FLOAT_EQ(Curve::linear().apply(0.3f), 0.3f);
  EXPECT_EQ(Curve::stepped().apply(0.99f), 0.0f);
  // A stepped curve stays at the first key's value for the whole interval and jumps only at its
  // very end.
  EXPECT_EQ(Curve::stepped().apply(1.0f), 1.0f);
  Curve c = Curve::bezier(0.42f, 0, 0.58f, 1);
  EXPECT_NEAR(c.apply(0.5f), 0.5f, 1e-5f);  // symmetric ease
  for (float t : {0.05f, 0.2f, 0.35f, 0.7f, 0.9f}) {
    EXPECT_NEAR(c.apply(t), bezier_by_sampling(0.42f, 0, 0.58f, 1, t), 2e-4f) << t;
  }
  // A curve with a flat stretch in x (control points at x = 0 and 1) still solves.
  Curve flat = Curve::bezier(0, 0.8f, 1, 0.2f);
  // Here x(s) is 3s^2 - 2s^3, which is flat at both ends while y keeps moving. A tiny error in x
  // becomes a larger one in y there, so the tolerance is ten times that of the curve above.
  for (float t : {0.01f, 0.5f, 0.99f}) EXPECT_NEAR(flat.apply(t), bezier_by_sampling(0, 0.8f, 1, 0.2f, t), 2e-3f) << t;
}

TEST(SkeletonPose, KeysAndInBetweensPlaceTheChildBones) {
  auto data = parse_or_fail(kArm);
  ASSERT_TRUE(data);
  Skeleton sk(data);
  // The data's bone indices are used directly on the skeleton's bones, so both must keep the same
  // order.
  int arm = data->find_bone("arm"), hand = data->find_bone("hand");
  struct Case {
    const char* anim;
    double time;
    float rotation;  // the arm's local rotation
    Vec2 hand;       // the hand's position in skeleton space
  };
  // The expected angle comes from the sampled reference, not from the Curve being tested. At a
  // quarter of the time the ease has covered about 0.129 of the way, so the arm is at about 12.9
  // degrees of its 100.
  float e = bezier_by_sampling(0.42f, 0, 0.58f, 1, 0.25f) * 100;  // eased angle at a quarter
  float er = e * kDeg2Rad;
  // The hand sits 2 units along the arm, whose origin is at x = 1. At 45 degrees that gives (1 +
  // 1.414, 1.414). Translate keys add to the bone's own offset instead of replacing it: hop's (1,
  // 2) moves the arm from (1, 0) to (2, 2), and the hand to (4, 2).
  const Case cases[] = {
      {"swing", 0.0, 0, {3, 0}},
      {"swing", 0.5, 45, {1 + 2 * std::cos(kPi / 4), 2 * std::sin(kPi / 4)}},
      {"swing", 1.0, 90, {1, 2}},
      {"swing", 5.0, 90, {1, 2}},  // a one-shot animation holds its last pose
      {"ease", 0.25, e, {1 + 2 * std::cos(er), 2 * std::sin(er)}},
      {"ease", 0.5, 50, {1 + 2 * std::cos(50 * kDeg2Rad), 2 * std::sin(50 * kDeg2Rad)}},
      {"hop", 0.49, 0, {3, 0}},  // stepped: no motion until the next key
      {"hop", 0.5, 0, {4, 2}},
  };
  for (const Case& c : cases) {
    pose(sk, c.anim, false, c.time);
    // The tolerance is in degrees: a curve error of 2e-4 over the 100 degree ease is 0.02. Over
    // the 2 units to the hand, 0.02 degrees is about 0.0007, which stays within the 1e-3 allowed
    // for the position.
    EXPECT_NEAR(sk.bones()[arm].rotation, c.rotation, 2e-2f) << c.anim << " @ " << c.time;
    const Affine2& w = sk.bones()[hand].world;
    EXPECT_NEAR(w.tx, c.hand.x, 1e-3f) << c.anim << " @ " << c.time;
    EXPECT_NEAR(w.ty, c.hand.y, 1e-3f) << c.anim << " @ " << c.time;
  }
  // Looping wraps the time: 1.25 plays like 0.25.
  pose(sk, "swing", true, 1.25);
  // The swing gives no duration, so it loops at its last key, 1 s. A quarter of the way to 90
  // degrees is 22.5.
  EXPECT_NEAR(sk.bones()[arm].rotation, 22.5f, 1e-3f);
}

TEST(SkeletonPose, ScaleMultipliesAndHoldsOutsideItsKeys) {
  auto data = parse_or_fail(kArm);
  ASSERT_TRUE(data);
  Skeleton sk(data);
  int arm = data->find_bone("arm"), hand = data->find_bone("hand");
  // The scale keys lie at 0.5 s (1, 1) and 1.5 s (3, 0.5), so 1.0 s is halfway: (2, 0.75). Times
  // 0.0 and 1.9 fall outside the keys but inside the 2 s duration, and take the nearest key's
  // value. The hand's x follows as 1 + 2 * 2 = 5 at 1.0 s and 7 from 1.5 s on.
  struct Case {
    double time;
    float sx, sy;
  } cases[] = {{0.0, 1, 1}, {1.0, 2, 0.75f}, {1.5, 3, 0.5f}, {1.9, 3, 0.5f}};
  for (auto& c : cases) {
    pose(sk, "grow", false, c.time);
    EXPECT_NEAR(sk.bones()[arm].scale_x, c.sx, 1e-5f) << c.time;
    EXPECT_NEAR(sk.bones()[arm].scale_y, c.sy, 1e-5f) << c.time;
    EXPECT_NEAR(sk.bones()[hand].world.tx, 1 + 2 * c.sx, 1e-4f) << c.time;  // the child rides the scale
  }
}

TEST(SkeletonPose, SlotTimelinesSwapAttachmentsAndColours) {
  auto data = parse_or_fail(kArm);
  ASSERT_TRUE(data);
  Skeleton sk(data);
  int glove = data->find_slot("glove");
  // No pose has been applied yet: a new Skeleton already shows its setup attachment and colour.
  // The pointer is kept so that later checks can ask for the very same attachment, not just one of
  // the same name.
  const Attachment* ellipse = sk.attachment(glove);
  ASSERT_TRUE(ellipse);
  EXPECT_EQ(ellipse->name, "glove");
  EXPECT_FLOAT_EQ(sk.slots()[glove].color.a, 128.0f / 255.0f);  // setup colour from "#ff000080"

  pose(sk, "wave", false, 0.25);  // before the first attachment key: the base attachment
  EXPECT_EQ(sk.attachment(glove), ellipse);
  // A quarter of the way from (1, 1, 1, 1) to (0, 0, 1, 0), red and alpha are both 0.75. Colour
  // keys replace the setup colour: multiplied by its alpha of 128/255, the result would be about
  // 0.376.
  EXPECT_NEAR(sk.slots()[glove].color.r, 0.75f, 1e-5f);
  EXPECT_NEAR(sk.slots()[glove].color.a, 0.75f, 1e-5f);
  pose(sk, "wave", false, 0.6);
  ASSERT_TRUE(sk.attachment(glove));
  EXPECT_EQ(sk.attachment(glove)->name, "open");
  pose(sk, "wave", false, 0.9);
  EXPECT_EQ(sk.attachment(glove), nullptr);  // keyed to nothing: hidden
  // The next pose starts from the base again, so another animation shows the glove.
  pose(sk, "swing", false, 0.1);
  EXPECT_EQ(sk.attachment(glove), ellipse);
  EXPECT_FLOAT_EQ(sk.slots()[glove].color.a, 128.0f / 255.0f);
}

TEST(SkeletonPose, DurationDefaultsToTheLastKeyOrEvent) {
  auto data = parse_or_fail(R"({"bones": [{"name": "b"}], "animations": {
      "keys": {"bones": {"b": {"rotate": [{"time": 0}, {"time": 0.7, "angle": 3}]}}},
      "events": {"events": [{"time": 0.9, "name": "x"}, {"time": 0.1, "name": "y"}]},
      "fixed": {"duration": 2, "bones": {"b": {"rotate": [{"time": 0}]}}}}})");
  ASSERT_TRUE(data);
  EXPECT_FLOAT_EQ(data->find_animation("keys")->duration, 0.7f);
  // Unlike bone keys, events may be listed out of order. The duration is the latest time, 0.9,
  // although the event at 0.1 comes last in the text.
  EXPECT_FLOAT_EQ(data->find_animation("events")->duration, 0.9f);
  EXPECT_EQ(data->find_animation("events")->events.front().name, "y");  // sorted by time
  // A duration given in the file wins over the last key, which is at 0 here.
  EXPECT_FLOAT_EQ(data->find_animation("fixed")->duration, 2.0f);
}

TEST(SkeletonData, BadFilesNameTheProblem) {
  // Each text has one mistake, and the error must give the file, then the path to the field, then
  // the reason. Some cases check only a piece of the message. The last text is a complete document
  // with a stray x after it, so trailing characters must be refused too.
  struct Case {
    const char* text;
    const char* expect;  // part of the error
  } cases[] = {
      {R"({"bones": []})", "test.json: bones: expected a list of bones"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "test.json: bones.a.parent: no earlier bone named \"b\""},
      {R"({"bones": [{"name": "a", "lenght": 1}]})", "test.json: bones[0]: lenght: unknown field"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "test.json: slots.s.bone: no bone named \"x\""},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"nope": {"rotate": [{"time": 0}]}}}}})",
       "test.json: animations.x.bones.nope: no bone named \"nope\""},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
       "test.json: animations.x.bones.a.rotate[1].time: keys must be in time order"},
      {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 0, "curve": [2, 0, 0, 1]}]}}}}})",
       "control point x values must lie in [0, 1]"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": [{"name": "default",
          "attachments": {"s": {"p": {"type": "polygon", "points": [[0, 0], [1, 1], [1, 0], [0, 1]]}}}}]})",
       "must not cross itself"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "skins": [{"name": "default",
          "attachments": {"s": {"p": {"type": "blob"}}}}]})",
       "test.json: skins.default.attachments.s.p.type: expected region"},
      {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "#12345"}]})", "colour must be"},
      {R"({"format": "skeleton/2", "bones": [{"name": "a"}]})", "unsupported format"},
      {R"({"bones": [{"name": "a"}]})" "x", "malformed JSON"},
  };
  for (auto& c : cases) {
    try {
      SkeletonData::parse(c.text, "test.json");
      // Reached only when parse accepted the text. The failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << "parsed: " << c.text;
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "test.json");
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos)
          << "error: " << e.what() << "\nwanted: " << c.expect;
    }
  }
}

TEST(Shapes, TrianglesCoverTheShapeArea) {
  auto area = [](const ShapeMesh& m) {
    // Adds up half the cross product of each triangle. The sign shows the winding, so a flipped or
    // zero-area triangle fails here even when the total would come out right.
    double a = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      Vec2 p = m.positions[m.indices[i]], q = m.positions[m.indices[i + 1]], r = m.positions[m.indices[i + 2]];
      double cr = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
      EXPECT_GT(cr, 0) << "every triangle counter-clockwise";
      a += cr / 2;
    }
    return a;
  };
  EXPECT_NEAR(area(rounded_rect_mesh(2, 1, 0, 4)), 2.0, 1e-5);
  // Rounded corners remove (4 - pi) r^2 (slightly less with straight segments).
  double rr = area(rounded_rect_mesh(2, 1, 0.5f, 16));
  // The radius is half the height, so the short sides become half circles: 2 - 0.858 * 0.25 is
  // about 1.785.
  EXPECT_NEAR(rr, 2.0 - (4 - kPi) * 0.25, 2e-3);
  // The sizes are full width and height, so the half axes are 1 and 0.5 and the area is pi / 2.
  // The 64 straight segments fall short of it by about 0.0025.
  EXPECT_NEAR(area(ellipse_mesh(2, 1, 64)), kPi * 0.5, 5e-3);
  // A concave outline, given clockwise: an L of area 3.
  ShapeMesh l;
  ASSERT_TRUE(polygon_mesh({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, l));
  EXPECT_NEAR(area(l), 3.0, 1e-5);
  // A simple outline of n points splits into n - 2 triangles: 6 points give 4 triangles, or 12
  // indices.
  EXPECT_EQ(l.indices.size(), 12u);
  // Collinear points along an edge are fine.
  ShapeMesh flat;
  // A triangle cut from (0, 0), (1, 0) and (2, 0) would have no area and fail the check in area,
  // so the middle point has to be joined to a corner off that edge.
  ASSERT_TRUE(polygon_mesh({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, flat));
  EXPECT_NEAR(area(flat), 2.0, 1e-5);
}
