// The minion kinds on real bodies: wandering and the wall turn, the
// approach and the strike with its cooldown, the hit reactions of each kind,
// the knockdown flight, death and its count, the gambler's stand-off and
// cards, the thief keeping away, the shoe lure, the seated follower, and a
// minion asked to dash.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "game/effects/SpineChangeSkin.hpp"
#include "game/player/Card_Bullet.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "tests/game/minions/minion_fixture.hpp"

using testing_support::MinionTest;
using T = state_Type_player;

namespace {

using Mode = Walk_state_baby::Mode;

// Puts the minion into plain wandering along a chosen direction, in place of whatever mode its
// walk state had picked. The walk state must already exist, so call this only after the minion's
// first frame.
void wander(Baby_control* b, eng::Vec2 direction) {
  b->walk_state->walk_action = &Walk_state_baby::nor_Baby_action;
  b->walk_state->walk_dirct = direction;
}

// --------------------------------------------------------------- wandering

struct WallCase {
  const char* name;
  // The side of the wall is not stored; the test derives it by comparing these two values.
  float wall_x, start_x;
  // The depth part must not be zero, because the test checks that its sign survives the turn.
  eng::Vec2 heading;
};

class WallTurn : public MinionTest, public ::testing::WithParamInterface<WallCase> {};

// Walks a minion into a wall, waits until its velocity points away, then checks the new direction,
// the facing and the distance gained.
TEST_P(WallTurn, AWanderingMinionTurnsDiagonallyAwayFromTheWall) {
  const WallCase& c = GetParam();
  wall(c.wall_x);
  Baby_control* b = spawn_minion("Minion_Axe", {c.start_x, 0});
  wander(b, c.heading);
  // Sign of the way to the wall: with the wall at 2 and the start at 0.5 it is 1, with -2 and -0.5
  // it is -1.
  float toward = c.wall_x > c.start_x ? 1.0f : -1.0f;
  // The product is negative only when the body moves away from the wall; a minion standing still
  // against it gives zero and does not count as turned.
  bool turned = run_until([&] { return b->rb->velocity().x * toward < 0; }, 300);
  ASSERT_TRUE(turned) << "it walked into the wall and never turned";
  eng::Vec2 d = b->walk_state->walk_dirct;
  // A unit diagonal has both parts at about 0.7071, whatever slant the minion came in with.
  EXPECT_NEAR(std::abs(d.x), std::sqrt(0.5f), 1e-4f) << "one of the four diagonals";
  EXPECT_NEAR(std::abs(d.y), std::sqrt(0.5f), 1e-4f);
  EXPECT_EQ(d.y > 0, c.heading.y > 0) << "it keeps its sense along the depth";
  EXPECT_EQ(b->cur_flip, -static_cast<int>(toward)) << "and faces where it goes";
  frames(30);
  float gap = std::abs(c.wall_x - b->transform().position().x);
  EXPECT_GT(gap, 0.6f) << "it walks away from the wall";
  // The body's speed is compared with the speed field to show that a diagonal walk is no faster
  // than a straight one.
  EXPECT_NEAR(b->speed, b->rb->velocity().length(), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, WallTurn,
    ::testing::Values(WallCase{"right", 2.0f, 0.5f, {1, 0.2f}},
                      WallCase{"left", -2.0f, -0.5f, {-1, -0.2f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinionTest, AThiefKeepsAwayFromThePlayerWhileWanderingAndAnAxeManDoesNot) {
  spawn_player({0, 0});
  // Runs one kind alone against the player and returns the smallest distance reached in 90 frames.
  // Distances are measured to the origin, so the player has to stay where it was spawned.
  auto closest = [&](const char* kind) {
    Baby_control* b = spawn_minion(kind, {0.6f, 0});
    wander(b, {-1, 0});  // straight at the player
    float nearest = 1e9f;
    for (int i = 0; i < 90; ++i) {
      frames(1);
      nearest = std::min(nearest, eng::distance(b->position2(), eng::Vec2{0, 0}));
    }
    // The minion is removed and a frame is run before the next kind is spawned, so that the two
    // never meet.
    eng::destroy(&b->game_object());
    frames(1);
    return nearest;
  };
  // Both kinds start 0.6 from the player, already inside the thief's range, so the thief has to
  // turn almost at once to stay beyond 0.4.
  EXPECT_GT(closest("Minion_Thief"), 0.4f) << "the thief turns away within 1 of the player";
  EXPECT_LT(closest("Minion_Axe"), 0.1f) << "others walk through the player";
}

// ------------------------------------------------------- approach, strike

TEST_F(MinionTest, AnAxeManApproachesThePlayerAndStrikesOncePerCooldown) {
  player_control* p = spawn_player({0, 0});
  // With no shield, the drop in health measured below is the full damage of the strike.
  p->shield_value_max = 0;
  Baby_control* b = spawn_minion("Minion_Axe", {3, 0.4f});
  EXPECT_EQ(b->Enemy_name, static_cast<enemy_name>(
                               b->anim_trans->game_object().get_component<SpineChangeSkin>()->type))
      << "its identity is the outfit it wears";
  std::vector<float> strikes;  // entry times of the attack state
  float health = p->Cur_Health;
  std::vector<float> damage_taken;
  run_until(
      [&] {
        // The attack state lasts for many frames. An entry time later than the last one recorded
        // marks a new strike, so each strike is stored once.
        if (b->Cur_state == T::attack &&
            (strikes.empty() || b->attack_state->last_enter_time > strikes.back()))
          strikes.push_back(b->attack_state->last_enter_time);
        // Health is compared with the previous frame's value, which is updated right after, so one
        // hit yields one entry.
        if (p->Cur_Health < health) damage_taken.push_back(health - p->Cur_Health);
        health = p->Cur_Health;
        return strikes.size() >= 3;
      },
      900);
  ASSERT_EQ(strikes.size(), 3u) << "it came close enough to strike three times";
  EXPECT_GT(strikes[0], b->Attack_CD) << "no strike before the first cooldown ran out";
  for (size_t i = 1; i < strikes.size(); ++i)
    EXPECT_GE(strikes[i] - strikes[i - 1], b->Attack_CD) << "strike " << i;
  ASSERT_FALSE(damage_taken.empty()) << "the axe landed";
  EXPECT_FLOAT_EQ(damage_taken.front(), static_cast<float>(b->damage));
  EXPECT_EQ(b->damage, 8) << "the axe row of the data table";
  float dx = b->transform().position().x - p->transform().position().x;
  EXPECT_GT(dx, 0);
  // The reach is the centre of the strike box ahead of the minion plus half its width; 0.3 is
  // allowed for movement between the strike and this reading.
  EXPECT_LT(dx, b->shoot_point.x + b->shoot_size.x / 2 + 0.3f) << "it strikes from its reach";
  EXPECT_EQ(b->cur_flip, -1) << "facing the player";
}

TEST_F(MinionTest, WithNoRoomOnThePlayersLeftItAimsRightOfItAndDeeperStillFacingRight) {
  // A bare room manager with nothing but a left bound is enough here. The bound lies half a unit
  // left of the player, too little room for a minion to stand on that side.
  eng::GameObject* rooms_go = world().create("Rooms");
  auto* rooms = rooms_go->add_component<Bound_Manager>();
  eng::GameObject* left = world().create("Left_Bound");
  left->transform().set_position({-0.5f, 0, 0});
  rooms->Left_Bound = &left->transform();
  spawn_player({0, 0});
  // Spawned asleep, so it does not walk off during its first frame and the aim can be called
  // directly from a known position.
  Baby_control* b = spawn_minion("Minion_Axe", {-3, 0}, false);
  b->Get_Player_forward_point();
  // With the player at the origin the target point is shoot_gap to the right and 2 deeper; the
  // result is the unit vector from the minion to that point.
  eng::Vec2 expected = (eng::Vec2{0 + b->shoot_gap, 2} - b->position2()).normalized();
  EXPECT_NEAR(b->Cur_Direct.x, expected.x, 1e-5f);
  EXPECT_NEAR(b->Cur_Direct.y, expected.y, 1e-5f);
  EXPECT_EQ(b->cur_flip, 1);
}

// ------------------------------------------------------------ reactions

struct ReelCase {
  // The template's name, also used as the test's name.
  const char* kind;
  // The animation each drawn number shows for this kind.
  std::string (*expected)(int n);
};

std::string plain_reel(int n) { return "受击_" + std::to_string(n); }
// The thief has clips of its own for numbers 2 and 3 and shares the rest, so 2 gives "受击_小偷_2" and
// 1 gives "受击_1".
std::string thief_reel(int n) {
  return n == 2 || n == 3 ? "受击_小偷_" + std::to_string(n) : plain_reel(n);
}
// The cat's own clips are numbers 3 and 4; 1 and 2 are the shared ones.
std::string cat_reel(int n) {
  return n == 3 || n == 4 ? "受击_cat_" + std::to_string(n) : plain_reel(n);
}

class Reels : public MinionTest, public ::testing::WithParamInterface<ReelCase> {};

TEST_P(Reels, EveryHitShowsAnotherReactionOfTheKindsOwn) {
  Baby_control* b = spawn_minion(GetParam().kind, {2, 0});
  // The health is raised so that 24 hits of one point each cannot kill the minion before the loop
  // ends.
  b->Max_Health = b->Cur_Health = 1000;
  std::set<int> seen;
  int last = 0;
  for (int i = 0; i < 24; ++i) {
    // The hit comes from the origin while the minion stands at 2, which is why it must end up
    // facing left.
    b->On_hurt(1, {0, 0}, {0, 0}, 2, true);
    // Checked before any frame runs: the hit itself changes the state, even when the minion is
    // already reeling.
    ASSERT_EQ(b->Cur_state, T::Hurt);
    int n = b->Hurt_state->last_anim_id;
    EXPECT_NE(n, last) << "never the same reaction twice in a row";
    last = n;
    seen.insert(n);
    std::string cur = playing(b);
    EXPECT_EQ(cur, GetParam().expected(n)) << "drawn " << n;
    EXPECT_GT(b->spine->animation_duration(cur), 0.06f) << cur << " is in the kind's skeleton";
    frames(3);
  }
  // All four numbers must turn up within the 24 hits.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(b->cur_flip, -1) << "it turns to the attacker";
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::walk; }, 120)) << "then walks on";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Reels,
                         ::testing::Values(ReelCase{"Minion_Axe", plain_reel},
                                           ReelCase{"Minion_Thief", thief_reel},
                                           ReelCase{"Minion_Cat", cat_reel}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(MinionTest, ALaunchedMinionFliesBouncesLandsAndGetsUp) {
  Baby_control* b = spawn_minion("Minion_Gambler", {0, 0});
  // The third argument is the number of floor contacts after which the flight ends; the test
  // expects exactly that many below.
  b->On_Tumble({40, 200}, false, 3, 0.5f);
  ASSERT_EQ(b->Cur_state, T::Tumble);
  EXPECT_EQ(b->Modle_rb->body_type(), eng::BodyType::Dynamic) << "the model flies on its own body";
  float peak = 0;
  int contacts = 0;
  ASSERT_TRUE(run_until(
      [&] {
        // The height is taken over the floor level stored by the tumble state, so it does not
        // depend on where the minion stands in depth.
        peak = std::max(peak, b->Modle->position().y - b->Tumble_state->Ground_Height);
        // The highest value is kept, so the count read after the flight does not depend on what
        // the state does with it on leaving.
        contacts = std::max(contacts, b->Tumble_state->Cur_hit_count);
        return b->Cur_state == T::OnGround;
      },
      600));
  EXPECT_GT(peak, 0.5f);
  EXPECT_EQ(contacts, 3) << "bounced until its last floor contact";
  EXPECT_GT(b->transform().position().x, 0.2f) << "pushed along the floor";
  // Once down, the model sits at its root's height again and its body is handed back from physics
  // to the code.
  EXPECT_NEAR(b->Modle->local_position().y, 0, 1e-4f);
  EXPECT_EQ(b->Modle_rb->body_type(), eng::BodyType::Kinematic);
  float down = now();
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::walk; }, 200));
  // The time runs from the frame in which the floor state was seen; 0.05 seconds allows for about
  // three frames.
  EXPECT_NEAR(now() - down, b->OnGround_time, 0.05f) << "it lies OnGround_time, then gets up";
}

TEST_F(MinionTest, ATumbleWithItsHealthCutToNothingEndsInDeathOnTheFloor) {
  Baby_control* b = spawn_minion("Minion_Axe", {0, 0});
  b->Attack_Tumble({0, 150}, false, 1, 0.5f, true);
  // Set after the launch, so that the landing finds only 5 points left. The cut then has to stop
  // at zero rather than go below it.
  b->Cur_Health = 5;  // the landing's cut takes the rest, without a death
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::OnGround; }, 400));
  EXPECT_EQ(b->Cur_Health, 0);
  // For as long as it lies on the floor the minion has no health and is still not dead; code that
  // takes zero health for death would be wrong here.
  EXPECT_FALSE(b->is_die) << "the cut does not kill by itself";
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::dead; }, 200))
      << "but the floor state does once its time is up";
}

// ----------------------------------------------------------- the gambler

TEST_F(MinionTest, AGamblerKeepsItsStandOffAndItsCardsHurtThePlayerNotOtherEnemies) {
  player_control* p = spawn_player({0, 0});
  // Without a shield the card's whole damage shows in the player's health.
  p->shield_value_max = 0;
  Baby_control* g = spawn_minion("Minion_Gambler", {6, 0});
  // An axe man on the card's path, told to stand still.
  Baby_control* bystander = spawn_minion("Minion_Axe", {2, 0});
  // No speed and a huge cooldown keep the axe man in the card's path and stop it from striking, so
  // any loss of health must come from the gambler.
  bystander->speed = 0;
  bystander->Attack_CD = 1e6f;
  float before = p->Cur_Health;
  ASSERT_TRUE(run_until([&] { return g->Cur_state == T::shoot; }, 600));
  float gap = g->transform().position().x - p->transform().position().x;
  EXPECT_NEAR(gap, g->shoot_gap, 0.3f) << "it throws from its stand-off";
  bool card_seen = false;
  ASSERT_TRUE(run_until(
      [&] {
        // Looked for in each frame before the health is checked, because the card may be gone once
        // it has hit.
        for (Card_Bullet* c : world().find_objects_of_type<Card_Bullet>())
          if (c->attack_id == 1 && c->direct.x < 0) card_seen = true;
        return p->Cur_Health < before;
      },
      200));
  EXPECT_TRUE(card_seen) << "a minion's card flew left";
  EXPECT_FLOAT_EQ(before - p->Cur_Health, static_cast<float>(g->damage));
  EXPECT_EQ(g->damage, 6) << "the gambler row";
  EXPECT_EQ(bystander->Cur_Health, bystander->Max_Health) << "the card passed the other enemy";
  // Later on it still holds its distance, re-aiming every frame.
  for (int i = 0; i < 5; ++i) {
    frames(60);
    // Sampled once a second for five seconds, with a wider tolerance than at the throw because the
    // gambler may be correcting its position.
    float d = g->transform().position().x - p->transform().position().x;
    EXPECT_NEAR(d, g->shoot_gap, 0.6f) << "after " << (i + 1) << " s";
  }
}

// ------------------------------------------------------------- the lure

TEST_F(MinionTest, ALuredMinionWalksToTheShoeShinesItAndWalksOnWhenItGoes) {
  // The player stands on the side opposite the shoe, so walking to the shoe cannot be mistaken for
  // approaching the player.
  spawn_player({-4, 0});
  Baby_control* b = spawn_minion("Minion_Axe", {0, 0});
  eng::GameObject* shoe = world().create("Shoe");
  shoe->transform().set_position({3, 0.3f, 0.3f});
  b->Call_clear_shoes(&shoe->transform());
  // The lure switches the walk mode at once, without waiting for a frame.
  EXPECT_TRUE(b->walk_state->walk_action == Mode{&Walk_state_baby::Clear_Shoes_action});
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::clear_shoes; }, 300));
  EXPECT_LT(eng::distance(b->position2(), eng::Vec2{3, 0.3f}), 1.0f);
  EXPECT_EQ(playing(b), "擦皮鞋");
  eng::Vec2 at = b->position2();
  frames(30);
  // Compared with where it stood half a second earlier, so even a slow drift would fail.
  EXPECT_LT(eng::distance(b->position2(), at), 1e-3f) << "it stands shining";
  eng::destroy(shoe);
  // The minion has to notice by itself that its target was destroyed; nobody tells it, and it gets
  // ten frames.
  ASSERT_TRUE(run_until([&] { return b->Cur_state == T::walk; }, 10));
  EXPECT_FALSE(b->Clear_Shoes);
  EXPECT_TRUE(b->walk_state->walk_action == Mode{&Walk_state_baby::fight_Baby_action});
}

// -------------------------------------------------------- the follower

TEST_F(MinionTest, AFollowerSitsUntouchableUntilWokenThenWalks) {
  spawn_player({-3, 0});
  Baby_control* f = spawn_minion("Minion_Follower", {0, 0}, false);
  EXPECT_FALSE(f->is_active);
  EXPECT_EQ(playing(f), "坐_Tavi信徒");
  // Both colliders are off while it sits, the one on the floor and the one on the model.
  EXPECT_FALSE(f->circle_colider->enabled());
  EXPECT_FALSE(f->Modle_coliedr->enabled());
  // A hit and a launch are tried separately, since each enters through its own method and both
  // must be refused.
  f->On_hurt(50, {-1, 0}, {0, 0}, 2, true);
  f->On_Tumble({0, 200}, true, 2, 0.5f);
  EXPECT_FLOAT_EQ(f->Cur_Health, f->Max_Health) << "hits and launches pass a seated follower";
  f->Exter_Inite_action(1);
  EXPECT_TRUE(f->is_active);
  EXPECT_TRUE(f->circle_colider->enabled());
  EXPECT_EQ(f->Cur_state, T::walk);
  EXPECT_EQ(f->Max_Health, 20) << "its own values, not a table row";
  eng::Vec2 from = f->position2();
  frames(30);
  // This fixture sets up no boss, so there is nothing to walk to and only the distance covered is
  // checked, not the direction.
  EXPECT_GT(eng::distance(f->position2(), from), 0.3f) << "without a boss it wanders";
}

TEST_F(MinionTest, AMinionAskedToDashWalksAndSaysSoOnce) {
  // Built by hand instead of through spawn_minion, which runs a frame before it returns: the dash
  // flag has to be set before the minion's first frame.
  auto prefab = eng::PrefabLibrary::get("Minion_Axe");
  auto* go = world().instantiate(prefab, {0, 0, 0}, eng::Quat::identity());
  auto* b = go->get_component<Baby_control>();
  b->is_dash = true;
  b->is_active = true;
  frames(2);
  EXPECT_EQ(b->Cur_state, T::walk);
  // The state machine must hold the walk state object itself, not just report the walk state's
  // type.
  EXPECT_EQ(b->SM.Cur_state, b->walk_state);
  EXPECT_TRUE(testing_support::log_has("no dash state exists", eng::LogLevel::Warning));
}

}  // namespace

// ------------------------------------------------------ the boss's followers

// Stands in for the boss, whose class is built elsewhere: the minion reaches
// it only by the method and field names.
class Fake_Korvan : public Character {
  ENG_COMPONENT(Fake_Korvan)
 public:
  // Raised by the minion through the field's name, not through this class.
  int Kill_baby_count = 0;
  // Read only by the tests, so it is not listed among the visited fields.
  int calls = 0;
  // The base fields are visited first; leaving that call out would hide them from any lookup by
  // name.
  void visit_fields(eng::FieldVisitor& v) override {
    Character::visit_fields(v);
    v.field("Kill_baby_count", Kill_baby_count);
  }
  void Add_Call_baby() { ++calls; }
};
ENG_REGISTER_COMPONENT(Fake_Korvan);
// Makes the method callable by its name. Without the registration the boss would be passed over in
// silence, as the last test of this group shows.
ENG_METHOD(Fake_Korvan, Add_Call_baby);

namespace {

class Followers : public MinionTest {
 protected:
  // The base set-up comes first because it provides the world and the session. The boss is entered
  // in the session before any follower is spawned, so each one finds it on waking.
  void SetUp() override {
    MinionTest::SetUp();
    eng::GameObject* go = world().create("Korvan");
    go->transform().set_position({3, 0, 0});
    boss = go->add_component<Fake_Korvan>();
    session->Korvan = boss;
    EventManager::instatnce().AddEvent(
        "Get_Room_had_baby", eng::Delegate<>::keyed(nullptr, "count", [this] { ++had_baby; }));
  }
  // Goes through the same two steps as in play: seated first, with one frame to build itself, then
  // woken.
  Baby_control* woken(eng::Vec2 at) {
    Baby_control* f = spawn_minion("Minion_Follower", at, false);
    f->Exter_Inite_action(1);
    return f;
  }
  Fake_Korvan* boss = nullptr;
  int had_baby = 0;
};

TEST_F(Followers, AWokenFollowerWalksToTheBossAndIsAbsorbedWithoutARoomKill) {
  Baby_control* f = woken({0, 0.3f});
  eng::Ref<Baby_control> ref(f);
  // The raw pointer may still be used here, because the dead flag is set before the object is
  // removed; removal is awaited separately through the reference.
  ASSERT_TRUE(run_until([&] { return f->is_die; }, 300)) << "it reached the boss";
  EXPECT_LT(eng::distance(f->position2(), boss->position2()), 0.2f);
  EXPECT_EQ(boss->calls, 1) << "the boss was told";
  EXPECT_EQ(had_baby, 1) << "the boss room counts it down";
  // Called a second time by hand while the absorption clip still runs. The dead follower must not
  // report to the boss again.
  f->Callde_to_Kovran();
  EXPECT_EQ(boss->calls, 1) << "a second absorption does nothing";
  ASSERT_TRUE(run_until([&] { return !ref; }, 120)) << "the absorption clip ends it";
  EXPECT_EQ(boss->Kill_baby_count, 0) << "absorbed, not killed";
}

TEST_F(Followers, AKilledFollowerIsCountedDownByTheBossAndNeverAbsorbed) {
  // It starts only half a unit from the boss, so the deadly hit is given before another frame can
  // bring it within reach of being absorbed.
  Baby_control* f = woken({2.5f, 0});
  eng::Ref<Baby_control> ref(f);
  f->On_hurt(999, {2, 0}, {0, 0}, 2, true);
  ASSERT_TRUE(run_until([&] { return !ref; }, 900));
  // A kill raises the boss's field and fires the room event once, while the absorption method
  // stays uncalled; absorption does the reverse for the field and the method.
  EXPECT_EQ(boss->Kill_baby_count, 1);
  EXPECT_EQ(had_baby, 1);
  EXPECT_EQ(boss->calls, 0);
}

TEST_F(Followers, AFollowerWokenInTheFrameItWasMadeIsNeverSeatedAgain) {
  auto* go = world().instantiate(eng::PrefabLibrary::get("Minion_Follower"), {0, 0.3f, 0.3f},
                                 eng::Quat::identity());
  auto* f = go->get_component<Baby_control>();
  // Woken before its first frame has run, unlike in woken(). The set-up done in that frame must
  // respect the waking and neither seat it again nor switch its colliders off.
  f->Exter_Inite_action(1);
  frames(2);
  EXPECT_TRUE(f->is_active);
  EXPECT_TRUE(f->circle_colider && f->circle_colider->enabled());
  EXPECT_EQ(f->Cur_state, T::walk);
}

TEST_F(Followers, WithoutTheMethodsTheBossIsSkipped) {
  session->Korvan = spawn_brawler({3, 0}, false);  // a fighter with neither
  // Spawned 0.1 from the new boss, close enough to be absorbed within the two frames that follow.
  Baby_control* f = woken({2.9f, 0});
  frames(2);
  EXPECT_TRUE(f->is_die) << "absorbed all the same";
}

}  // namespace
