// The effect template and the frame-animator controllers in data/animators
// (written by tools/fighters): every controller loads, every state the game
// jumps to exists with the keys its code waits for, the effect template lives
// exactly one clip and shows one look per state, and the boss-room cutscene
// calls its operations in the order of its timeline.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/transform.hpp"
#include "tests/engine/anim/anim_fixture.hpp"

using namespace eng;

namespace {

const char* const kEffects[] = {"hit_vxf_1", "hit_vxf_2", "hit_vxf_3", "smoke_vxf",
                                "smoke_vxf_big", "Explode_vxf", "Burst_smoke", "speed_smoke"};

// A state the game plays and the keys it waits for; `at_end` keys must sit
// on the clip's last moment (the code acts when the clip is over).
struct StateRule {
  const char* file;
  const char* state;
  std::vector<const char*> events;
  bool last_at_end = false;
};

const std::vector<StateRule>& rules() {
  static const std::vector<StateRule> r = {
      {"Baby_root", "Called_Kovran", {"destory_baby"}, true},
      {"Kid_Car", "Kid_Car_idle", {}},
      {"Kid_Car", "Kid_Car_Hurt", {}},
      {"qiuqian", "qiuqian_anim", {"Spawn_Baby"}},
      {"Sand", "Destroy_sand", {}},
      {"Drop_item", "Put_Up", {}},
      {"Drop_item", "Emopty", {}},
      {"Ball", "empoty", {}},
      {"Ball", "baskball", {}},
      {"Baskball_Hoop", "Enter_hollo", {"Show_Basketball"}, true},
      {"Shaweima_stand", "shaweima_boss", {}},
      {"Shaweima_stand", "shaweima_build", {"Shoot_shaweima"}},
      {"back_road", "car_run", {"Car_Run_end"}, true},
      {"Card_Bullet", "card_spin", {"change_card", "change_card"}},
      {"Card_skill", "card_check", {"attack_Trigger"}},
      {"Shoes_skill", "shoe_drop", {"Attack_action", "Complite_anim"}, true},
      {"Fama", "chip_fall", {"Attack_action", "complite_anim"}, true},
      {"Dad_Car", "Dad_Car_In", {"Show_Player", "Complite_anim"}, true},
      {"Menu_Car", "Menu_Car", {"Complite_State_anim"}, true},
      {"Phone_Panel", "Phone_Open", {"Complite_open"}, true},
      {"Phone_Panel", "Phone_Close", {"Complite_Close"}, true},
      {"sanlian", "New State", {}},
      {"sanlian", "sanlian_loop", {}},
      {"Achievement_Panel", "Achievement_Open", {"Complite_open"}, true},
      {"Achievement_Panel", "Achievement_Close", {"complite_close"}, true},
      {"Achievement_show", "Achievement_item", {"Destroy_self"}, true},
      {"Over_Panel", "Over_Open", {"Complite_anim"}, true},
      {"Sucesses_Panel", "Sucesses_Open", {"Complite_anim"}, true},
  };
  return r;
}

class EffectAnimators : public AnimTest {};

}  // namespace

TEST_F(EffectAnimators, EveryControllerLoads) {
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(testing_support::content_dir() + "/animators")) {
    std::string name = "animators/" + entry.path().filename().string();
    EXPECT_TRUE(AnimatorLibrary::get(name)) << name;
    ++files;
  }
  EXPECT_GT(files, 0);
  EXPECT_FALSE(testing_support::log_has("animators/", LogLevel::Error));
}

TEST_F(EffectAnimators, StatesCarryTheKeysTheirCodeWaitsFor) {
  for (const StateRule& r : rules()) {
    auto c = AnimatorLibrary::get(std::string("animators/") + r.file + ".json");
    ASSERT_TRUE(c) << r.file;
    const AnimatorState* s = c->find(r.state);
    ASSERT_TRUE(s) << r.file << ": " << r.state;
    EXPECT_GT(s->length, 0.06f) << r.state << ": states are measured 0.06 s after they start";
    ASSERT_EQ(s->events.size(), r.events.size()) << r.state;
    for (size_t i = 0; i < r.events.size(); ++i) EXPECT_EQ(s->events[i].name, r.events[i]) << r.state;
    if (r.last_at_end) EXPECT_NEAR(s->events.back().time, s->length, 1e-6) << r.state;
  }
  // The card check's blow must come before its object's 3 s lifetime ends,
  // and a card shows its back and its face once per spin.
  auto check = AnimatorLibrary::get("animators/Card_skill.json")->find("card_check");
  EXPECT_LT(check->events[0].time, 3.0);
  auto spin = AnimatorLibrary::get("animators/Card_Bullet.json")->find("card_spin");
  EXPECT_TRUE(spin->loop);
}

TEST_F(EffectAnimators, EachEffectLivesOneClipAndShowsOneLook) {
  PrefabRef prefab = PrefabLibrary::get("Vxf_prefab");
  for (const char* name : kEffects) {
    SCOPED_TRACE(name);
    GameObject* vxf = world().instantiate(prefab);
    auto* an = vxf->get_component<Animator>();
    ASSERT_TRUE(an);
    an->play(name);
    frames(2);
    // what the effect's lifetime reads 0.06 s in
    float length = an->current_state_length();
    EXPECT_GT(length, 0.06f);
    EXPECT_LE(length, 1.0f);
    for (const char* other : kEffects) {
      Transform* child = vxf->transform().find(other);
      ASSERT_TRUE(child) << other;
      EXPECT_EQ(child->game_object().active_self(), std::string(other) == name) << other;
    }
    // The look's skeleton plays its effect to the end within the state.
    auto* look = vxf->transform().find(name)->game_object().get_component<SkeletonAnimation>();
    ASSERT_TRUE(look && look->data());
    EXPECT_EQ(look->current_animation(), name);
    EXPECT_LE(look->animation_duration(name), length + 1e-4f);
    std::vector<DrawItem> items;
    look->build_draw_items(items);
    EXPECT_FALSE(items.empty()) << "something shows while it plays";
    world().destroy(vxf);
    frames(1);
  }
  EXPECT_FALSE(testing_support::log_has("Vxf", LogLevel::Warning));
}

TEST_F(EffectAnimators, BossRoomCutsceneRunsItsTimeline) {
  GameObject* scene = world().create("anima_scene");
  GameObject* player = world().create("player_anim", &scene->transform());
  GameObject* boss = world().create("kovran_anim", &scene->transform());
  player->transform().set_local_position({126, 0.32f, 0});
  boss->transform().set_local_position({140, -0.2f, 0});
  auto* an = scene->add_component<Animator>();
  an->controller = "animators/anima_scene.json";
  an->update_mode = AnimatorUpdateMode::Manual;
  std::vector<std::string> calls;
  for (const char* op : {"idle_anim", "move_Camera", "kovran_spine", "play_kovran_walk", "camare_to_Boss",
                         "set_player_spine_time", "player_spine", "complite_shoot", "play_kovran_health",
                         "Complite_Change", "player_shoot_anim", "End_anim"})
    an->on_event(op, [&calls, op](const EventKey& e) {
      std::string call = op;
      if (!e.string_value.empty()) call += "(" + e.string_value + ")";
      if (e.float_value != 0) call += "(" + std::to_string(static_cast<int>(e.float_value)) + ")";
      calls.push_back(call);
    });
  an->play("Boss_room_anim");
  an->advance(4.0f);
  // the boss double walks from x 140 towards the player while "走路" plays (3 to 5 s)
  EXPECT_NEAR(boss->transform().local_position().x, 137.0f, 0.05f);
  an->advance(1.0f);
  EXPECT_NEAR(boss->transform().local_position().x, 134.0f, 1e-3f);
  EXPECT_NEAR(boss->transform().local_position().y, -0.2f, 1e-6f) << "only x is keyed";
  EXPECT_NEAR(player->transform().local_position().x, 126.0f, 1e-6f);
  an->advance(10.0f);
  const std::vector<std::string> expected = {
      "idle_anim", "move_Camera", "kovran_spine(嘲讽)", "play_kovran_walk", "idle_anim", "camare_to_Boss",
      "set_player_spine_time(2)", "player_spine(射击)", "kovran_spine(受击1)", "complite_shoot",
      "set_player_spine_time(1)", "play_kovran_health", "Complite_Change", "player_shoot_anim", "End_anim"};
  EXPECT_EQ(calls, expected);
  EXPECT_FLOAT_EQ(an->current_state_length(), 9.3f);
}
