// The values that sit exactly on a threshold, and knockdowns judged by how
// the bodies really move: the double tap's window, the thrown card's rules,
// which way a hit sends a fighter, and how it leaves a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/game_object.hpp"
#include "game/player/Card_Bullet.hpp"
#include "game/player/Player_states.hpp"
#include "tests/game/fighters/fighter_fixture.hpp"

using eng::Key;
using testing_support::FighterTest;
using T = state_Type_player;

namespace {

// ---- The double tap: two presses of one direction within 0.3 s run --------

struct TapRow {
  Key key;
  int gap;  // frames between the two presses, at 60 frames a second
  bool runs;
};

void PrintTo(const TapRow& r, std::ostream* os) {
  *os << (r.key == Key::D ? "D" : "A") << " twice, " << r.gap << " frames apart";
}

class DoubleTap : public FighterTest, public ::testing::WithParamInterface<TapRow> {};

TEST_P(DoubleTap, RunsOnlyWhenTheSecondPressComesInsideTheWindow) {
  player_control* p = spawn_player({0, 0});
  frames(1);
  const TapRow row = GetParam();
  key_down(row.key);
  frames(1);
  key_up(row.key);
  frames(row.gap - 1);
  key_down(row.key);
  frames(2);
  EXPECT_EQ(p->is_Run, row.runs) << "second press " << row.gap << " frames after the first";
  float dir = row.key == Key::D ? 1.0f : -1.0f;
  float expect = row.runs ? p->run_speed : p->speed;
  EXPECT_NEAR(p->rb->velocity().x, dir * expect, 1e-3f) << "the body moves at that speed";
}

// 0.3 s is 18 frames: 17 is inside, 19 is outside (18 sits on float rounding).
INSTANTIATE_TEST_SUITE_P(Gaps, DoubleTap,
                         ::testing::Values(TapRow{Key::D, 2, true}, TapRow{Key::D, 17, true},
                                           TapRow{Key::D, 19, false}, TapRow{Key::D, 40, false},
                                           TapRow{Key::A, 2, true}, TapRow{Key::A, 17, true},
                                           TapRow{Key::A, 19, false},
                                           TapRow{Key::A, 40, false}));

// ---- The thrown card -------------------------------------------------------

class Cards : public FighterTest {
 protected:
  // A card thrown from x = 0 along +x on the depth line `lane`, at the height
  // the player's hand throws it.
  eng::Ref<Card_Bullet> throw_card(float lane, int thrower, int damage = 7) {
    auto* go = world().instantiate(eng::PrefabLibrary::get("Player_Card"), {0, lane + 1.1f, 0},
                                   eng::Quat::identity());
    auto* card = go->get_component<Card_Bullet>();
    card->inite_card({1, 0}, damage, thrower);
    return card;
  }
};

TEST_F(Cards, WhoACardHurtsDependsOnItsThrowerAndTheTargetsHeight) {
  struct Row {
    const char* what;
    int thrower;          // 0 player, 1 minion, 2 boss
    bool target_player;   // else a brawler
    float height;         // the target's model above its root
    bool hurt;
    bool consumed;        // the card is gone after reaching the target
  };
  const Row rows[] = {
      {"player card, brawler on the floor", 0, false, 0.0f, true, true},
      {"player card, brawler just below the limit", 0, false, 1.19f, true, true},
      {"player card, brawler at the limit", 0, false, 1.2f, false, true},
      {"player card through the player", 0, true, 0.0f, false, false},
      {"minion card, player", 1, true, 0.0f, true, true},
      {"minion card through a brawler", 1, false, 0.0f, false, false},
      {"boss card, player", 2, true, 0.0f, true, true},
      {"minion card, player at the limit", 1, true, 1.2f, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Character* target = row.target_player ? static_cast<Character*>(spawn_player({1.0f, 0}))
                                          : spawn_brawler({1.0f, 0}, false);
    frames(1);
    target->Modle->set_local_position({0, row.height, 0});
    float health = target->Cur_Health;
    int combo = hud->Cur_Combo_count;
    eng::Ref<Card_Bullet> card = throw_card(0, row.thrower);
    frames(12);  // 0.2 s: 1.8 units, well past the target
    EXPECT_EQ(target->Cur_Health < health, row.hurt);
    EXPECT_EQ(!card, row.consumed);
    int expected_combo = combo + (row.hurt && row.thrower == 0 ? 1 : 0);
    EXPECT_EQ(hud->Cur_Combo_count, expected_combo) << "only the player's cards count";
    if (card) eng::destroy(&card->game_object());
    eng::destroy(&target->game_object());
    frames(1);
  }
}

TEST_F(Cards, AMissedCardExpiresAfterItsTime) {
  eng::Ref<Card_Bullet> card = throw_card(0, 0);
  const float life = card->exit_time;
  float last_alive = 0;
  while (card && eng::Time::time() < 2 * life + 1) {
    last_alive = eng::Time::time();
    frames(1);
  }
  ASSERT_FALSE(card);
  // Its clock runs in physics steps of 0.02 s: gone within a step and a frame of its time.
  EXPECT_GT(last_alive, life - 0.02f - 1.0f / 60);
  EXPECT_LT(last_alive, life + 0.02f);
}

// ---- Knockdowns: which way the body really travels -------------------------

struct KnockRow {
  const char* what;
  bool player_is_hit;  // else the brawler is hit, by the player
  attck_type blow;
  float attacker_side;  // -1: the attacker stands on the left of the target
  int contacts;         // floor contacts before it lies down
  const char* enemy = "Brawler";  // the enemy's template
};

void PrintTo(const KnockRow& r, std::ostream* os) { *os << r.what; }

class Knockdown : public FighterTest, public ::testing::WithParamInterface<KnockRow> {};

TEST_P(Knockdown, TheBodyFliesAwayFromTheAttackerAndLandsItsContacts) {
  const KnockRow row = GetParam();
  SCOPED_TRACE(row.what);
  const float gap = 0.9f;
  player_control* p = spawn_player({row.player_is_hit ? 0.0f : row.attacker_side * -gap, 0});
  // Awake: a sleeping fighter's states do not run, so it would never land.
  const eng::Vec2 enemy_at{row.player_is_hit ? row.attacker_side * gap : 0.0f, 0};
  auto* go = world().instantiate(eng::PrefabLibrary::get(row.enemy),
                                 {enemy_at.x, enemy_at.y, enemy_at.y}, eng::Quat::identity());
  auto* b = go->get_component<Character>();
  b->is_active = true;
  frames(1);
  Character* target = row.player_is_hit ? static_cast<Character*>(p) : b;
  if (row.player_is_hit) {
    b->flip_X(-row.attacker_side);  // facing the player
    static_cast<Man_Control*>(b)->Cur_attack_type = row.blow;
    std::vector<Character*> found{p};
    b->Attack_JustHeight(found);
  } else {
    p->flip_X(row.attacker_side * -1.0f);
    input->set_cur_attack(row.blow);
    p->Hurt_Enemy(b);
  }
  ASSERT_EQ(target->Cur_state, T::Tumble);
  auto* flight = static_cast<Tumble_State_Base*>(target->SM.Cur_state);
  const float start_x = target->transform().position().x;
  float peak = 0;
  int contacts = 0;
  ASSERT_TRUE(run_until(
      [&] {
        peak = std::max(peak, target->Modle->position().y - flight->Ground_Height);
        contacts = std::max(contacts, flight->Cur_hit_count);
        return target->Cur_state != T::Tumble;
      },
      600));
  const float travel = target->transform().position().x - start_x;
  EXPECT_GT(travel * -row.attacker_side, 0.2f)
      << "moved " << travel << " with the attacker on side " << row.attacker_side;
  EXPECT_GT(peak, 0.1f) << "it left the floor";
  EXPECT_EQ(contacts, row.contacts);
  EXPECT_EQ(target->Cur_state, T::OnGround);
}

INSTANTIATE_TEST_SUITE_P(
    Blows, Knockdown,
    ::testing::Values(
        KnockRow{"brawler's second punch, from the right", true, attck_type::轻攻击_2, 1, 4},
        KnockRow{"brawler's second punch, from the left", true, attck_type::轻攻击_2, -1, 4},
        KnockRow{"brawler's heavy punch, from the right", true, attck_type::轻攻击_3, 1, 4},
        KnockRow{"brawler's heavy punch, from the left", true, attck_type::轻攻击_3, -1, 4},
        KnockRow{"player's slam, from the left", false, attck_type::砸地, -1, 3},
        KnockRow{"player's slam, from the right", false, attck_type::砸地, 1, 3},
        KnockRow{"player's dash punch, from the left", false, attck_type::冲刺拳, -1, 3},
        KnockRow{"player's dash punch, from the right", false, attck_type::冲刺拳, 1, 3},
        KnockRow{"player's slam on the boss, from the left", false, attck_type::砸地, -1, 3, "Boss"},
        KnockRow{"player's dash punch on the boss, from the right", false, attck_type::冲刺拳, 1, 3,
                 "Boss"}));

// ---- A wall turns a flight back: the body leaves the wall at once ----------

class WallTurn : public FighterTest, public ::testing::WithParamInterface<float> {};

TEST_P(WallTurn, TheBodyMovesAwayFromTheWallWithinAFewFrames) {
  const float side = GetParam();  // where the wall stands: -1 left, 1 right
  eng::GameObject* w = wall(side * 1.0f);
  spawn_player({-side * 6, 0});
  Man_Control* b = spawn_brawler({side * 0.3f, 0}, true);
  frames(1);
  b->On_Tumble({side * 150, 150}, false, 3, 0.5f);
  const float wall_x = w->transform().position().x;
  int turned_at = -1, frame = 0;
  float x_at_turn = 0;
  float away_after = 0;
  run_until(
      [&] {
        ++frame;
        float x = b->transform().position().x;
        if (turned_at < 0 && b->Tumble_state->bound_flip) turned_at = frame, x_at_turn = x;
        if (turned_at >= 0 && frame == turned_at + 6) away_after = (x - x_at_turn) * -side;
        return b->Cur_state != T::Tumble;
      },
      600);
  ASSERT_GE(turned_at, 0) << "the flight reached the wall";
  EXPECT_GT(away_after, 0.05f) << "six frames after the turn it is on its way back";
  EXPECT_GT((b->transform().position().x - wall_x) * -side, 0.3f) << "never inside the wall";
}

INSTANTIATE_TEST_SUITE_P(Sides, WallTurn, ::testing::Values(-1.0f, 1.0f));

}  // namespace
