// The small effect components and the spawner's typed spawns: timed removal
// with a fading tint, after-images that stay bounded, the energy tip, the
// minion outfit, and the set-up calls made on skills, cards and minions.
#include <cmath>

#include "engine/io/files.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/scene/registry.hpp"
#include "game/effects/DelayDetele.hpp"
#include "game/effects/SpineChangeSkin.hpp"
#include "game/effects/delay_shad.hpp"
#include "tests/game/effects/effects_fixture.hpp"

// Stand-ins with the operations the spawner calls on the game's own classes.
struct Fake_skill : eng::Behaviour {
  ENG_COMPONENT(Fake_skill)
  std::vector<eng::Vec2> inited;
  // Each call is kept instead of a flag, so a test can tell one set-up call from two and can see
  // that the shoes get none.
  void Inite_card_skill(eng::Vec2 direct) { inited.push_back(direct); }
};
struct Fake_card : eng::Behaviour {
  ENG_COMPONENT(Fake_card)
  std::string armed;
  // Packs the call into one string, "x,y damage thrower", so a single comparison checks every
  // argument. The direction is cut to whole numbers: {1, 0} with damage 12 and thrower 0 gives
  // "1,0 12 0", and a direction such as 0.5 would show as 0.
  void inite_card(eng::Vec2 d, int32_t damage, int32_t thrower) {
    armed = std::to_string(int(d.x)) + "," + std::to_string(int(d.y)) + " " +
            std::to_string(damage) + " " + std::to_string(thrower);
  }
};
// Logs the calls in order, together with the state the spawner had already set when each one was
// made. That makes the order of the set-up testable: a flag raised too early or a model moved too
// late changes the text.
struct Fake_baby : eng::Behaviour {
  ENG_COMPONENT(Fake_baby)
  eng::Ref<eng::Transform> Modle;
  bool is_active = false;
  bool is_Call_Character = false;
  std::vector<std::string> calls;
  // Binds the template's "Modle" entry to the reference, so "@modle" in the JSON ends up pointing
  // at the child with that id.
  void visit_fields(eng::FieldVisitor& v) override { v.field("Modle", Modle); }
  void inite_baby() { calls.push_back("inite_baby active=" + std::to_string(is_active)); }
  void On_Tumble(eng::Vec2 f, bool rotate, int32_t hits, float reduce) {
    // std::to_string writes a float with six decimals, so 0.5 reads "0.500000" and the expected
    // text must spell it that way. With no Modle bound the entry ends in "modle_y=-1.000000"
    // instead of failing on a null reference.
    calls.push_back("On_Tumble " + std::to_string(int(f.x)) + "," + std::to_string(int(f.y)) + " " +
                    std::to_string(rotate) + " " + std::to_string(hits) + " " +
                    std::to_string(reduce) +
                    " modle_y=" + std::to_string(Modle ? Modle->local_position().y : -1));
  }
};
struct Fake_player : eng::Behaviour {
  ENG_COMPONENT(Fake_player)
  eng::Transform* tip_contain = nullptr;
};
ENG_REGISTER_COMPONENT(Fake_skill);
ENG_REGISTER_COMPONENT(Fake_card);
ENG_REGISTER_COMPONENT(Fake_baby);
ENG_REGISTER_COMPONENT(Fake_player);

namespace {

class EffectParts : public EffectsTest {
 protected:
  // A small skeleton with the outfit skins of both minion sets and the god-demon skin.
  std::string skeleton_file() {
    std::string skins;
    // Adds one skin holding a single coloured rectangle, with a comma before every skin but the
    // first. The attachment is named after its slot in each skin, so the same slot and name can be
    // looked up in any of them and the results compared.
    auto skin = [&](const std::string& name, const std::string& slot, const std::string& colour) {
      skins += std::string(skins.empty() ? "" : ",") + R"({"name": ")" + name +
               R"(", "attachments": {")" + slot + R"(": {")" + slot +
               R"(": {"type": "rect", "width": 0.3, "height": 0.3, "color": ")" + colour +
               R"("}}}})";
    };
    skin("default", "body", "#808080");
    skin("一念神", "body", "#ffd700");
    // Each set gets one common skin, three heads and two clothes, on three different slots. An
    // outfit put together from one of each therefore holds exactly three attachments, none
    // replacing another.
    for (const char* set : {"斧头帮", "赌徒"}) {
      skin(std::string(set) + "_通用", "body", "#202020");
      // The number goes into the colour too (#ff0001 to #ff0003), so no two heads of a set are
      // alike.
      for (int i = 1; i <= 3; ++i)
        skin(std::string(set) + "_头" + std::to_string(i), "head", "#ff000" + std::to_string(i));
      for (int i = 1; i <= 2; ++i)
        skin(std::string(set) + "_衣" + std::to_string(i), "cloth", "#00ff0" + std::to_string(i));
    }
    std::string text = R"({"format": "skeleton/1", "bones": [{"name": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                {"name": "head", "bone": "root", "attachment": "head"},
                {"name": "cloth", "bone": "root", "attachment": "cloth"}],
      "skins": [)" + skins +
                       R"(], "animations": {"idle": {"duration": 1}}})";
    // Content names files inside the content folder: the test's folder becomes it.
    eng::files::set_data_path(temp_dir());
    testing_support::write_file(temp_dir() + "/minion.json", text);
    // The name is relative, so it resolves only while the data path set above is in force.
    return "minion.json";
  }
};

TEST_F(EffectParts, DelayDeteleRemovesItsObjectAfterItsTimeAtItsSpeedAndFadesTheTint) {
  // The lifetime is 0.8 s divided by the speed: 0.8 / 2 = 0.4 s, and 0.8 / 0.5 = 1.6 s.
  struct Case {
    float speed;
    float lives;
  } cases[] = {{1, 0.8f}, {2, 0.4f}, {0.5f, 1.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    float start = eng::Time::time();
    eng::GameObject* go = world().create("debris");
    auto* sprite = go->add_component<eng::SpriteRenderer>();
    auto* d = go->add_component<DelayDetele>();
    d->delSpeed = c.speed;
    d->mat = sprite;
    // The reference turns false once the object is destroyed, which is what ends the wait below.
    // The raw pointers to the object and its sprite must not be used after that.
    eng::Ref<eng::GameObject> ref(go);
    frames(1);
    eng::Color tint = sprite->material_color;
    EXPECT_FLOAT_EQ(tint.r, 1);
    EXPECT_FLOAT_EQ(tint.g, 0.2f);
    EXPECT_FLOAT_EQ(tint.b, 0);
    // Alpha is a quarter of the time left. After one frame at speed 1 that is (0.8 - 1/60) * 0.25,
    // about 0.196; at speed 2 it is about 0.192.
    EXPECT_NEAR(tint.a, (0.8f - c.speed / 60) * 0.25f, 1e-4);
    while (ref) frames(1);
    // A frame and a half of slack, as removal can only fall on a frame boundary.
    EXPECT_NEAR(eng::Time::time() - start, c.lives, 1.5 / 60);
  }
  // No sprite set: it only counts down.
  eng::GameObject* go = world().create("plain");
  // The speed keeps its default here, and 0.85 s is just past the 0.8 s countdown.
  go->add_component<DelayDetele>();
  eng::Ref<eng::GameObject> ref(go);
  run_for(0.85);
  EXPECT_FALSE(ref);
}

TEST_F(EffectParts, AfterImagesFollowOnlyMovementAndStayBounded) {
  std::string skel = skeleton_file();
  eng::GameObject* mover = world().create("god");
  auto* shad = mover->add_component<delay_shad>();
  shad->spine_asset = skel;
  auto count = [&] { return live("god_shad"); };

  mover->transform().set_position({0, 0, 0});
  frames(60);  // standing at the start position: nothing to bake
  EXPECT_EQ(count(), 0u);

  size_t most = 0;
  // 3000 frames are 50 s of steady movement. At one bake every 5 frames that makes about 600
  // after-images, so any that failed to go would push the peak far over the bound.
  for (int f = 0; f < 3000; ++f) {
    mover->transform().set_position({f * 0.01f, 0, 0});
    frames(1);
    most = std::max(most, count());
  }
  // One bake every 5 frames, each living 0.8 s (48 frames): about 10 alive.
  EXPECT_GE(most, 9u);
  EXPECT_LE(most, 11u);

  // The newest after-image: the god-demon skin, at the mover, turned as set.
  eng::SkeletonAnimation* last = nullptr;
  // The last match is kept as the newest, which relies on objects() listing objects in the order
  // they were created.
  for (eng::GameObject* go : world().objects())
    if (go->name() == "god_shad" && !go->destroying())
      last = go->get_component<eng::SkeletonAnimation>();
  ASSERT_NE(last, nullptr);
  ASSERT_NE(last->skeleton(), nullptr);
  ASSERT_NE(last->skeleton()->skin(), nullptr);
  EXPECT_EQ(last->skeleton()->skin()->name(), "一念神");
  // Checked against oldPos and not the mover itself, which may have moved on for a few frames
  // since the last bake.
  EXPECT_NEAR(last->transform().position().x, shad->oldPos.x, 1e-5);
  eng::Vec3 e = last->transform().euler_angles();
  EXPECT_NEAR(e.x, 270, 1e-3);  // -90 about x

  // Standing still again: the trail empties.
  run_for(1);
  EXPECT_EQ(count(), 0u);
}

TEST_F(EffectParts, RefusedSkillTipsRiseFadeAndAreGoneAfterTheirFade) {
  Spawn_Mananger* s = make_spawner();
  eng::GameObject* player = world().create("player");
  player->transform().set_position({4, 1, 0});
  eng::GameObject* anchor = world().create("tip_contain", &player->transform());
  anchor->transform().set_local_position({0, 1.5f, 0});
  player->add_component<Fake_player>()->tip_contain = &anchor->transform();

  s->Spawm_tip<Fake_player>();
  ASSERT_EQ(anchor->transform().child_count(), 1u);
  eng::Transform* tip = anchor->transform().child(0);
  auto* text = tip->game_object().get_component<eng::TextRenderer>();
  ASSERT_NE(text, nullptr);
  // Half a second is in the middle of the tip's life: it has risen 0.3 above the anchor and its
  // alpha is already below 0.8 but not yet zero.
  run_for(0.5);
  EXPECT_NEAR(tip->local_position().y, 0.3f, 1e-3);
  EXPECT_GT(text->color.a, 0.0f);
  EXPECT_LT(text->color.a, 0.8f);

  // One more tip each frame for 99 frames, so many overlap at different stages of their fade. Each
  // has to remove itself without disturbing the rest.
  for (int i = 0; i < 99; ++i) {
    s->Spawm_tip<Fake_player>();
    frames(1);
  }
  run_for(1.5);
  EXPECT_EQ(live("tip"), 0u);
  // The child count is checked as well as the live objects, so a tip that was queued for
  // destruction but still hung on the anchor would show up.
  EXPECT_EQ(anchor->transform().child_count(), 0u);

  // No player in the scene: nothing happens.
  world().destroy(player);
  // Lets the destruction finish before the next request. The anchor is the player's child and goes
  // with it, so its pointer is dead from here on.
  frames(1);
  s->Spawm_tip<Fake_player>();
  EXPECT_EQ(live("tip"), 0u);
}

TEST_F(EffectParts, SkillsCardsAndMinionsAreSetUpWhereTheyAreSpawned) {
  Spawn_Mananger* s = make_spawner();
  // Turned in its template: the spawn puts it in unrotated.
  s->Card_skill = eng::PrefabLibrary::from_json_text(
      "card_skill",
      R"({"object": {"name": "Card_skill", "rotation": 30, "components": [{"type": "Fake_skill"}]}})");
  s->Shoes_skill = eng::PrefabLibrary::from_json_text(
      "shoes", R"({"object": {"name": "Shoes", "components": [{"type": "Fake_skill"}]}})");
  s->Player_Card_prefab = eng::PrefabLibrary::from_json_text(
      "card", R"({"object": {"name": "Card", "components": [{"type": "Fake_card"}]}})");
  s->baby_prefab = eng::PrefabLibrary::from_json_text("baby", R"({"object": {"name": "Baby",
      "components": [{"type": "Fake_baby", "Modle": "@modle"}],
      "children": [{"id": "modle", "name": "Modle", "position": [0, 0.4, 0]}]}})");

  // The direction comes first and the position second; the checks below use different numbers for
  // each, so swapped arguments would be noticed.
  Fake_skill* k = s->Spawn_Card_skill<Fake_skill>({-1, 0}, {2, 3, 3});
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->inited.size(), 1u);
  EXPECT_FLOAT_EQ(k->inited[0].x, -1);
  EXPECT_FLOAT_EQ(k->transform().position().x, 2);
  EXPECT_FLOAT_EQ(k->transform().position().y, 3);
  EXPECT_NEAR(k->transform().euler_angles().z, 0, 1e-4);

  Fake_skill* shoes = s->Spawn_shoes_skill<Fake_skill>({5, 0, 0});
  ASSERT_NE(shoes, nullptr);
  EXPECT_TRUE(shoes->inited.empty());  // the shoes need no set-up call
  EXPECT_FLOAT_EQ(shoes->transform().position().x, 5);

  Fake_card* c = s->Spawn_Card_bullet<Fake_card>({1, 0}, 12, {0, 1, 1});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->armed, "1,0 12 0");  // thrown by the player

  Fake_baby* b = s->Spwan_Baby<Fake_baby>({7, -1, -1});
  ASSERT_NE(b, nullptr);
  // inite_baby has to run while is_active is still false, and the model has to be lifted from the
  // template's 0.4 to 10 before On_Tumble. The tumble itself gets no sideways force, rotation on,
  // 2 hits and a reduction of 0.5. Comparing the whole list also rules out an extra call.
  std::vector<std::string> want = {"inite_baby active=0",
                                   "On_Tumble 0,0 1 2 0.500000 modle_y=10.000000"};
  EXPECT_EQ(b->calls, want);
  EXPECT_TRUE(b->is_active);
  EXPECT_TRUE(b->is_Call_Character);
  EXPECT_FLOAT_EQ(b->transform().position().x, 7);

  // Templates without the expected part give nothing and break nothing.
  s->baby_prefab = s->Player_Card_prefab;
  // The card template is a valid object but carries no Fake_baby, so this covers a missing
  // component, while the emptied Card_skill below covers a missing template.
  EXPECT_EQ(s->Spwan_Baby<Fake_baby>({0, 0, 0}), nullptr);
  s->Card_skill = {};
  EXPECT_EQ(s->Spawn_Card_skill<Fake_skill>({1, 0}, {0, 0, 0}), nullptr);
}

// The outfit fixes the identity: the head skin's number follows the type.
TEST_F(EffectParts, AMinionsOutfitMatchesTheIdentityItIsGiven) {
  std::string skel = skeleton_file();
  // The offset turns a type into a head number from 1 to 3. Types 0 to 2 add 1, so type 2 wears
  // head 3; types 3 to 5 subtract 2, so type 5 also wears head 3, but from the other set.
  struct Case {
    bool is_shoot;
    const char* set;
    int low, high, head_offset;
  } cases[] = {{false, "斧头帮", 0, 2, 1}, {true, "赌徒", 3, 5, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    std::set<int> types, clothes;
    // Type and clothes vary from minion to minion, so enough are made for every value to turn up.
    // With even odds, 40 draws miss one of three types about 3 times in ten million.
    for (int i = 0; i < 40; ++i) {
      eng::GameObject* go = world().create("minion");
      auto* anim = go->add_component<eng::SkeletonAnimation>();
      anim->skeleton_data = skel;
      // Added before the skin changer wakes, as a minion's own creation
      // would: the identity is ready when it is read.
      eng::GameObject* holder = world().create("h");
      // Under an inactive parent the skin changer does not wake when it is added, which leaves
      // room to set is_shoot and call Change_Skin first.
      holder->set_active(false);
      go->transform().set_parent(&holder->transform());
      auto* sk = go->add_component<SpineChangeSkin>();
      sk->is_shoot = c.is_shoot;
      sk->Change_Skin();  // the minion asks first
      // Kept to compare after the wake: a second draw there could change the identity the minion
      // has already read.
      int type = sk->type;
      holder->set_active(true);  // its own wake changes nothing more
      EXPECT_EQ(sk->type, type);
      EXPECT_GE(type, c.low);
      EXPECT_LE(type, c.high);
      types.insert(type);

      const eng::SkeletonData* data = anim->data();
      const eng::Skin* worn = anim->skeleton()->skin();
      ASSERT_NE(worn, nullptr);
      EXPECT_EQ(worn->name(), "Equips");
      EXPECT_EQ(worn->size(), 3u);  // common, head, clothes
      int head_slot = data->find_slot("head");
      int head_name = data->attachment_name_id("head");
      std::string head = std::string(c.set) + "_头" + std::to_string(type + c.head_offset);
      // The worn skin is a combined one and does not say which head went into it, so its
      // attachment is compared with the one in the skin the type calls for.
      EXPECT_EQ(worn->find(head_slot, head_name), data->find_skin(head)->find(head_slot, head_name))
          << head;
      int cloth_slot = data->find_slot("cloth");
      int cloth_name = data->attachment_name_id("cloth");
      for (int k = 1; k <= 2; ++k) {
        // No field gives the chosen clothes, so both candidates are tried and the one whose
        // attachment matches is noted.
        auto skin = data->find_skin(std::string(c.set) + "_衣" + std::to_string(k));
        if (worn->find(cloth_slot, cloth_name) == skin->find(cloth_slot, cloth_name))
          clothes.insert(k);
      }
      // The minion is the holder's child, so this removes both before the next round.
      world().destroy(holder);
    }
    EXPECT_EQ(types.size(), 3u);
    EXPECT_EQ(clothes.size(), 2u);
  }
  // Every skin name asked for over both sets was found in the skeleton.
  EXPECT_FALSE(testing_support::log_has("no skin"));
}

}  // namespace
