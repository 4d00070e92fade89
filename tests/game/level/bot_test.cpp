// The bot plays through the keyboard: its key presses reach the input
// reader as a keyboard's would, it walks at an enemy and strikes once lined
// up, and it lets go of every key while the game is paused.
#include "game/level/Bot.hpp"

#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "game/player/player_control.hpp"
#include "tests/game/level/level_fixture.hpp"

using level_test::LevelTest;

namespace {

class BotTest : public LevelTest {
 protected:
  // The enemy stands 6 units to the right and 0.6 lower, so the bot has to close the distance and
  // also change its line. The bot is installed last, once the player, the rooms and the enemy it
  // works with exist.
  void SetUp() override {
    LevelTest::SetUp();
    make_managers();
    make_player({2, 0});
    make_rooms({{"A", 1}, {"B", 1}});
    enemy = rooms->Level_Enemy[0].characters[0].get();
    enemy->transform().set_position({8, -0.6f, 0});
    Bot::install(world());
    frames(1);
  }
  Character* enemy = nullptr;
};

TEST_F(BotTest, ItWalksUpToTheEnemyAndStrikesThroughTheInputReader) {
  bool walked_at_it = false, ran = false, struck = false;
  // The flags are gathered frame by frame because a key press may last only briefly, and the loop
  // ends at the first strike. Running is checked both as a request and as the player's state.
  for (int i = 0; i < 300 && !struck; ++i) {
    frames(1);
    if (input->Cur_input.x > 0) walked_at_it = true;
    if (input->Run || player->is_Run) ran = true;
    if (input->Attack) struck = true;
  }
  EXPECT_TRUE(walked_at_it);
  EXPECT_TRUE(struck) << "J came through as a key press";
  EXPECT_FALSE(ran) << "arrow keys: never the double tap that asks for a run";
  EXPECT_NEAR(player->position2().y, -0.6f, 0.13f) << "on the enemy's line";
  EXPECT_EQ(player->cur_flip, 1) << "facing it";
}

TEST_F(BotTest, PausedItHoldsNoKey) {
  frames(20);
  // Proves a key really was held before the pause; without it the checks below could pass on a bot
  // that never pressed anything.
  ASSERT_TRUE(eng::Input::get_key(eng::Key::Right));
  session->Pause_Game();
  frames(2);
  for (eng::Key k : {eng::Key::Left, eng::Key::Right, eng::Key::Up, eng::Key::Down, eng::Key::J})
    EXPECT_FALSE(eng::Input::get_key(k));
  session->Unpuase_Game();
  frames(3);
  EXPECT_TRUE(eng::Input::get_key(eng::Key::Right)) << "and picks up again";
}

TEST_F(BotTest, WithTheRoomClearItHeadsForTheOpenExit) {
  Level_Enter_Trigger* exit = make_exit("A", {5, 0.4f});
  // The exit must be assigned before the count is updated, because that update is what opens it
  // once the room's single enemy is counted. The enemy was never actually struck, so is_die is set
  // by hand.
  rooms->Level_Enemy[0].level_trigger = exit;
  rooms->Update_Level_person_Count();  // the room's only kill: the exit opens
  enemy->is_die = true;
  ASSERT_TRUE(exit->enabled());
  for (int i = 0; i < 400 && rooms->Cur_Level == 0; ++i) frames(1);
  EXPECT_EQ(rooms->Cur_Level, 1) << "it walked into the exit";
}

struct SkillCase {
  const char* what;
  float energy;
  float card_cd;  // seconds of the card check's cooldown left
  float eye_cd;   // and of the laser's
  state_Type_player expected;
};

// Builds its own scene instead of using BotTest, since it needs two enemies in one room and the
// energy and cooldowns set before the bot is installed.
class BotSkills : public LevelTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(BotSkills, ItCastsWhatIsReadyAndWorthIt) {
  const SkillCase& c = GetParam();
  make_managers();
  make_player({1, 0});
  make_rooms({{"A", 2}});
  Character* e1 = rooms->Level_Enemy[0].characters[0].get();
  Character* e2 = rooms->Level_Enemy[0].characters[1].get();
  e1->transform().set_position({3, 0, 0});  // both in the card check's box
  e2->transform().set_position({4.2f, 0, 0});
  e1->is_active = e2->is_active = true;
  player->Cur_Mp = c.energy;
  // Keeps the energy at the case's value, so 10 can't grow into enough for a skill.
  player->recover_speed = 0;
  player->card_skill_Cur_cd = c.card_cd;
  player->eye_skill_Cur_cd = c.eye_cd;
  Bot::install(world());
  bool reached = false;
  // 120 frames are two seconds, as long as the shortest non-zero cooldown in the cases, so a skill
  // listed as cooling down can't become the bot's early choice.
  for (int i = 0; i < 120 && !reached; ++i) {
    frames(1);
    state_Type_player s = player->Cur_state;
    reached = s == c.expected;
    // Only idle and walk may come before the expected state; any other skill or attack ends the
    // test at once.
    ASSERT_TRUE(reached || s == state_Type_player::idle || s == state_Type_player::walk)
        << "nothing else first: " << to_string(s);
  }
  EXPECT_TRUE(reached);
}

// The cases work in pairs: the first two differ only in the laser's cooldown, the first and third
// only in energy.
INSTANTIATE_TEST_SUITE_P(
    Cases, BotSkills,
    ::testing::Values(
        SkillCase{"two in the card box, the laser ready: the laser first", 80, 0, 0,
                  state_Type_player::shoot},
        SkillCase{"two in the card box, the laser cooling down", 80, 0, 2,
                  state_Type_player::Skill_Card},
        SkillCase{"near full energy: the laser first", 100, 0, 0, state_Type_player::shoot},
        SkillCase{"the card cooling down: the laser along the line", 80, 5, 0,
                  state_Type_player::shoot},
        SkillCase{"the card and the laser cooling down: the shoe on the crowd", 100, 5, 2,
                  state_Type_player::Skill_Shoes},
        SkillCase{"too little energy for any: punches", 10, 0, 0, state_Type_player::attack}));

}  // namespace
