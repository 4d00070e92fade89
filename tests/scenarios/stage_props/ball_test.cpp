// The street pitch of Props_Test: the ball carried, knocked loose and
// scored, the score board and its achievement, the hoop.
#include <string>

#include "engine/render/text_renderer.hpp"
#include "engine/scene/world.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/stage/Ball_Control.hpp"
#include "game/stage/Ball_Score_Panel.hpp"
#include "game/stage/Baskball_Hoop.hpp"
#include "tests/scenarios/stage_props/props_fixture.hpp"

namespace props_test {
namespace {

// Plays the ball, goals, score board and hoop of one scene together. Tests either walk the player
// into the ball with a held key or place the ball directly, then step frames until it is carried,
// lies still or has scored. Goals reach the board as events on the EventManager bus, so the board
// tests can raise the same events without a ball.
class BallScene : public PropsScene {
 protected:
  void SetUp() override {
    PropsScene::SetUp();
    ball = find<Ball_Control>("Ball");
    board = find<Ball_Score_Panel>("Score_board");
    ASSERT_TRUE(ball && board);
  }
  // Walks the player into the ball from the left until it carries it.
  bool walk_into_ball() {
    eng::Vec3 at = ball->transform().position();
    // Starts 1.2 to the left on the ball's own line, so holding D leads straight into it.
    place(*player, {at.x - 1.2f, at.y});
    key_down(eng::Key::D);
    bool took = run_until([&] { return player->had_Ball; }, 120);
    // Released even when the ball wasn't reached, so that a failed walk doesn't leave the key
    // held.
    key_up(eng::Key::D);
    frames(1);
    return took;
  }
  Ball_Control* ball = nullptr;
  Ball_Score_Panel* board = nullptr;
};

TEST_F(BallScene, WalkingIntoTheBallPicksItUpAndCarriesIt) {
  ASSERT_TRUE(walk_into_ball());
  EXPECT_TRUE(ball->is_take);
  EXPECT_EQ(ball->transform().parent(), player->body_trans.get());
  // The gap is taken after pickup and compared after 40 frames of walking: a carried ball may sit
  // beside the player, but its offset must not drift.
  float gap = ball->transform().position().x - player->transform().position().x;
  key_down(eng::Key::D);
  frames(40);
  key_up(eng::Key::D);
  frames(1);
  EXPECT_NEAR(ball->transform().position().x - player->transform().position().x, gap, 0.05f)
      << "it goes where the carrier goes";
}

TEST_F(BallScene, OnlyAStandingOrWalkingFighterPicksTheBallUp) {
  player->On_Tumble({0, 200}, false, 2, 0.5f);  // knocked down
  frames(1);
  ASSERT_EQ(player->Cur_state, T::Tumble);
  eng::Vec3 at = ball->transform().position();
  place(*player, {at.x, at.y});
  frames(5);
  EXPECT_FALSE(ball->is_take);
  EXPECT_FALSE(player->had_Ball);
}

TEST_F(BallScene, AKnockdownKnocksTheBallLooseAndItLandsAgain) {
  ASSERT_TRUE(walk_into_ball());
  player->On_Tumble({-100, 200}, true, 3, 0.5f);
  // Both sides of the carry end inside the call: the player's flag and the ball's parent. Only the
  // flight needs a frame to begin.
  EXPECT_FALSE(player->had_Ball);
  EXPECT_EQ(ball->transform().parent(), nullptr);
  frames(1);
  EXPECT_EQ(ball->Cur_state, T::Tumble) << "knocked loose, it flies";
  ASSERT_TRUE(run_until([&] { return ball->Cur_state == T::idle; }, 400));
  EXPECT_FALSE(ball->is_take);
  EXPECT_NEAR(ball->Modle->local_position().y, 0.252f, 1e-4f) << "lying on the ground again";
  // and can be picked up again
  ASSERT_TRUE(walk_into_ball());
}

// The three cases add up on one board: 0:1, then 1:1, then 1:2. Reordering them changes the
// expected scores.
TEST_F(BallScene, TheBallScoresForTheSideOfTheGoalItEnters) {
  struct Case {
    const char* goal;
    int left, right;
  };
  for (Case c : {Case{"Goal_right", 0, 1}, Case{"Goal_left", 1, 1}, Case{"Goal_right", 1, 2}}) {
    eng::Vec3 goal = world().find(c.goal)->transform().position();
    // First puts the ball 1.5 outside the goal, on the side facing the pitch, so that the next
    // placement is a fresh entry. Without this, the repeated goal might not count.
    place(*ball, {goal.x + (goal.x > 36 ? -1.5f : 1.5f), goal.y});
    frames(2);
    place(*ball, {goal.x, goal.y});
    frames(3);
    EXPECT_EQ(board->left_scroe, c.left) << c.goal;
    EXPECT_EQ(board->right_scroe, c.right) << c.goal;
  }
  EXPECT_EQ(board->left_text->text, "1");
  EXPECT_EQ(board->right_text->text, "2") << "the same goal entered twice counts twice";
}

TEST_F(BallScene, AKickedBallRollsAndSpinsIntoTheGoal) {
  eng::Vec3 goal = world().find("Goal_right")->transform().position();
  place(*ball, {goal.x - 2.5f, goal.y});
  frames(2);
  // The spin is on body_trans, apart from the ball's own transform, which does the rolling.
  float angle = ball->body_trans->euler_angles().z;
  ball->On_Drop({300, 100});
  ASSERT_TRUE(run_until([&] { return board->right_scroe > 0; }, 300));
  EXPECT_NE(ball->body_trans->euler_angles().z, angle) << "it spins as it rolls";
  EXPECT_EQ(board->left_scroe, 0);
}

struct BoardCase {
  int left, right;
  bool unlocked;
};

class Board : public BallScene, public ::testing::WithParamInterface<BoardCase> {};

// Seven to nothing counts for either side, and so does eight; six is too few, and a single point
// for the other side spoils it.
TEST_P(Board, TheAchievementNeedsSevenToNothing) {
  auto& bus = EventManager::instatnce();
  // The left points come first on purpose: for 1:7 the score never passes through 0:7, which would
  // already unlock the achievement.
  for (int i = 0; i < GetParam().left; ++i) bus.InvokEvent("left_add_Scroe");
  for (int i = 0; i < GetParam().right; ++i) bus.InvokEvent("Right_Add_Scroe");
  EXPECT_EQ(ArchiveData_manager::Instance->Had_Achievement(Achievement::脸都不要了),
            GetParam().unlocked);
  EXPECT_EQ(board->left_text->text, std::to_string(GetParam().left));
  EXPECT_EQ(board->right_text->text, std::to_string(GetParam().right));
}

INSTANTIATE_TEST_SUITE_P(Scores, Board,
                         ::testing::Values(BoardCase{0, 7, true}, BoardCase{7, 0, true},
                                           BoardCase{1, 7, false}, BoardCase{0, 6, false},
                                           BoardCase{0, 8, true}));

TEST_F(BallScene, TheBoardLeavesTheBusWhenDestroyed) {
  world().destroy(&board->game_object());
  frames(1);
  EventManager::instatnce().InvokEvent("Right_Add_Scroe");  // nobody listens; nothing breaks
  // The event's record stays in EventDic after its last listener has left, so it can still be
  // fetched and its action list checked for being empty.
  auto* rec = dynamic_cast<EventAction<>*>(EventManager::instatnce().EventDic["Right_Add_Scroe"].get());
  ASSERT_TRUE(rec);
  EXPECT_TRUE(rec->action.empty());
}

TEST_F(BallScene, ABasketballShotIntoTheHoopComesOutAndLands) {
  auto* hoop = find<Baskball_Hoop>("Hoop");
  ASSERT_TRUE(hoop);
  ball->is_baskball = true;
  eng::Vec3 target = Game_Data::Instance->Get_Baskball_item();
  EXPECT_NEAR((target - hoop->transform().position() - hoop->Hide_ball_point).length(), 0, 1e-5f)
      << "the session's shot target is the hoop's hidden-ball point";
  place(*ball, {target.x - 3, -0.5f});
  frames(1);
  ball->Shoot_Baskball(target);
  EXPECT_FALSE(ball->shoot_emopty);
  // The shot passes through three stages, each awaited in turn: the hoop takes the ball and
  // switches it off, its clip switches the ball on again, and is_full clears once it has come
  // down.
  ASSERT_TRUE(run_until([&] { return hoop->basketball.get() == ball; }, 200));
  EXPECT_FALSE(ball->game_object().active_self()) << "swallowed by the hoop";
  ASSERT_TRUE(run_until([&] { return ball->game_object().active_self(); }, 120))
      << "the hoop's clip lets it out at its end";
  ASSERT_TRUE(run_until([&] { return !ball->is_full; }, 300));
  EXPECT_TRUE(log_has("full"));
  EXPECT_NEAR(ball->Modle->local_position().y, 0.252f, 1e-4f);
}

// The target is 5.6 to the right while the player faces left. The miss ignores the target: from a
// ball at x = 20 it would end at 16, four units along the player's facing and half a unit lower.
// The end point is set within the call, so no frame is run.
TEST_F(BallScene, AShotFromFarAwayMissesFourUnitsAheadOfThePlayer) {
  ball->is_baskball = true;
  eng::Vec3 b = ball->transform().position();
  player->flip_X(-1);
  ball->Shoot_Baskball({b.x + 5.6f, b.y, 0});
  EXPECT_TRUE(ball->shoot_emopty);
  EXPECT_FLOAT_EQ(ball->end.x, b.x - 4);
  EXPECT_FLOAT_EQ(ball->end.y, b.y - 0.5f);
}

}  // namespace
}  // namespace props_test
