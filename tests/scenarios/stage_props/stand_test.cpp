// The shawarma stand and the kebab stand of Props_Test: serving on a hit,
// the throw toward the player, the heal after landing, and the end of the
// servings once the shawarma has been eaten.
#include "engine/anim/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"
#include "game/level/Bot.hpp"
#include "game/stage/Shaweima_item.hpp"
#include "game/stage/inter_item_control.hpp"
#include "game/stage/shaweima_build.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/scenarios/stage_props/props_fixture.hpp"

namespace props_test {
namespace {

// Follows a shawarma from a stand's hit to the player's meal. A hit on the first stand plays a
// clip whose key serves the item, while the kebab stand counts hits and throws on the fourth. The
// item then flies along an arc, can be eaten once landed, heals the player and is destroyed, after
// which its stand has nothing to serve. Some tests raise the Shoot_shaweima event directly, to
// reach the throw without the clip. The item is held in a Ref, because tests go on after it has
// been eaten.
class StandScene : public PropsScene {
 protected:
  void SetUp() override {
    PropsScene::SetUp();
    stand = find<shaweima_build>("Shaweima_stand");
    ASSERT_TRUE(stand && stand->shaweima);
    item = stand->shaweima;
  }
  eng::Vec3 counter() const { return stand->shoot_point->position(); }
  shaweima_build* stand = nullptr;
  eng::Ref<Shaweima_item> item;
};

TEST_F(StandScene, AHitPlaysTheReactionWhoseKeyServesAShawarma) {
  place(*player, {counter().x - 3, counter().y});
  frames(40);  // past the stand's sound cooldown
  EXPECT_FALSE(item->game_object().active_self()) << "hidden until served";
  size_t sounds = sounds_played();
  stand->On_hurt(10, player->position2(), {0, 0}, 2, true);
  EXPECT_EQ(stand->game_object().get_component<eng::Animator>()->current_state(), "shaweima_build");
  EXPECT_GT(sounds_played(), sounds);
  ASSERT_TRUE(run_until([&] { return item->is_fly; }, 60)) << "the clip's key throws it";
  EXPECT_TRUE(item->game_object().active_self());
  // The hit drives the stand's reaction only and costs it no health.
  EXPECT_EQ(stand->Cur_Health, stand->Max_Health);
}

TEST_F(StandScene, APunchFromThePlayerServesToo) {
  eng::Vec3 at = stand->transform().position();
  place(*player, {at.x - 1.1f, at.y - 0.2f});
  // The item is tested before use because the player stands close by and may eat it, which empties
  // the Ref.
  EXPECT_TRUE(punch_until([&] { return item && item->is_fly; }, 600));
}

struct ThrowCase {
  float away;      // the player's distance from the counter, straight to the left
  float expected;  // where it lands, from the counter
};

class Throw : public StandScene, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(Throw, TheShawarmaLandsAtThePlayerOrFiveUnitsTowardIt) {
  eng::Vec3 c = counter();
  place(*player, {c.x - GetParam().away, c.y});
  frames(1);
  // Raising the event throws at once, so the landing point can be read without running a frame.
  // The player must be placed first, as the throw aims at where it stands now.
  EventManager::instatnce().InvokEvent("Shoot_shaweima");
  ASSERT_TRUE(item->is_fly);
  eng::Vec3 end = item->end;
  // Far away it lands 5 from the counter with the depth counted in; near, on the player.
  float dist = GetParam().away > 5 ? (end - c).length() : (end.xy() - c.xy()).length();
  EXPECT_NEAR(dist, GetParam().expected, 1e-4f);
  EXPECT_NEAR(end.y, c.y, 1e-4f) << "straight toward the player";
  // The middle point is what bends the flight. It is measured from the landing height, not from
  // the counter.
  EXPECT_NEAR(item->midle.y, end.y + 3, 1e-5f) << "the arc's top is 3 above the landing";
  ASSERT_TRUE(run_until([&] { return item->can_eat; }, 200));
  // The last step may take the progress a little past 1.
  float overshoot = eng::Time::delta_time() * item->speed * GetParam().expected;
  // One frame's progress times the length of the throw is the farthest the last step can carry the
  // item past its end.
  EXPECT_NEAR((item->transform().position().xy() - end.xy()).length(), 0, overshoot + 1e-3f);
}

// Distances of 8 and 5.5 are both cut to 5, the second just over the limit, while 3 is below it
// and lands on the player.
INSTANTIATE_TEST_SUITE_P(Distances, Throw,
                         ::testing::Values(ThrowCase{8, 5}, ThrowCase{5.5f, 5}, ThrowCase{3, 3}));

TEST_F(StandScene, ThePlayerIsHealedFullyOnlyAfterTheShawarmaLands) {
  eng::Vec3 c = counter();
  place(*player, {c.x - 3, c.y});
  player->Cur_Health = 50;
  // The bar is set to a quarter by hand, so the full bar at the end can only come from the
  // healing.
  UI_Manager::Instance->health_slider->set_fill_amount(0.25f);
  frames(1);
  EventManager::instatnce().InvokEvent("Shoot_shaweima");
  bool touched_in_flight = false;
  eng::Ref<Shaweima_item> flying = item;
  // The Ref is checked first, since the item may be eaten and destroyed during a frame.
  while (flying && flying->is_fly) {
    frames(1);
    // The log keeps its lines, so once a contact has been logged the health is checked again on
    // each later frame of the flight.
    if (log_has("ENTER") && flying && flying->is_fly) {
      touched_in_flight = true;
      EXPECT_EQ(player->Cur_Health, 50) << "touching it in flight does nothing";
    }
  }
  EXPECT_TRUE(touched_in_flight);
  frames(3);
  EXPECT_FALSE(flying) << "eaten and gone";
  EXPECT_EQ(player->Cur_Health, player->Max_Health);
  EXPECT_FLOAT_EQ(UI_Manager::Instance->health_slider->fill_amount, 1);
}

TEST_F(StandScene, OnceTheShawarmaIsEatenTheStandServesNoMore) {
  eng::Vec3 c = counter();
  // At 2 units the throw lands on the player, who eats the item without having to move.
  place(*player, {c.x - 2, c.y});
  frames(1);
  EventManager::instatnce().InvokEvent("Shoot_shaweima");
  ASSERT_TRUE(run_until([&] { return !item; }, 200)) << "eaten";
  for (int i = 0; i < 2; ++i) {
    stand->On_hurt(10, player->position2(), {0, 0}, 2, true);
    frames(40);  // the reaction clip runs past its key
  }
  // With the two hits above this makes three attempts to serve, yet the message may appear only
  // once.
  EventManager::instatnce().InvokEvent("Shoot_shaweima");
  EXPECT_TRUE(log_has("shaweima eaten: the stand has nothing left to serve"));
  int lines = 0;
  for (auto& e : eng::Log::captured())
    if (e.message.find("nothing left to serve") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1) << "said once";
}

// Puts the player 2 left of the kebab stand, near enough for a throw to land on it. Hits are sent
// straight to On_hurt from the player's position, so a series of them falls within one frame.
class KebabScene : public PropsScene {
 protected:
  void SetUp() override {
    PropsScene::SetUp();
    stand = find<inter_item_control>("Kebab_stand");
    ASSERT_TRUE(stand && stand->item);
    place(*player, {stand->transform().position().x - 2, -0.5f});
    frames(1);
  }
  void hit() { stand->On_hurt(10, player->position2(), {0, 0}, 2, true); }
  inter_item_control* stand = nullptr;
};

TEST_F(KebabScene, EveryFourthHitPaysOutAndEveryHitFlashesTheShopKeeper) {
  eng::Ref<Shaweima_item> item = stand->item;
  for (int i = 0; i < 3; ++i) hit();
  EXPECT_FALSE(item->is_fly);
  EXPECT_EQ(stand->hit_Cur_count, 3);
  EXPECT_EQ(stand->boss->color.g, 0) << "red at the hit";
  hit();
  // The count goes back to 0 on the hit that pays, so the next payout needs four new hits.
  EXPECT_EQ(stand->hit_Cur_count, 0);
  EXPECT_TRUE(item->game_object().active_self()) << "shown before it is thrown";
  EXPECT_TRUE(item->is_fly);
  frames(30);
  EXPECT_FLOAT_EQ(stand->boss->color.g, 1) << "white again after 0.3 s";
}

TEST_F(KebabScene, AfterItsShawarmaIsEatenTheStandOnlyReacts) {
  eng::Ref<Shaweima_item> item = stand->item;
  for (int i = 0; i < 4; ++i) hit();
  ASSERT_TRUE(run_until([&] { return !item; }, 200)) << "the player ate it";
  // Eight hits make two full rounds of four. The count returning to 0 shows that the stand still
  // counts after its item is gone.
  for (int i = 0; i < 8; ++i) hit();
  frames(2);
  EXPECT_EQ(stand->hit_Cur_count, 0);
  EXPECT_TRUE(log_has("shaweima eaten: the stand has nothing left to serve"));
}

TEST_F(KebabScene, AStandWithNoHitCountNeverPays) {
  // With a hit count of 0 the hits must not even be counted, or the counter would have no limit at
  // which to start again.
  stand->Hit_count = 0;
  for (int i = 0; i < 6; ++i) hit();
  EXPECT_FALSE(stand->item->is_fly);
  EXPECT_EQ(stand->hit_Cur_count, 0);
}

// The bot heals at the stands: hurt enough with nobody to fight, it strikes
// a stand until it serves and walks onto the shawarma; nearly whole, it
// keeps the one serving for later.
struct BotMealCase {
  const char* what;
  // The share of Max_Health the player starts with.
  float health_share;
  bool eats;
};

class BotMeal : public StandScene, public ::testing::WithParamInterface<BotMealCase> {};

TEST_P(BotMeal, TheBotEatsWhenHurtEnough) {
  const BotMealCase& c = GetParam();
  inter_item_control* kebab = find<inter_item_control>("Kebab_stand");
  ASSERT_TRUE(kebab && kebab->item);
  eng::Ref<Shaweima_item> kebab_item = kebab->item;
  place(*player, {5, -0.5f});
  player->Cur_Health = player->Max_Health * c.health_share;
  Bot::install(world());
  // The bot has 1500 frames to walk to a stand, get it to serve and eat. In the case that does not
  // eat, the full wait has to pass without the health reaching its maximum.
  bool healed = run_until([&] { return player->Cur_Health >= player->Max_Health; }, 60 * 25);
  EXPECT_EQ(healed, c.eats);
  // Either stand may be the one the bot picks, so one missing item of the two is enough.
  EXPECT_EQ(!item || !kebab_item, c.eats) << "one of the stands' shawarmas was eaten";
}

// The name of each case comes from its share: 0.5 is below 0.8 and gives Hurt, 0.9 gives
// NearlyWhole. Test names must be unique and may not contain spaces.
INSTANTIATE_TEST_SUITE_P(Shares, BotMeal,
                         ::testing::Values(BotMealCase{"half", 0.5f, true},
                                           BotMealCase{"nearly whole", 0.9f, false}),
                         [](const auto& info) { return std::string(info.param.health_share < 0.8f ? "Hurt" : "NearlyWhole"); });

}  // namespace
}  // namespace props_test
