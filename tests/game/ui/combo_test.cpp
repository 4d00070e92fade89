// The combo counter: the first three hits of a chain are counted but not
// shown, the fourth shows; a break fades the number and restarts the count
// when the fade ends; a hit during the fade finishes the fade and goes on.
#include "tests/game/ui/hud_fixture.hpp"

namespace hud_test {
namespace {

class Combo : public HudTest {
 protected:
  float alpha() const { return hud->combo_ui->alpha; }
  std::string shown() const { return hud->Combo_text->text; }
  void hits(int n) {
    for (int i = 0; i < n; ++i) hud->Update_Combe_count();
  }
};

TEST_F(Combo, TheFirstThreeHitsAreCountedButNotShown) {
  ASSERT_FLOAT_EQ(hud->Combo_exist_time, 1.5f);
  for (int hit = 1; hit <= 3; ++hit) {
    hud->Update_Combe_count();
    frames(1);
    EXPECT_EQ(hud->Cur_Combo_count, hit);
    EXPECT_FLOAT_EQ(alpha(), 0) << "hit " << hit;
    EXPECT_EQ(shown(), "") << "hit " << hit;
  }
  eng::Vec3 rest = hud->combo_ui->transform().local_position();
  hud->Update_Combe_count();
  frames(1);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_EQ(shown(), "4");
  EXPECT_NE(hud->combo_ui->transform().local_position(), rest)
      << "the fourth hit shakes the number";
  seconds(0.4f);
  EXPECT_EQ(hud->combo_ui->transform().local_position(), rest) << "the shake ends where it began";
  hud->Update_Combe_count();
  EXPECT_EQ(shown(), "5");
}

TEST_F(Combo, HitsWithinTheTimeoutKeepTheChain) {
  for (int hit = 1; hit <= 6; ++hit) {
    hud->Update_Combe_count();
    seconds(1.2f);  // inside the 1.5 s allowed between hits
  }
  EXPECT_EQ(hud->Cur_Combo_count, 6);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_EQ(shown(), "6");
}

TEST_F(Combo, ABreakFadesTheNumberAndTheCountRestartsWhenTheFadeEnds) {
  hits(5);
  frames(1);
  seconds(1.5f);  // the timeout: the 2 s fade begins
  seconds(1.0f);
  EXPECT_GT(alpha(), 0);
  EXPECT_LT(alpha(), 1);
  EXPECT_EQ(hud->Cur_Combo_count, 5) << "the number stays while it fades";
  seconds(1.1f);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_EQ(hud->Cur_Combo_count, 0);
  // A new chain starts at 1 and is hidden again until its fourth hit.
  hud->Update_Combe_count();
  frames(1);
  EXPECT_EQ(hud->Cur_Combo_count, 1);
  EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(Combo, AHitDuringTheFadeFinishesTheFadeAndTheChainGoesOn) {
  hits(5);
  frames(1);
  seconds(1.5f + 0.5f);  // half a second into the fade
  ASSERT_LT(alpha(), 1);
  hud->Update_Combe_count();
  EXPECT_EQ(hud->Cur_Combo_count, 6) << "the fade ended without its reset";
  EXPECT_EQ(shown(), "6");
  EXPECT_FLOAT_EQ(alpha(), 1);
  seconds(1.4f);  // past the old fade's end, inside the new timeout
  EXPECT_EQ(hud->Cur_Combo_count, 6);
  EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_F(Combo, TheTimeoutStandsStillWhileTheGameIsFrozen) {
  hits(4);
  eng::Time::set_time_scale(0);
  seconds(3);
  EXPECT_FLOAT_EQ(alpha(), 1);
  eng::Time::set_time_scale(1);
  seconds(1.5f + 2.1f);
  EXPECT_EQ(hud->Cur_Combo_count, 0);
}

}  // namespace
}  // namespace hud_test
