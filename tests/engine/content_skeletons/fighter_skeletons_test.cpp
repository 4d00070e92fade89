// The fighter skeletons in data/skeletons (written by tools/fighters): every
// file loads, carries the animation and skin names the game plays by name,
// the strike keys sit where the states that play them can hear them, and the
// poses read right (feet on the floor, knockdowns low, loops seamless).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/engine/anim/anim_fixture.hpp"

using namespace eng;

namespace {

// Where an event key may sit, as a fraction of its clip.
struct EventRule {
  const char* animation;
  const char* event;
  float min_fraction = 0;  // the key must lie at or after this
  float max_fraction = 1;  // and before this
};

struct Kind {
  const char* file;
  std::vector<std::string> skins;
  std::vector<std::string> animations;
  std::vector<EventRule> events;  // every event key of the file, and no other
  std::vector<std::string> standing;  // loops that keep the feet on the floor
  std::vector<std::string> start_lying;  // clips that begin flat on the floor
  std::vector<std::string> loops;  // played looped: last pose = first pose
};

const std::vector<std::string> kMinionSet = {
    "走路", "斧头帮_轻攻击_1", "斧头帮_轻攻击_2", "赌徒_投牌", "受击_1", "受击_2", "受击_3", "受击_4", "击飞", "倒地", "死亡",
    "擦皮鞋", "弹起_1", "弹起_2", "翻滚", "坐_Tavi信徒"};
const std::vector<EventRule> kMinionEvents = {
    {"斧头帮_轻攻击_1", "attack_event"}, {"斧头帮_轻攻击_2", "attack_event"}, {"赌徒_投牌", "attack_event"}};
const std::vector<std::string> kMinionLoops = {"走路", "击飞", "弹起_2", "擦皮鞋", "翻滚", "坐_Tavi信徒"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {"player",
       {"default"},
       {"站立呼吸", "走路", "奔跑", "普攻_1", "普攻_2", "普攻_3", "受击", "击飞", "倒地起身", "眼神杀", "死亡", "幻影启动",
        "验牌", "擦皮鞋", "弹起_1", "弹起_2", "射击"},
       // A buffered press starts the next combo step at 90 % of a step; the
       // card check and the shoe shine loop 1.5x faster under the speed buff,
       // so their key must lie past the middle or it fires twice.
       {{"普攻_1", "Anim_event", 0, 0.9}, {"普攻_2", "Anim_event", 0, 0.9}, {"普攻_3", "Anim_event", 0, 0.9},
        {"眼神杀", "Anim_event"}, {"验牌", "Anim_event", 0.5, 1}, {"擦皮鞋", "Anim_event", 0.5, 1}},
       {"站立呼吸", "走路", "奔跑"},
       {"倒地起身", "死亡"},
       {"站立呼吸", "走路", "奔跑", "验牌", "擦皮鞋"}},
      {"minion",
       {"default", "斧头帮_通用", "斧头帮_头1", "斧头帮_头2", "斧头帮_头3", "斧头帮_衣1", "斧头帮_衣2", "赌徒_通用", "赌徒_头1",
        "赌徒_头2", "赌徒_头3", "赌徒_衣1", "赌徒_衣2", "Tavi信徒", "铜人", "胖铜人"},
       kMinionSet, kMinionEvents, {"走路"}, {"倒地", "死亡"}, kMinionLoops},
      {"thief", {"default"}, plus(kMinionSet, {"受击_小偷_2", "受击_小偷_3"}), kMinionEvents, {"走路"}, {"倒地", "死亡"},
       kMinionLoops},
      {"beggar", {"default"}, kMinionSet, kMinionEvents, {"走路"}, {"倒地", "死亡"}, kMinionLoops},
      {"kid", {"default"}, kMinionSet, kMinionEvents, {"走路"}, {"倒地", "死亡"}, kMinionLoops},
      {"cat", {"default"}, plus(kMinionSet, {"受击_cat_3", "受击_cat_4"}), kMinionEvents, {"走路"}, {"倒地", "死亡"},
       kMinionLoops},
      {"brawler",
       {"default", "hiphop", "蒙面男", "国足"},
       {"站立", "走路", "轻攻击_1", "轻攻击_2", "轻攻击_3", "轻攻击_4", "受击_1", "受击_2", "受击_3", "受击_4", "击飞", "倒地起身",
        "死亡", "弹起1"},
       {{"轻攻击_1", "Attack_Actiom"}, {"轻攻击_2", "Attack_Actiom"}, {"轻攻击_3", "Attack_Actiom"}, {"轻攻击_4", "Attack_Actiom"}},
       {"站立", "走路"},
       {"倒地起身"},
       {"站立", "走路"}},
      {"sway_fist",
       {"default"},
       {"摇摆步", "摇摆拳", "受击_1", "受击_2", "受击_3", "受击_4", "击飞", "倒地起身", "死亡", "弹起1"},
       {{"摇摆拳", "Attack_Actiom"}},
       {"摇摆步"},
       {"倒地起身"},
       {"摇摆步"}},
      {"god_daemon",
       {"default", "一念神", "一念魔", "铜人", "胖铜人"},
       {"站立", "走路", "轻攻击_1", "轻攻击_2", "轻攻击_3", "轻攻击_4", "受击_1", "受击_2", "受击_3", "受击_4", "击飞", "倒地起身",
        "死亡", "弹起1", "弹起2"},
       // The second form's chained hit starts at 80 % of its lunge opener.
       {{"轻攻击_1", "Attack_Actiom"}, {"轻攻击_2", "Attack_Actiom"}, {"轻攻击_3", "Attack_Actiom", 0, 0.8},
        {"轻攻击_4", "Attack_Actiom"}},
       {"站立", "走路"},
       {"倒地起身"},
       {"站立", "走路"}},
      {"boss",
       {"default", "尊者一", "尊者二"},
       {"站立呼吸", "走路", "普攻_1", "普攻_2", "掀桌", "受击1", "受击2", "受击3", "受击4", "击飞", "倒地起身", "砸筹码", "改花色",
        "改花色_循环", "召唤小弟", "擦皮鞋", "死亡", "弹起_1", "弹起_2", "落地", "飞升回血", "尊者二飞升", "嘲讽"},
       // one key per attack: each key re-applies the lunge
       {{"普攻_1", "Attack_Actiom"}, {"普攻_2", "Attack_Actiom"}, {"掀桌", "Attack_Actiom"}, {"砸筹码", "Attack_Actiom"},
        {"召唤小弟", "Attack_Actiom"}},
       {"站立呼吸", "走路"},
       {"倒地起身", "死亡"},
       {"站立呼吸", "走路", "擦皮鞋", "飞升回血"}},
  };
  return k;
}

std::string path_of(const Kind& k) { return std::string("skeletons/") + k.file + ".json"; }

class FighterSkeletons : public AnimTest {
 protected:
  SkeletonAnimation* make(const Kind& k, const std::string& skin = "") {
    GameObject* go = world().create(k.file);
    auto* s = go->add_component<SkeletonAnimation>();
    s->skeleton_data = path_of(k);
    if (!skin.empty()) s->set_skin(skin);
    return s;
  }
  // The drawn outline of a pose: lowest, highest, leftmost and rightmost vertex.
  struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    size_t vertices = 0;
  };
  static Box box_at(SkeletonAnimation& s, const std::string& anim, float t) {
    s.set_animation(anim, false);
    s.advance(t);
    std::vector<DrawItem> items;
    s.build_draw_items(items);
    Box b;
    for (auto& it : items)
      for (auto& v : it.vertices) {
        if (v.color.a <= 0) continue;
        b.x0 = std::min(b.x0, v.pos.x), b.x1 = std::max(b.x1, v.pos.x);
        b.y0 = std::min(b.y0, v.pos.y), b.y1 = std::max(b.y1, v.pos.y);
        ++b.vertices;
      }
    return b;
  }
  static std::vector<Vec2> vertices_at(SkeletonAnimation& s, const std::string& anim, float t) {
    s.set_animation(anim, false);
    s.advance(t);
    std::vector<DrawItem> items;
    s.build_draw_items(items);
    std::vector<Vec2> out;
    for (auto& it : items)
      for (auto& v : it.vertices) out.push_back(v.pos);
    return out;
  }
};

}  // namespace

TEST_F(FighterSkeletons, EveryFileLoadsWithTheNamesTheGamePlays) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.file);
    auto data = SkeletonLibrary::get(path_of(k));
    ASSERT_TRUE(data) << "the file must parse";
    for (auto& s : k.skins) EXPECT_TRUE(data->find_skin(s)) << "skin " << s;
    for (auto& a : k.animations) EXPECT_TRUE(data->find_animation(a)) << "animation " << a;
    // States measure the playing clip 0.06 s after entry: a shorter clip would
    // already have ended.
    for (auto& a : data->animations()) EXPECT_GT(a.duration, 0.06f) << a.name;
  }
  EXPECT_FALSE(testing_support::log_has("skeletons/", LogLevel::Error));
}

TEST_F(FighterSkeletons, StrikeKeysSitWhereTheirStatesHearThem) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.file);
    auto data = SkeletonLibrary::get(path_of(k));
    ASSERT_TRUE(data);
    std::set<std::pair<std::string, std::string>> expected;
    for (const EventRule& r : k.events) {
      expected.insert({r.animation, r.event});
      const Animation* a = data->find_animation(r.animation);
      ASSERT_TRUE(a) << r.animation;
      int count = 0;
      for (const EventKey& e : a->events) {
        if (e.name != r.event) continue;
        ++count;
        EXPECT_GE(e.time, r.min_fraction * a->duration) << r.animation;
        EXPECT_LT(e.time, r.max_fraction * a->duration) << r.animation;
      }
      EXPECT_EQ(count, 1) << r.animation << " carries one " << r.event;
    }
    // Any other key would call game code from an animation that does not expect it.
    for (const Animation& a : data->animations())
      for (const EventKey& e : a.events) EXPECT_TRUE(expected.count({a.name, e.name})) << a.name << ": " << e.name;
  }
}

TEST_F(FighterSkeletons, LengthsFitTheStatesThatPlayThem) {
  struct Range {
    const char* file;
    const char* animation;
    float min, max;
  };
  const Range ranges[] = {
      {"player", "普攻_1", 0.45f, 0.55f}, {"player", "普攻_2", 0.45f, 0.55f}, {"player", "普攻_3", 0.45f, 0.56f},
      {"player", "受击", 0.3f, 0.4f},     {"player", "倒地起身", 0.9f, 1.1f}, {"player", "眼神杀", 0.7f, 0.9f},
      {"player", "幻影启动", 0.7f, 0.9f}, {"player", "验牌", 1.1f, 1.3f},    {"player", "擦皮鞋", 1.1f, 1.3f},
      {"minion", "受击_1", 0.3f, 0.4f},   {"brawler", "受击_1", 0.3f, 0.4f}, {"brawler", "倒地起身", 0.8f, 1.3f},
      {"boss", "受击1", 0.3f, 0.45f},
      // played once for at least half of the shield's duration (6 s)
      {"boss", "改花色_循环", 3.0f, 10.0f},
  };
  for (const Range& r : ranges) {
    auto data = SkeletonLibrary::get(std::string("skeletons/") + r.file + ".json");
    ASSERT_TRUE(data) << r.file;
    const Animation* a = data->find_animation(r.animation);
    ASSERT_TRUE(a) << r.file << " " << r.animation;
    EXPECT_GE(a->duration, r.min) << r.file << " " << r.animation;
    EXPECT_LE(a->duration, r.max) << r.file << " " << r.animation;
  }
  // The minion's attack state ends at its own asset's length, also when the
  // second swing was drawn: both swings last as long.
  for (const char* f : {"minion", "thief", "beggar", "kid", "cat"}) {
    auto data = SkeletonLibrary::get(std::string("skeletons/") + f + ".json");
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->find_animation("斧头帮_轻攻击_1")->duration, data->find_animation("斧头帮_轻攻击_2")->duration) << f;
  }
}

TEST_F(FighterSkeletons, HurtNamesFollowTheDigitRule) {
  // A minion's hurt state plays its asset with every "1" replaced by the drawn
  // 2..4; the boss's asset has no underscore. Each replacement must exist.
  const std::pair<const char*, const char*> assets[] = {
      {"minion", "受击_1"}, {"thief", "受击_1"}, {"beggar", "受击_1"}, {"kid", "受击_1"}, {"cat", "受击_1"}, {"boss", "受击1"}};
  for (auto [file, asset] : assets) {
    auto data = SkeletonLibrary::get(std::string("skeletons/") + file + ".json");
    ASSERT_TRUE(data);
    for (char n : {'2', '3', '4'}) {
      std::string name = asset;
      std::replace(name.begin(), name.end(), '1', n);
      EXPECT_TRUE(data->find_animation(name)) << file << " " << name;
    }
  }
}

TEST_F(FighterSkeletons, PosesStandOnTheFloorAndFallsLieLow) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.file);
    SkeletonAnimation* s = make(k, k.skins.size() > 1 ? k.skins[1] : "");
    ASSERT_TRUE(s->data());
    Box rest = box_at(*s, k.standing[0], 0);
    float height = rest.y1 - rest.y0;
    EXPECT_GT(height, 0.8f);
    EXPECT_LT(height, 2.9f);
    for (auto& a : k.standing)
      for (float f : {0.0f, 0.25f, 0.5f, 0.75f}) {
        Box b = box_at(*s, a, f * s->animation_duration(a));
        // the soles touch the floor line (the outline hangs a hair below)
        EXPECT_NEAR(b.y0, 0.0f, 0.05f) << a << " at " << f;
      }
    for (auto& a : k.start_lying) {
      Box b = box_at(*s, a, 0);
      EXPECT_LT(b.y1 - b.y0, 0.5f * height) << a << " starts flat on the floor";
      EXPECT_GT(b.x1 - b.x0, 0.7f * height) << a << " starts stretched out";
      EXPECT_NEAR(b.y0, 0.0f, 0.06f) << a;
    }
    // Nothing flies apart: every pose of every clip stays near the body.
    for (const Animation& a : s->data()->animations())
      for (float f : {0.0f, 0.3f, 0.6f, 1.0f}) {
        Box b = box_at(*s, a.name, f * a.duration);
        EXPECT_LT(std::max({-b.x0, b.x1, -b.y0, b.y1}), 1.6f * height) << a.name << " at " << f;
      }
  }
}

TEST_F(FighterSkeletons, LoopsEndWhereTheyBegin) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.file);
    SkeletonAnimation* s = make(k, k.skins.size() > 1 ? k.skins[1] : "");
    for (auto& a : k.loops) {
      auto first = vertices_at(*s, a, 0);
      auto last = vertices_at(*s, a, s->animation_duration(a));
      ASSERT_EQ(first.size(), last.size()) << a;
      float worst = 0;
      for (size_t i = 0; i < first.size(); ++i) worst = std::max(worst, distance(first[i], last[i]));
      EXPECT_LT(worst, 0.01f) << a << " jumps at its loop point";
    }
  }
}

TEST_F(FighterSkeletons, PlayerThrowsFromTheHandThatHoldsTheCard) {
  // Cards leave from the bone follower on hand_R at each strike key: at that
  // moment the hand must be out in front of the body at chest height.
  const Kind& player = kinds()[0];
  SkeletonAnimation* s = make(player);
  int hand = s->data()->find_bone("hand_R");
  ASSERT_GE(hand, 0);
  for (const char* step : {"普攻_1", "普攻_2", "普攻_3"}) {
    const Animation* a = s->data()->find_animation(step);
    s->set_animation(step, false);
    s->advance(static_cast<float>(a->events[0].time));
    Vec3 p = s->bone_world_position(hand);
    EXPECT_GT(p.x, 0.35f) << step;
    EXPECT_GT(p.y, 0.9f) << step;
    EXPECT_LT(p.y, 1.8f) << step;
  }
}

namespace {

// Every bone's world position at time t of a clip.
std::vector<Vec3> bones_at(SkeletonAnimation& s, const std::string& anim, float t) {
  s.set_animation(anim, false);
  s.advance(t);
  std::vector<Vec3> out;
  for (size_t b = 0; b < s.data()->bones().size(); ++b) out.push_back(s.bone_world_position(static_cast<int>(b)));
  return out;
}

// How far the bone that moves most lies between two poses.
float pose_distance(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  float worst = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) worst = std::max(worst, distance(a[i].xy(), b[i].xy()));
  return worst;
}

}  // namespace

TEST_F(FighterSkeletons, EveryStrikeIsLoadedBeforeItsKeyNotShownEarly) {
  // Four frames before a strike key the body is still loading the blow: the
  // strike pose is a clear change from it, and it is a clear change from
  // the rest the clip starts in (a wind-up the player can read).
  const float frames4 = 4.0f / 60.0f;
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.file);
    SkeletonAnimation* s = make(k, k.skins.size() > 1 ? k.skins[1] : "");
    for (const EventRule& r : k.events) {
      const Animation* a = s->data()->find_animation(r.animation);
      ASSERT_TRUE(a && !a->events.empty()) << r.animation;
      float key = static_cast<float>(a->events[0].time);
      auto rest = bones_at(*s, r.animation, 0);
      auto loaded = bones_at(*s, r.animation, key - frames4);
      auto strike = bones_at(*s, r.animation, key);
      EXPECT_GT(pose_distance(loaded, strike), 0.12f) << r.animation << ": the strike shows early";
      EXPECT_GT(pose_distance(rest, loaded), 0.12f) << r.animation << ": no wind-up";
    }
  }
}

TEST_F(FighterSkeletons, OutfitSetsCombineIntoDistinctLooks) {
  // The minion's outfit component combines common + head + clothes into
  // "Equips"; every combination must look different from the others.
  const Kind& minion = kinds()[1];
  SkeletonAnimation* s = make(minion);
  const SkeletonData& d = *s->data();
  for (const char* set : {"斧头帮_", "赌徒_"}) {
    std::map<std::vector<uint32_t>, std::string> seen;
    for (int head = 1; head <= 3; ++head)
      for (int clothes = 1; clothes <= 2; ++clothes) {
        std::string tag = std::string(set) + std::to_string(head) + "/" + std::to_string(clothes);
        auto equips = std::make_shared<Skin>("Equips");
        for (std::string part : {std::string(set) + "通用", std::string(set) + "头" + std::to_string(head),
                                 std::string(set) + "衣" + std::to_string(clothes)}) {
          auto skin = d.find_skin(part);
          ASSERT_TRUE(skin) << part;
          equips->add_skin(*skin);
        }
        s->set_skin(equips);
        s->set_slots_to_setup_pose();
        std::vector<DrawItem> items;
        s->set_animation("走路", true);
        s->advance(0);
        s->build_draw_items(items);
        std::vector<uint32_t> look;
        for (auto& it : items)
          for (auto& v : it.vertices)
            look.push_back(static_cast<uint32_t>(v.color.r * 255) << 16 | static_cast<uint32_t>(v.color.g * 255) << 8 |
                           static_cast<uint32_t>(v.color.b * 255));
        auto [at, fresh] = seen.emplace(look, tag);
        EXPECT_TRUE(fresh) << tag << " looks like " << at->second;
      }
  }
}
