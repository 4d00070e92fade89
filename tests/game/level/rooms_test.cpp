// Rooms and walls: the kill count with and without an exit trigger, the
// exit trigger's rules, the left wall's sweep, the four named rooms' entry
// actions, the level past its last room, and the see-through scenery.
#include <gtest/gtest.h>

#include "engine/app/engine.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/level/Alphe_mask.hpp"
#include "game/level/Mask_Wall.hpp"
#include "tests/game/level/level_fixture.hpp"

using level_test::LevelTest;
using level_test::RoomSpec;
using testing_support::log_has;

namespace {

// Plays out fights by calling the room manager directly: one Update_Level_person_Count is one
// death. Tests build once, check what a call did at once before running frames, and check what
// needs stepping after them.
class Rooms : public LevelTest {
 protected:
  // Room i spans the markers at 20 * i and 20 * (i + 1). make_rooms leaves the walls at -5 and 5
  // and sets no Enemy_Count, so what the tests find after the frame is the work of the manager's
  // start.
  void build(const std::vector<RoomSpec>& specs) {
    make_managers();
    make_rooms(specs);
    frames(1);  // start: walls on the markers, the first room awake
  }
  float left_x() const { return rooms->Left_Bound->position().x; }
  float right_x() const { return rooms->Right_Bound->position().x; }
  // True for a room without characters and false if a slot is empty. A false result tells that at
  // least one is not awake, not that all are asleep.
  bool awake(int room) const {
    for (auto& c : rooms->Level_Enemy[room].characters)
      if (!c || !c->is_active) return false;
    return true;
  }
  // Moves a walker to a point and lets the trigger pass see it.
  void walk(eng::GameObject* w, eng::Vec2 to) {
    w->transform().set_position({to.x, to.y, 0});
    frames(2);
  }
};

// A's enemies stand at x 12, 13 and 14, B's at 32 and 33. Start counts the sleeping room too, but
// wakes and logs the current one, as name,count.
TEST_F(Rooms, StartPutsTheWallsOnTheFirstRoomAndWakesIt) {
  build({{"A", 3}, {"B", 2}});
  EXPECT_EQ(left_x(), 0);
  EXPECT_EQ(right_x(), 20);
  EXPECT_EQ(rooms->Level_Enemy[0].Enemy_Count, 3) << "counted from the room's list";
  EXPECT_EQ(rooms->Level_Enemy[1].Enemy_Count, 2);
  EXPECT_TRUE(awake(0));
  EXPECT_FALSE(rooms->Level_Enemy[1].characters[0]->is_active);
  EXPECT_TRUE(log_has("A,3"));
}

// No frame runs after build, so everything checked is done by the calls themselves. The third kill
// moves to room 1, clears the counter, takes marker 2 (x 40) for the right wall and marker 1 (x
// 20) as the left wall's goal.
TEST_F(Rooms, WithoutAnExitTheLastDeathOpensTheNextRoomAtOnce) {
  build({{"A", 3}, {"B", 2}});
  rooms->Update_Level_person_Count();
  rooms->Update_Level_person_Count();
  EXPECT_EQ(rooms->Cur_Level, 0) << "two of three only count";
  EXPECT_EQ(rooms->Cur_level_Kill_Count, 2);
  EXPECT_EQ(right_x(), 20);
  EXPECT_FALSE(rooms->is_follow);
  rooms->Update_Level_person_Count();
  EXPECT_EQ(rooms->Cur_Level, 1);
  EXPECT_EQ(rooms->Cur_level_Kill_Count, 0);
  EXPECT_EQ(right_x(), 40) << "the right wall jumps to the new room's far edge";
  EXPECT_TRUE(rooms->is_follow) << "the left wall starts its sweep";
  EXPECT_EQ(rooms->Cur_Left_Bound_pos, 20);
  EXPECT_TRUE(awake(1));
  EXPECT_TRUE(log_has("B,2"));
}

// The exit of room 0 sits at x 20 * 0 + 18 = 18, and the bodies wait at 15, well outside its
// 1-wide box. Clearing the room enables the trigger component; the level changes on a later entry.
TEST_F(Rooms, WithAnExitTheLastDeathOnlyEnablesItAndThePlayerMustWalkIn) {
  build({{"A", 2, true}, {"B", 1}});
  Level_Enter_Trigger* exit = rooms->Level_Enemy[0].level_trigger.get();
  eng::Vec2 door = exit->transform().position().xy();
  auto* player_body = make_walker("Player", "Player", {door.x - 3, 0});
  frames(1);
  walk(player_body, door);
  EXPECT_EQ(rooms->Cur_Level, 0) << "a closed exit ignores the player";
  // A contact with the disabled trigger must not spend it, or the real entry further down would be
  // ignored.
  EXPECT_FALSE(exit->on_trigger);
  // Stepped out before the exit opens, so that the later walk is a new entry.
  walk(player_body, {door.x - 3, 0});
  rooms->Update_Level_person_Count();
  rooms->Update_Level_person_Count();
  EXPECT_TRUE(exit->enabled());
  EXPECT_EQ(rooms->Cur_Level, 0) << "the cleared room waits for its exit";
  EXPECT_EQ(right_x(), 20);
  auto* enemy_body = make_walker("Enemy", "Enemy", {door.x - 3, 0.3f});
  frames(1);
  // The enemy body stays on the door. Its contact neither opens nor spends the trigger, so the
  // player's entry right after still counts.
  walk(enemy_body, door);
  EXPECT_EQ(rooms->Cur_Level, 0) << "only the player's tag opens it";
  walk(player_body, door);
  EXPECT_EQ(rooms->Cur_Level, 1);
  EXPECT_TRUE(exit->on_trigger);
  EXPECT_EQ(right_x(), 40);
}

// on_trigger marks a trigger as spent by a player's contact, even if enter_level does not match
// the current room. The rooms have no exits of their own, so one kill advances one room. The two
// extra triggers lie 5 apart in y, so the small body touches one at a time.
TEST_F(Rooms, AContactUnderAnotherRoomSpendsTheTriggerWhichReArmsFromTheThirdRoom) {
  build({{"A", 1}, {"B", 1}, {"C", 1}, {"D", 1}});
  Level_Enter_Trigger* for_b = make_exit("B", {5, 5});
  Level_Enter_Trigger* for_c = make_exit("C", {5, 10});
  for_b->set_enabled(true);
  for_c->set_enabled(true);
  auto* body = make_walker("Player", "Player", {0, 0});
  frames(1);
  walk(body, {5, 5});
  EXPECT_TRUE(for_b->on_trigger) << "spent although the room is A";
  EXPECT_EQ(rooms->Cur_Level, 0);
  walk(body, {0, 0});
  rooms->Update_Level_person_Count();  // into B
  // The name now matches the current room, yet the flag left by the first contact still blocks the
  // entry.
  walk(body, {5, 5});
  EXPECT_EQ(rooms->Cur_Level, 1) << "spent before room index 2: no second chance";
  walk(body, {5, 10});
  EXPECT_EQ(rooms->Cur_Level, 1) << "room B is not C";
  EXPECT_TRUE(for_c->on_trigger);
  walk(body, {0, 0});
  rooms->Update_Level_person_Count();  // into C: from here triggers re-arm every frame
  frames(1);
  EXPECT_FALSE(for_c->on_trigger);
  walk(body, {5, 10});
  EXPECT_EQ(rooms->Cur_Level, 3);
}

// Tests the left wall after a room change: while is_follow is set, each frame puts the wall at the
// view's x minus Camare_wieth, until it has reached Cur_Left_Bound_pos, here 20.
class Sweep : public Rooms {
 protected:
  // Rooms A and B; the view is the main camera moved by the test.
  void build_with_view(const std::string& second, float view_x) {
    auto* cam = world().create("Main_camer");
    cam->set_tag("MainCamera");
    cam->add_component<eng::Camera>()->orthographic_size = 3;
    view = &cam->transform();
    view->set_position({view_x, 1.4f, -20});
    build({{"A", 1}, {second, 1}});
    // Set after the start frame so that nothing done there replaces it. With 5, a view at x 10
    // puts the wall at 5.
    rooms->Camare_wieth = 5;
  }
  eng::Transform* view = nullptr;
};

// At i = 0 the view is at 10 and the wall at 5; at i = 30 the view is at 25 and the wall at 20,
// which ends the sweep. The last nine frames carry the view on to 29.5.
TEST_F(Sweep, TheLeftWallRidesTheViewsEdgeAndStopsAtTheNewRoom) {
  build_with_view("B", 10);
  rooms->Update_Level_person_Count();
  ASSERT_TRUE(rooms->is_follow);
  float last = -1e9f;
  int stopped_at = -1;
  for (int i = 0; i < 40; ++i) {
    view->set_position({10 + 0.5f * i, 1.4f, -20});
    frames(1);
    if (stopped_at < 0) {
      EXPECT_EQ(left_x(), 10 + 0.5f * i - 5);
      EXPECT_EQ(rooms->Left_Bound->position().y, 0);
      EXPECT_GE(left_x(), last) << "never backwards";
      last = left_x();
      if (!rooms->is_follow) stopped_at = i;
    }
  }
  EXPECT_EQ(stopped_at, 30) << "the first frame the wall reaches x 20";
  EXPECT_EQ(left_x(), 20) << "and there it stays while the view moves on";
}

// The goal ends the sweep but does not clamp the wall: a view at 30 puts it at 30 - 5 = 25, beyond
// 20, and there it is left.
TEST_F(Sweep, AViewAlreadyPastTheNewRoomEndsTheSweepOnItsFirstFrame) {
  build_with_view("B", 30);
  rooms->Update_Level_person_Count();
  frames(1);
  EXPECT_FALSE(rooms->is_follow);
  EXPECT_EQ(left_x(), 25);
}

// Views at 10 and 26 give wall positions 5 and 21, one short of the goal of 20 and one past it, so
// the second step ends the sweep.
TEST_F(Sweep, TheBronzeRoomRaisesItsEventOnlyWhenTheSweepEnds) {
  build_with_view("铜人阵", 10);
  int raised = 0;
  // Subscribed before the room change, so that a raise that came too early would be counted as
  // well.
  EventManager::instatnce().AddEvent(
      "Enable_Room", eng::Delegate<>::keyed(this, "count", [&raised] { ++raised; }));
  rooms->Update_Level_person_Count();
  frames(1);
  EXPECT_EQ(raised, 0) << "not when the room change starts";
  view->set_position({26, 1.4f, -20});
  frames(1);
  EXPECT_EQ(raised, 1);
  frames(5);
  EXPECT_EQ(raised, 1);
}

// The name of the second room selects what happens on entering it. top, low and w keep the values
// from before the entry, so tests can check changes relative to them.
class NamedRooms : public Rooms {
 protected:
  void build_named(const std::string& name) {
    make_managers();
    make_camera();
    make_player({3, -0.5f});
    world().instantiate(eng::PrefabLibrary::get("Game_Audio"));
    make_rooms({{"A", 1}, {name, 1}});
    // Bounds at 17 and 44 differ from the markers' 20 and 40, so a wall's position tells which
    // pair was used.
    for (float x : {17.0f, 44.0f}) {
      auto* m = world().create("Explicit_bound");
      m->transform().set_position({x, -7.5f, 0});
      (x < 20 ? rooms->Level_Enemy[1].left_bound : rooms->Level_Enemy[1].right_bound) =
          &m->transform();
    }
    frames(1);
    top = cameras->top_height;
    low = cameras->low_height;
    w = rooms->Camare_wieth;
    ASSERT_GT(w, 0) << "taken from the camera at start";
  }
  float top = 0, low = 0, w = 0;
};

// The left wall is in place without a frame being run, so no sweep is needed to get there. The
// camera's limits lie one Camare_wieth inside the walls, which keeps the view's edges from passing
// them.
TEST_F(NamedRooms, TheUnderpassLowersTheBandAndUsesItsOwnWalls) {
  build_named("第二关");
  rooms->Update_Level_person_Count();
  EXPECT_FLOAT_EQ(cameras->top_height, top - 7.07f);
  EXPECT_FLOAT_EQ(cameras->low_height, low - 7.07f);
  EXPECT_EQ(left_x(), 17);
  EXPECT_EQ(rooms->Cur_Left_Bound_pos, 17);
  EXPECT_EQ(right_x(), 44);
  EXPECT_FLOAT_EQ(cameras->Left_Bound, 17 + w);
  EXPECT_FLOAT_EQ(cameras->Right_Bound, 44 - w);
  EXPECT_TRUE(log_has("17.000000"));
}

// Raises the band by the same 7.07 that the underpass takes away, so going through both restores
// it.
TEST_F(NamedRooms, TheStairwellRaisesTheBandAndDropsThePlayerOnTheStreet) {
  build_named("第三关楼梯间");
  rooms->Update_Level_person_Count();
  EXPECT_FLOAT_EQ(cameras->top_height, top + 7.07f);
  EXPECT_FLOAT_EQ(cameras->low_height, low + 7.07f);
  EXPECT_EQ(player->transform().position(), (eng::Vec3{50.7f, -1.57f, 0}));
  EXPECT_EQ(right_x(), 40) << "the markers' walls, no explicit ones";
}

TEST_F(NamedRooms, TheFifthStageAnnouncesTheArmyAndChangesTheMusic) {
  build_named("第五关");
  ASSERT_FALSE(played("army_enter"));
  rooms->Update_Level_person_Count();
  EXPECT_TRUE(played("army_enter"));
  EXPECT_TRUE(played("boss")) << "BGM_大军";
  EXPECT_EQ(cameras->top_height, top) << "no band change";
}

// An audio table without the army's clip or track: the room is still entered
// and nothing plays.
TEST_F(NamedRooms, TheFifthStageWithEmptyAudioEntriesPlaysNothing) {
  build_named("第五关");
  Audio_Manager::Instance->Audio_Table = Audio_Data_Table::parse_text("empty", R"({
    "Audio_item_Tabl": [{"Type": "BGM", "Auido_item_list": []},
                        {"Type": "SFX", "Auido_item_list": [{"Audio_name": "其它_大军_出场"}]}]})");
  // Compared as a count, since start-up may already have played something.
  size_t before = sounds()->count(eng::AudioOp::Play);
  rooms->Update_Level_person_Count();
  frames(2);
  EXPECT_EQ(rooms->Cur_Level, 1);
  EXPECT_EQ(sounds()->count(eng::AudioOp::Play), before);
}

// This room has explicit bounds too, yet the markers decide: the name has to call for them.
TEST_F(NamedRooms, AnyOtherNameHasNoEntryAction) {
  build_named("第四关");
  eng::Vec3 at = player->transform().position();
  rooms->Update_Level_person_Count();
  EXPECT_EQ(cameras->top_height, top);
  EXPECT_EQ(cameras->low_height, low);
  EXPECT_EQ(player->transform().position(), at);
  EXPECT_EQ(rooms->Cur_Left_Bound_pos, 20);
  EXPECT_EQ(right_x(), 40);
}

// Past the last room every look-up of the current room fails safely: late
// deaths count nothing, the exit's name check matches nothing, the last
// marker stands in for the current one, and no wall moves.
TEST_F(Rooms, PastTheLastRoomNothingCountsAndNothingMoves) {
  // Two rooms have three markers, at 0, 20 and 40, so index 2 is past the room list but still
  // names the last marker.
  build({{"A", 1, true}, {"Last", 0}});
  Level_Enter_Trigger* exit = rooms->Level_Enemy[0].level_trigger.get();
  // Written directly, so no room change runs and the walls keep room A's places, 0 and 20.
  rooms->Cur_Level = 1;  // the last room, which counts no enemy
  float l = left_x(), r = right_x();
  for (int i = 0; i < 3; ++i) rooms->Update_Level_person_Count();
  EXPECT_EQ(rooms->Cur_Level, 2) << "the first call passes the last room; the others count nothing";
  EXPECT_EQ(rooms->Cur_level_Kill_Count, 0);
  EXPECT_EQ(rooms->Get_Cur_level_name(), "");
  EXPECT_EQ(Game_Data::Run_result().room, "Last") << "the run reports the last room reached";
  EXPECT_TRUE(rooms->Get_Cur_Level_Enemy().empty());
  EXPECT_EQ(rooms->Cur_room(), nullptr);
  EXPECT_EQ(rooms->Get_Cur_point(), (eng::Vec2{40, 0})) << "the last marker";
  EXPECT_EQ(rooms->Get_next_point(), (eng::Vec2{40, 0}));
  rooms->Kill_Cur_level();
  // Enabled by hand, as room A was never cleared by kills.
  exit->set_enabled(true);
  auto* body = make_walker("Player", "Player", {0, 0});
  frames(1);
  walk(body, exit->transform().position().xy());
  EXPECT_EQ(rooms->Cur_Level, 2) << "no room has the exit's name";
  EXPECT_EQ(left_x(), l);
  EXPECT_EQ(right_x(), r);
  EXPECT_FALSE(rooms->is_follow);
}

TEST_F(Rooms, KillingTheRoomHurtsEveryEnemyInItAndSkipsEmptySlots) {
  build({{"A", 2}, {"B", 1}});
  rooms->Level_Enemy[0].characters.emplace_back();  // an empty slot
  rooms->Kill_Cur_level();
  for (auto& c : rooms->Level_Enemy[0].characters)
    if (c) EXPECT_TRUE(c->is_die);
  EXPECT_FALSE(rooms->Level_Enemy[1].characters[0]->is_die);
}

// Scenery that turns see-through while fighters stand behind it.
class Scenery : public LevelTest {
 protected:
  eng::SpriteRenderer* sprite(const std::string& name) {
    return world().create(name)->add_component<eng::SpriteRenderer>();
  }
  eng::GameObject* area(eng::Vec2 at) {
    auto* go = world().create("Mask_area");
    go->set_layer(eng::Layers::name_to_layer("Trigger"));
    go->transform().set_position({at.x, at.y, 0});
    auto* box = go->add_component<eng::BoxCollider2D>();
    box->set_size({2, 2});
    box->set_is_trigger(true);
    return go;
  }
  eng::GameObject* fighter(eng::Vec2 at) {
    auto* go = make_walker("Enemy", "Enemy", at);
    go->add_component<Character>();
    return go;
  }
  void move(eng::GameObject* go, eng::Vec2 to) {
    go->transform().set_position({to.x, to.y, 0});
    frames(2);
  }
};

// The walker without a Character stays in the area to the end, so a count of 0 and full colour at
// the end also show that it was never included.
TEST_F(Scenery, AMaskWallStaysSeeThroughUntilTheLastFighterHasLeft) {
  auto* mask = area({0, 0})->add_component<Mask_Wall>();
  mask->Main_mask = sprite("main");
  mask->secend_mask = sprite("second");
  auto* a = fighter({-5, 0});
  auto* b = fighter({5, 0});
  auto* not_a_fighter = make_walker("Player", "Player", {-5, 0.5f});
  frames(1);
  move(not_a_fighter, {0, 0.5f});
  EXPECT_EQ(mask->Enter_Count, 0) << "no Character on the collider's object";
  move(a, {0, 0});
  EXPECT_EQ(mask->Enter_Count, 1);
  EXPECT_EQ(mask->Main_mask->color.a, 0.5f);
  EXPECT_EQ(mask->secend_mask->color.a, 0.5f);
  move(b, {0.3f, 0});
  EXPECT_EQ(mask->Enter_Count, 2);
  move(a, {-5, 0});
  EXPECT_EQ(mask->Main_mask->color.a, 0.5f) << "one fighter is still behind it";
  move(b, {5, 0});
  EXPECT_EQ(mask->Enter_Count, 0);
  EXPECT_EQ(mask->Main_mask->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(mask->secend_mask->color, (eng::Color{1, 1, 1, 1}));
}

// The bodies are known by the P_modle layer and have no Character, while the fighter has one and
// is ignored. With nothing counted, body_1 leaving clears the mask although body_2 still stands at
// x 0.2.
TEST_F(Scenery, AnAlphaMaskFollowsThePlayersBodyWithoutACount) {
  auto* mask = area({0, 0})->add_component<Alphe_mask>();
  mask->mask = {sprite("pillar_1"), sprite("pillar_2")};
  auto* body_1 = make_walker("", "P_modle", {-5, 0});
  auto* body_2 = make_walker("", "P_modle", {5, 0});
  auto* enemy = fighter({5, 1});
  frames(1);
  move(enemy, {0, 0.2f});
  EXPECT_EQ(mask->mask[0]->color, (eng::Color{1, 1, 1, 1})) << "only the player's body layer";
  move(body_1, {0, 0});
  move(body_2, {0.2f, 0});
  for (auto& s : mask->mask) EXPECT_EQ(s->color, (eng::Color{1, 1, 1, 0.5f}));
  move(body_1, {-5, 0});
  for (auto& s : mask->mask)
    EXPECT_EQ(s->color, (eng::Color{1, 1, 1, 1})) << "the first to leave clears it";
}

}  // namespace
