// The cars of Props_Test: the road crossing on its timer, its two cars
// (once per crossing and every time), and the room car of the first room.
#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/scene/world.hpp"
#include "game/effects/VXF_Part.hpp"
#include "game/enemies/brawler/Man_Control.hpp"
#include "game/stage/Car.hpp"
#include "tests/scenarios/stage_props/props_fixture.hpp"

namespace props_test {
namespace {

// Plays the road crossing, its hazard car and the first room's car in the real scene. The fixture
// fetches the crossing, its car and a brawler held still, and the tests share that brawler as the
// target. Some tests run frames until a car's running flag changes, which covers timers, clips and
// contacts together. Others hand a fighter's root collider straight to on_trigger_enter, so no
// time passes between two hits. Which car hits again depends on its attack_character list: the
// crossing car empties it when the crossing ends.
class CarScene : public PropsScene {
 protected:
  void SetUp() override {
    PropsScene::SetUp();
    road = find<Car_control>("Road_crossing");
    car_a = road ? road->car_attack.get() : nullptr;
    brawler = find<Man_Control>("Brawler_C");
    // The tests use these raw pointers without checking them again. A fatal failure in SetUp keeps
    // the test body from running.
    ASSERT_TRUE(road && car_a && brawler);
    // The cars pass over a fighter that is not active, so the brawler has to be awake to be hit at
    // all.
    brawler->is_active = true;
    brawler->attack_Cd = 1000;  // it only stands in the road here
    brawler->speed = 0;
  }
  eng::Collider2D& root_collider(Character& c) {
    return *c.game_object().get_component<eng::Collider2D>();
  }
  Car_control* road = nullptr;
  Car_Attack* car_a = nullptr;
  Man_Control* brawler = nullptr;
};

TEST_F(CarScene, TheRoadSendsACarAcrossEveryFewSeconds) {
  EXPECT_FALSE(road->Car_run);
  ASSERT_TRUE(run_until([&] { return road->Car_run; }, 60 * 8));
  // The first crossing also waits for the timer: none may start before the clock has reached
  // Car_spawn_time.
  EXPECT_GE(eng::Time::time(), road->Car_spawn_time);
  EXPECT_EQ(road->back_road_an->current_state(), "car_run");
  ASSERT_TRUE(run_until([&] { return !road->Car_run; }, 200)) << "the clip's end event ends it";
  // The end time is read on the frame the crossing ends, because the next wait is measured from it
  // and not from the start.
  float ended = road->last_car_time;
  EXPECT_GT(ended, 0);
  frames(60);
  EXPECT_FALSE(road->Car_run) << "a pause before the next crossing";
  ASSERT_TRUE(run_until([&] { return road->Car_run; }, 60 * 8));
  EXPECT_GE(eng::Time::time(), ended + road->Car_spawn_time);
}

TEST_F(CarScene, ACrossingCarHitsAFighterInItsLaneOnceAndKnocksItDown) {
  // Only the x of this point is used. It lies 0.55 left of the car's parent, and the depth is
  // fixed at -0.5 below.
  eng::Vec3 lane = car_a->transform().parent()->position() + eng::Vec3{-0.55f, 0, 0};
  place(*brawler, {lane.x, -0.5f});
  frames(2);
  float health = brawler->Cur_Health;
  road->Spawn_Car();
  bool knocked = false;
  // The knockdown is latched on each check, since the fighter may have left Tumble by the time the
  // crossing ends.
  ASSERT_TRUE(run_until([&] {
    knocked = knocked || brawler->Cur_state == T::Tumble;
    return !road->Car_run;
  }, 200));
  EXPECT_TRUE(knocked);
  EXPECT_EQ(brawler->Cur_Health, health - car_a->damage) << "one hit in the whole crossing";
  EXPECT_TRUE(car_a->attack_character.empty()) << "the end of the crossing forgets who was hit";
}

TEST_F(CarScene, EachFighterIsHitOncePerCrossingAndNotWhileItIsInTheAir) {
  float health = brawler->Cur_Health;
  auto& body = root_collider(*brawler);
  // Only the model is raised and the root body stays on the ground, so the same collider is passed
  // in both cases and the model's height decides.
  brawler->Modle->set_local_position({0, 1.3f, 0});  // jumping over the car
  car_a->on_trigger_enter(body);
  EXPECT_EQ(brawler->Cur_Health, health);
  brawler->Modle->set_local_position({0, 0, 0});  // landed in the lane
  car_a->on_trigger_enter(body);
  car_a->on_trigger_enter(body);  // back into the trigger in the same crossing
  EXPECT_EQ(brawler->Cur_Health, health - car_a->damage);
  EXPECT_EQ(brawler->Cur_state, T::Tumble);
  // Called by hand in place of the clip's end. It clears the list of fighters hit, so the next
  // entry costs a second full damage.
  car_a->complite_anim();  // the next crossing
  car_a->on_trigger_enter(body);
  EXPECT_EQ(brawler->Cur_Health, health - 2 * car_a->damage);
}

TEST_F(CarScene, TheHazardCarHitsWhoeverEntersEveryTime) {
  Car* hazard = nullptr;
  // The hazard car is looked up by component among the road's direct children, not by name.
  for (eng::Transform* t : road->transform().children())
    if (auto* c = t->game_object().get_component<Car>()) hazard = c;
  ASSERT_TRUE(hazard);
  float health = brawler->Cur_Health;
  for (int i = 0; i < 2; ++i) hazard->on_trigger_enter(root_collider(*brawler));
  // Two entries at 2 damage each take 4, so this car keeps no memory of whom it has hit.
  EXPECT_EQ(brawler->Cur_Health, health - 4);
  EXPECT_EQ(brawler->Cur_state, T::Tumble);
  float player_health = player->Cur_Health;
  hazard->on_trigger_enter(root_collider(*player));
  EXPECT_EQ(player->Cur_Health, player_health - 2);
  EXPECT_EQ(player->Cur_state, T::Tumble);
}

// A fighter still asleep (its room not yet entered) stands in the road out of
// play: a knockdown it never steps through would leave it in the air for good.
TEST_F(CarScene, NeitherCarHitsAFighterStillAsleep) {
  Car* hazard = nullptr;
  for (eng::Transform* t : road->transform().children())
    if (auto* c = t->game_object().get_component<Car>()) hazard = c;
  ASSERT_TRUE(hazard);
  brawler->is_active = false;
  float health = brawler->Cur_Health;
  car_a->on_trigger_enter(root_collider(*brawler));
  hazard->on_trigger_enter(root_collider(*brawler));
  EXPECT_EQ(brawler->Cur_Health, health);
  EXPECT_NE(brawler->Cur_state, T::Tumble);
  // A sleeping fighter must not be recorded either. If it were, waking up during the same crossing
  // would leave it immune, and the last check below would fail.
  EXPECT_TRUE(car_a->attack_character.empty());
  brawler->is_active = true;  // its room entered: the same car hits it
  car_a->on_trigger_enter(root_collider(*brawler));
  EXPECT_EQ(brawler->Cur_Health, health - car_a->damage);
}

TEST_F(CarScene, TheRoomCarDrivesAcrossFromARandomSidePuffingDust) {
  auto* car = find<Move_Car_control>("Room_car");
  ASSERT_TRUE(car);
  ASSERT_TRUE(run_until([&] { return car->is_enbale; }, 60 * 8));
  EXPECT_GE(eng::Time::time(), car->Enbale_time - 0.05f);
  float x = car->transform().position().x;
  // The starts are -5 and 29, for a room from 0 to 24. The 0.1 of slack allows for a first step
  // already taken.
  EXPECT_TRUE(x < -4.9f || x > 28.9f) << "it starts 5 beyond one edge of the room";
  EXPECT_FLOAT_EQ(car->car_modle->local_scale().x, -car->direct.x) << "the picture faces its way";
  float y = car->transform().position().y;
  EXPECT_GE(y, 0.6f - 3);
  EXPECT_LE(y, 0.6f);
  frames(30);
  int puffs = 0;
  for (VXF_Part* fx : world().find_objects_of_type<VXF_Part>()) {
    auto* an = fx->game_object().get_component<eng::Animator>();
    if (fx->game_object().active_in_hierarchy() && an && an->current_state() == "smoke_vxf") ++puffs;
  }
  EXPECT_GT(puffs, 0);
  ASSERT_TRUE(run_until([&] { return !car->is_enbale; }, 60 * 6)) << "it leaves the room";
  float end = car->transform().position().x;
  EXPECT_TRUE(end < -5 || end > 29);
}

TEST_F(CarScene, TheRoomCarKnocksDownThePlayerInItsPathOnce) {
  auto* car = find<Move_Car_control>("Room_car");
  Game_Data::Instance->unhurt = false;
  ASSERT_TRUE(run_until([&] { return car->is_enbale; }, 60 * 8));
  float y = car->transform().position().y;
  // The lane is random, so the player is placed only after the car has its y. At x 12, the middle
  // of the room, either side's drive passes over it.
  place(*player, {12, y});
  float health = player->Cur_Health;
  bool knocked = false;
  run_until([&] {
    knocked = knocked || player->Cur_state == T::Tumble;
    return !car->is_enbale;
  }, 60 * 6);
  EXPECT_TRUE(knocked);
  EXPECT_LT(player->Cur_Health, health);
  auto& hit = car->attack->attack_character;
  // This list still holds its entries after the drive, so one entry for the player means one hit.
  EXPECT_EQ(std::count_if(hit.begin(), hit.end(), [&](auto& c) { return c.get() == player; }), 1)
      << "hit once in the whole drive";
}

TEST_F(CarScene, TheRoomCarStopsForGoodOnceTheFirstRoomIsLeft) {
  // The Ref turns false when the car is destroyed, which a raw pointer could not show.
  eng::Ref<Move_Car_control> car = find<Move_Car_control>("Room_car");
  ASSERT_TRUE(run_until([&] { return car->is_enbale; }, 60 * 8));
  Bound_Manager::Instance->Enter_next_level();
  frames(10);
  ASSERT_TRUE(car) << "a drive in progress is finished";
  EXPECT_TRUE(car->is_enbale);
  ASSERT_TRUE(run_until([&] { return !car; }, 60 * 6)) << "then the car is gone";
  // These 600 frames are more than the 480 within which a drive must start in the tests above, so
  // a car still on its timer would have shown up.
  frames(60 * 10);
  EXPECT_EQ(world().find("Room_car"), nullptr);
}

}  // namespace
}  // namespace props_test
