#pragma once
// A headless engine with the platform (input, physics, tweens, audio to the
// recording backend) and a small level built in code: the session, the
// input reader, the HUD manager, the camera rig, two walls, edge markers and
// rooms of stand-in enemies. Tests step real frames.
#include <string>
#include <vector>

#include "engine/app/platform.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_backend.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_records.hpp"
#include "game/characters/Character.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/level/Camer_Manager.hpp"
#include "game/level/Game_Data.hpp"
#include "game/level/Level_Enter_Trigger.hpp"
#include "game/player/Input_manager.hpp"
#include "game/player/player_control.hpp"
#include "game/ui/UI_Manager.hpp"
#include "tests/support/test_world.hpp"

namespace level_test {

using testing_support::log_has;

struct RoomSpec {
  std::string name;
  int enemies = 0;
  bool exit = false;  // a disabled exit trigger named after the room
};

class LevelTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    WorldTest::SetUp();
    start_platform();
  }
  void TearDown() override {
    WorldTest::TearDown();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }
  // A new engine for another screen size (before anything is built).
  void restart_with_screen(int w, int h) {
    config.width = w;
    config.height = h;
    config.size_given = true;
    restart();
    start_platform();
  }

  // The session, the input reader and the HUD manager: bare components, or
  // the real HUD template (its panels, layouts and its own input reader).
  void make_managers(bool hud_template = false) {
    managers = world().create("Managers");
    session = managers->add_component<Game_Data>();
    session->data_table = Game_Data_Table_ref("tables/Game_Data_Table.json");
    if (hud_template) {
      world().instantiate(eng::PrefabLibrary::get("HUD"));
      input = Input_manager::Instance.get();
      hud = UI_Manager::Instance.get();
      return;
    }
    input = managers->add_component<Input_manager>();
    hud = managers->add_component<UI_Manager>();
  }
  // The real player template, registered with the session.
  player_control* make_player(eng::Vec2 at) {
    auto* go = world().instantiate(eng::PrefabLibrary::get("Player"), {at.x, at.y, at.y},
                                   eng::Quat::identity());
    player = go->get_component<player_control>();
    session->Player = player;
    return player;
  }
  // The camera root with the 16:9 letterboxed camera under it.
  Camer_Manager* make_camera(float size = 3) {
    auto* root = world().create("Camera_root");
    auto* cam_go = world().create("Main_camer", &root->transform());
    cam_go->set_tag("MainCamera");
    camera = cam_go->add_component<eng::Camera>();
    camera->orthographic_size = size;
    camera->keep_aspect = 16.0f / 9.0f;
    auto* low = world().create("low_point");
    low->transform().set_position({0, -1.59f, 0});
    cameras = root->add_component<Camer_Manager>();
    cameras->Camera_root = &root->transform();
    cameras->Main_camer = camera;
    cameras->low_point = &low->transform();
    return cameras;
  }
  // A wall on "Bound" with the scene's tall box, inner face at its x.
  eng::GameObject* make_wall(const std::string& name, float x, float side) {
    auto* go = world().create(name);
    go->set_layer(eng::Layers::name_to_layer("Bound"));
    go->transform().set_position({x, 0, 0});
    go->add_component<eng::Rigidbody2D>()->set_body_type(eng::BodyType::Kinematic);
    auto* box = go->add_component<eng::BoxCollider2D>();
    box->set_size({1, 16});
    box->set_offset({0.5f * side, -4});
    return go;
  }
  // Rooms along markers at x 0, 20, 40, ... (y 0), walls at the first two.
  Bound_Manager* make_rooms(const std::vector<RoomSpec>& specs) {
    auto* go = world().create("Bound_Manager");
    rooms = go->add_component<Bound_Manager>();
    rooms->Left_Bound = &make_wall("Left_Bound", -5, -1)->transform();
    rooms->Right_Bound = &make_wall("Right_Bound", 5, 1)->transform();
    for (size_t i = 0; i <= specs.size(); ++i) {
      auto* m = world().create("Level_Point_" + std::to_string(i));
      m->transform().set_position({20.0f * i, 0, 0});
      rooms->Level_Point.emplace_back(&m->transform());
    }
    for (size_t i = 0; i < specs.size(); ++i) {
      Level_Data room;
      room.Level_Name = specs[i].name;
      for (int k = 0; k < specs[i].enemies; ++k) room.characters.emplace_back(make_enemy(20.0f * i + 12 + k));
      if (specs[i].exit) room.level_trigger = make_exit(specs[i].name, {20.0f * i + 18, 0});
      rooms->Level_Enemy.push_back(std::move(room));
    }
    return rooms;
  }
  // A stand-in enemy: a plain Character asleep until its room wakes it.
  Character* make_enemy(float x) {
    auto* go = world().create("Enemy");
    go->set_tag("Enemy");
    go->transform().set_position({x, 0, 0});
    return go->add_component<Character>();
  }
  Level_Enter_Trigger* make_exit(const std::string& leaves, eng::Vec2 at) {
    auto* go = world().create("Exit_" + leaves);
    go->set_layer(eng::Layers::name_to_layer("Trigger"));
    go->transform().set_position({at.x, at.y, 0});
    auto* box = go->add_component<eng::BoxCollider2D>();
    box->set_size({1, 1});
    box->set_is_trigger(true);
    auto* t = go->add_component<Level_Enter_Trigger>();
    t->enter_level = leaves;
    t->set_enabled(false);
    return t;
  }
  // A body that walks into triggers: tagged and layered like the player's root.
  eng::GameObject* make_walker(const std::string& tag, const std::string& layer, eng::Vec2 at) {
    auto* go = world().create("Walker");
    go->set_tag(tag);
    go->set_layer(eng::Layers::name_to_layer(layer));
    go->transform().set_position({at.x, at.y, 0});
    go->add_component<eng::Rigidbody2D>()->set_body_type(eng::BodyType::Kinematic);
    go->add_component<eng::CircleCollider2D>()->set_radius(0.25f);
    return go;
  }

  eng::NullBackend* sounds() { return eng::AudioSystem::current()->null_backend(); }
  // Whether a clip whose name contains `part` was started.
  bool played(const std::string& part) {
    for (auto& r : sounds()->records())
      if (r.op == eng::AudioOp::Play && r.clip.find(part) != std::string::npos) return true;
    return false;
  }
  static float now() { return eng::Time::time(); }
  // Counts captured log lines containing text.
  static int log_count(std::string_view text) {
    int n = 0;
    for (auto& e : eng::Log::captured())
      if (e.message.find(text) != std::string::npos) ++n;
    return n;
  }

  eng::GameObject* managers = nullptr;
  Game_Data* session = nullptr;
  Input_manager* input = nullptr;
  UI_Manager* hud = nullptr;
  player_control* player = nullptr;
  eng::Camera* camera = nullptr;
  Camer_Manager* cameras = nullptr;
  Bound_Manager* rooms = nullptr;

 private:
  void start_platform() {
    ASSERT_TRUE(eng::install_platform(*engine));
    eng::Random::seed_all(11);
  }
};

}  // namespace level_test
