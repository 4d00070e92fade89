// Enemy bars: four copies of the template, lent to enemies in the order they
// are first hit; a bar that hears nothing for enemy_stuta_exist_time hides
// and goes back; with all four in use a new enemy gets none until one does.
#include <filesystem>
#include <vector>

#include "tests/game/ui/hud_fixture.hpp"

namespace hud_test {
namespace {

class EnemyBars : public HudTest {
 protected:
  Enemy_statu* bar_of(const Character* c) const {
    for (auto& b : hud->enemy_list)
      if (b && b->owner.get() == c) return b.get();
    return nullptr;
  }
  std::string icon_of(const Character* c) const { return bar_of(c)->head_image->sprite; }
};

TEST_F(EnemyBars, FourBarsAreMadeAtStartAndWaitHidden) {
  ASSERT_EQ(hud->enemy_statu_pool.size(), 4u);
  EXPECT_TRUE(hud->enemy_list.empty());
  for (auto& b : hud->enemy_statu_pool) {
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->game_object().active_self());
    EXPECT_EQ(b->transform().parent(), hud->enemy_statu_contain.get());
  }
}

TEST_F(EnemyBars, AHitShowsTheEnemysBarWithItsHeadAndHealth) {
  Character* axe = enemy(enemy_name::斧头_2);
  hud->Update_Enemy_health(axe, 0.75f);
  Enemy_statu* bar = bar_of(axe);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->is_show);
  EXPECT_TRUE(bar->game_object().active_self());
  EXPECT_FLOAT_EQ(bar->health->fill_amount, 0.75f);
  EXPECT_EQ(bar->head_image->sprite, "assets/textures/heads/head_axe_2.png");
  EXPECT_EQ(bar->cur_name, enemy_name::斧头_2);
  EXPECT_FLOAT_EQ(bar->Cur_exist_time, hud->enemy_stuta_exist_time);
  // The same enemy again keeps its one bar.
  hud->Update_Enemy_health(axe, 0.5f);
  EXPECT_EQ(hud->enemy_list.size(), 1u);
  EXPECT_FLOAT_EQ(bar->health->fill_amount, 0.5f);
}

TEST_F(EnemyBars, EachEnemyHasItsOwnBarAndTheHeadFollowsItsIdentity) {
  Character* a = enemy(enemy_name::蒙面男);
  Character* b = enemy(enemy_name::蒙面男);  // same identity, another enemy
  hud->Update_Enemy_health(a, 1);
  hud->Update_Enemy_health(b, 1);
  ASSERT_EQ(hud->enemy_list.size(), 2u);
  EXPECT_NE(bar_of(a), bar_of(b));
  // A changed identity swaps the head on the next update.
  a->Enemy_name = enemy_name::一念魔;
  hud->Update_Enemy_health(a, 0.9f);
  EXPECT_EQ(icon_of(a), "assets/textures/heads/head_demon.png");
  EXPECT_EQ(bar_of(a)->cur_name, enemy_name::一念魔);
  EXPECT_EQ(icon_of(b), "assets/textures/heads/head_masked_man.png");
}

TEST_F(EnemyBars, AFifthEnemyWaitsForTheBarThatExpiresFirst) {
  std::vector<Character*> four = {enemy(enemy_name::斧头_1), enemy(enemy_name::赌徒_1),
                                  enemy(enemy_name::hiphop), enemy(enemy_name::Tavi)};
  for (Character* c : four) hud->Update_Enemy_health(c, 1);
  ASSERT_EQ(hud->enemy_list.size(), 4u);
  for (size_t i = 0; i < four.size(); ++i) EXPECT_EQ(hud->enemy_list[i]->owner.get(), four[i]);
  Enemy_statu* oldest = bar_of(four[0]);

  Character* fifth = enemy(enemy_name::奶龙);
  hud->Update_Enemy_health(fifth, 1);
  EXPECT_EQ(bar_of(fifth), nullptr) << "all four bars are in use";
  EXPECT_EQ(hud->enemy_list.size(), 4u);

  // The other three are hit again a second later; the first one is not.
  seconds(1);
  for (size_t i = 1; i < four.size(); ++i) hud->Update_Enemy_health(four[i], 0.5f);
  seconds(hud->enemy_stuta_exist_time - 1 + 0.1f);
  EXPECT_FALSE(oldest->is_show);
  EXPECT_FALSE(oldest->game_object().active_self());
  EXPECT_EQ(bar_of(four[0]), nullptr);
  EXPECT_EQ(hud->enemy_list.size(), 3u);
  ASSERT_EQ(hud->enemy_statu_pool.size(), 1u);

  // The fifth enemy's next hit takes the freed bar, at the end of the list.
  hud->Update_Enemy_health(fifth, 0.25f);
  EXPECT_EQ(bar_of(fifth), oldest);
  EXPECT_EQ(hud->enemy_list.back().get(), oldest);
  EXPECT_EQ(oldest->head_image->sprite, "assets/textures/heads/head_milk_dragon.png");
  EXPECT_FLOAT_EQ(oldest->health->fill_amount, 0.25f);
  EXPECT_TRUE(hud->enemy_statu_pool.empty());
}

TEST_F(EnemyBars, ABarExpiresAfterItsTimeAndARefreshKeepsItAlive) {
  Character* c = enemy(enemy_name::铜人);
  hud->Update_Enemy_health(c, 1);
  Enemy_statu* bar = bar_of(c);
  float life = hud->enemy_stuta_exist_time;
  seconds(life - 0.2f);
  hud->Update_Enemy_health(c, 0.8f);  // refreshed just before it would go
  seconds(life - 0.2f);
  EXPECT_TRUE(bar->is_show);
  seconds(0.3f);
  EXPECT_FALSE(bar->is_show);
  EXPECT_TRUE(hud->enemy_list.empty());
  EXPECT_EQ(hud->enemy_statu_pool.size(), 4u) << "bars go back, they are never destroyed";
}

TEST_F(EnemyBars, ShownBarsStackFromTheTopInTheListAndCloseUp) {
  Character* a = enemy(enemy_name::斧头_1);
  Character* b = enemy(enemy_name::斧头_3);
  hud->Update_Enemy_health(a, 1);
  seconds(1);
  hud->Update_Enemy_health(b, 1);
  frames(1);
  // Canvas space has y up: a rect's top is y + h.
  auto top_of = [&](const Character* c) {
    eng::Rect r = *ui().rect_of(bar_of(c)->game_object());
    return r.y + r.h;
  };
  eng::Rect list = *ui().rect_of(hud->enemy_statu_contain->game_object());
  float list_top = list.y + list.h;
  EXPECT_NEAR(top_of(a), list_top, 0.01f);
  EXPECT_LT(top_of(b), top_of(a) - 80);
  seconds(hud->enemy_stuta_exist_time - 1 + 0.1f);  // a's bar goes
  EXPECT_NEAR(top_of(b), list_top, 0.01f) << "the remaining bar moves up";
}

TEST_F(EnemyBars, EveryIdentityHasAHead) {
  for (int n = 0; n <= static_cast<int>(enemy_name::尊者); ++n) {
    std::string icon = hud->Get_Head_Icon(static_cast<enemy_name>(n));
    EXPECT_FALSE(icon.empty()) << "enemy_name " << n;
    EXPECT_TRUE(std::filesystem::exists(std::string(GAME_SOURCE_DIR) + "/" + icon)) << icon;
  }
}

TEST_F(EnemyBars, AnIdentityWithoutAHeadShowsTheBarWithoutOne) {
  hud->head_List.clear();
  Character* c = enemy(enemy_name::尊者);
  hud->Update_Enemy_health(c, 1);
  ASSERT_TRUE(bar_of(c));
  EXPECT_FALSE(bar_of(c)->head_image->enabled());
  EXPECT_TRUE(bar_of(c)->game_object().active_self());
}

}  // namespace
}  // namespace hud_test
