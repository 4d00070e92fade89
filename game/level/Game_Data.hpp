#pragma once
// The fight session: the references every other part reaches through
// Instance (the player, the boss, the data table, the hoop), the gravity
// factor of the fighters, the play clock, pause, the one ending (victory or
// defeat, each with a delayed panel), the explosion and shot counters, the
// four rule switches and the cutscenes' hide/show/lock operations.
//
// It lives exactly as long as the scene "Game": every load makes a new one,
// so nothing of one fight survives a replay.
#include "engine/scene/component.hpp"
#include "game/characters/Game_Data_Table.hpp"
#include "game/core/SigleManger.hpp"

class player_control;
class Character;
namespace eng {
struct RunResult;
}

class Game_Data : public SigleManger_Mono<Game_Data> {
  ENG_COMPONENT(Game_Data)
 public:
  bool On_Puase = false;      // between Pause_Game and Unpuase_Game
  bool game_end = false;      // the first ending is final; never cleared while the scene lives
  bool unhurt = false;        // the player takes no damage
  bool addspeed = false;      // the player walks twice as fast
  bool heightdamage = false;  // every player hit does 999
  bool skill_uncd = false;    // skills cost nothing and have no cooldown
  float Gravity_scale = 1;    // every fighter's body takes it at set-up
  Game_Data_Table_ref data_table;
  eng::Ref<player_control> Player;
  eng::Ref<Character> Korvan;  // the boss (a Korvan_Humam_Control), when the level has one
  // The hoop of the basketball game; until the hoop exists, its transform
  // (the hidden-ball offset is then zero).
  eng::Ref<eng::Transform> baskball_hoop;
  int FrameRate = 60;
  float Game_start_time = 0;   // game clock when the fight started
  float Game_time = 0;         // play time: scaled frame times summed, still while paused
  float End_time = -1;         // Game_time when the game ended (-1: not yet); the run's result
  float Achievemt_time = 600;  // threshold of the speed-run achievement
  int Explode_Count = 0;
  int shoot_Follower_count = 0;

  void visit_fields(eng::FieldVisitor& v) override;
  void start() override;
  void update() override;

  void Inite_Game();
  void Pause_Game();
  void Unpuase_Game();
  void Game_wine();
  void player_Dead();
  void load_game_scene();
  void Back_Main_menu();
  void Add_Explode_Count();
  void Add_shoot_Count();
  float Get_Game_time();
  bool Get_Player_point(eng::Vec2& point);
  eng::Vec3 Get_Baskball_item();
  void Hide_Player();
  void Show_Player(eng::Vec3 point);
  void Player_Game_anim();
  void End_Game_anim();
  void Complite_Start_anim();
  void unhurt_action(bool is_on) { unhurt = is_on; }
  void addspeed_action(bool is_on) { addspeed = is_on; }
  void heightdamage_action(bool is_on) { heightdamage = is_on; }
  void Skill_Uncd_action(bool is_on) { skill_uncd = is_on; }

  int defeat_calls = 0;  // player_Dead calls that ended the game (tests read it)

  // How the run stands: the ending (none while the fight goes on or without a
  // session), the room reached and the play clock.
  static eng::RunResult Run_result();

 private:
  eng::Routine delay_wine_panel();
  eng::Routine delay_over_panel();
  // Every scene load starts at full speed, whatever paused or slowed the game.
  void leave_scene(const char* scene);
};
