/*
 * Holds the state of one fight and carries out its turning points: start, pause, ending and
 * leaving the scene. The first call of Game_wine or player_Dead sets game_end, freezes End_time
 * and starts a routine that opens the matching panel after a delay; later calls are ignored.
 * Leaving stops those routines and restores the time scale before the load. Run_result reads the
 * session together with Bound_Manager to report how the run stands.
 */
#include "game/level/Game_Data.hpp"

#include <algorithm>

#include "engine/app/engine.hpp"
#include "engine/app/running_platform.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/methods.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/core/ArchiveData_manager.hpp"
#include "game/level/Bound_Manager.hpp"
#include "game/player/Input_manager.hpp"
#include "game/player/player_control.hpp"
#include "game/stage/Baskball_Hoop.hpp"
#include "game/ui/Panel_Manger.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Game_Data);
ENG_METHOD(Game_Data, load_game_scene);
ENG_METHOD(Game_Data, Back_Main_menu);
ENG_METHOD(Game_Data, unhurt_action);
ENG_METHOD(Game_Data, addspeed_action);
ENG_METHOD(Game_Data, heightdamage_action);
ENG_METHOD(Game_Data, Skill_Uncd_action);
ENG_METHOD(Game_Data, Pause_Game);
ENG_METHOD(Game_Data, Unpuase_Game);
ENG_METHOD(Game_Data, Hide_Player);
ENG_METHOD(Game_Data, Player_Game_anim);
ENG_METHOD(Game_Data, End_Game_anim);
ENG_METHOD(Game_Data, Complite_Start_anim);

// Game_start_time, End_time and defeat_calls are not listed: start and the endings set them.
void Game_Data::visit_fields(eng::FieldVisitor& v) {
  v.field("On_Puase", On_Puase);
  v.field("game_end", game_end);
  v.field("unhurt", unhurt);
  v.field("addspeed", addspeed);
  v.field("heightdamage", heightdamage);
  v.field("skill_uncd", skill_uncd);
  v.field("Gravity_scale", Gravity_scale);
  v.field("data_table", data_table);
  v.field("Player", Player);
  v.field("Korvan", Korvan);
  v.field("baskball_hoop", baskball_hoop);
  v.field("FrameRate", FrameRate);
  v.field("Game_time", Game_time);
  v.field("Achievemt_time", Achievemt_time);
  v.field("Explode_Count", Explode_Count);
  v.field("shoot_Follower_count", shoot_Follower_count);
}

void Game_Data::start() {
  // A duplicate must not restart the clock or unlock the input of the running session.
  if (is_duplicate()) return;
  eng::Time::set_target_frame_rate(FrameRate);
  Game_start_time = eng::Time::time();
  Inite_Game();
}

// Slow motion counts less: at a time scale of 0.3, one real second adds 0.3.
void Game_Data::update() { Game_time += eng::Time::delta_time(); }

void Game_Data::Inite_Game() {
  // Lifts the lock that a defeat or a cutscene puts on the input.
  if (auto* in = Input_manager::Instance.get()) in->un_input = false;
  if (Player) Player->game_object().set_active(true);
  // The touch layout on a phone (or a run started with --touch), the keyboard one elsewhere.
  if (auto* ui = UI_Manager::Instance.get())
    ui->Show_layout(eng::running_platform() == eng::RuntimePlatform::Android);
}

void Game_Data::Pause_Game() {
  On_Puase = true;
  eng::Time::set_time_scale(0);
  // Pause uses player_input, while defeat and cutscenes use un_input, so resuming does not lift
  // their lock.
  if (auto* in = Input_manager::Instance.get()) in->player_input = false;
  if (auto* a = Audio_Manager::Instance.get()) a->Pasue_Bgm();
}

void Game_Data::Unpuase_Game() {
  On_Puase = false;
  // The scale goes to 1, not to its value before the pause, so a slow motion that was running ends
  // here.
  eng::Time::set_time_scale(1);
  if (auto* in = Input_manager::Instance.get()) in->player_input = true;
  if (auto* a = Audio_Manager::Instance.get()) a->UnPasue_Bgm();
}

void Game_Data::Game_wine() {
  // The first ending wins: if the boss and the player fall in the same frame, whichever call comes
  // first decides the result.
  if (game_end) return;
  game_end = true;
  End_time = Game_time;
  start_coroutine(delay_wine_panel());
}

void Game_Data::player_Dead() {
  if (game_end) return;
  game_end = true;
  End_time = Game_time;
  // This is what tells defeat from victory in Run_result. It is reached once at most, because
  // game_end blocks a second call.
  ++defeat_calls;
  start_coroutine(delay_over_panel());
  if (auto* in = Input_manager::Instance.get()) in->un_input = true;
}

eng::Routine Game_Data::delay_wine_panel() {
  eng::Log::info("dead_1");
  if (auto* a = Audio_Manager::Instance.get()) a->Play_vxf_audio(Audio_Type::SFX, "其他_游戏胜利");
  co_await eng::wait_seconds(1.3f);
  eng::Log::info("dead_2");
  // The manager is looked up after the wait, not before, so no pointer is held across the delay.
  if (auto* ui = UI_Manager::Instance.get()) ui->Open_wine_panel();
}

eng::Routine Game_Data::delay_over_panel() {
  eng::Log::info("dead_1");
  co_await eng::wait_seconds(1.3f);
  eng::Log::info("dead_2");
  if (auto* ui = UI_Manager::Instance.get()) ui->Open_over_panel();
}

void Game_Data::leave_scene(const char* scene) {
  // A panel routine still waiting must never open its panel in the next scene.
  stop_all_coroutines();
  // This comes before the load, so a game left while paused does not start the next scene at scale
  // 0.
  eng::Time::set_time_scale(1);
  eng::world().load_scene(scene);
}

void Game_Data::load_game_scene() { leave_scene("Game"); }
void Game_Data::Back_Main_menu() { leave_scene("Main_Menu"); }

void Game_Data::Add_Explode_Count() {
  Explode_Count += 1;
  // Testing for exactly five makes the request once in a fight; a test for five or more would
  // repeat it with each further explosion.
  if (Explode_Count == 5) Set_Achievement_if_any(Achievement::勇敢去做);
}

void Game_Data::Add_shoot_Count() {
  shoot_Follower_count += 1;
  // The explosion counter, not the shot counter, as the game has always had it.
  if (Explode_Count >= 10) Set_Achievement_if_any(Achievement::斩草除根);
}

// More than a getter: a call made while the elapsed time is at most Achievemt_time (600 by
// default, inclusive) also asks for the achievement, whether or not the fight is won. The time
// comes from the engine clock since start, not from Game_time or End_time.
float Game_Data::Get_Game_time() {
  float elapsed = eng::Time::time() - Game_start_time;
  if (elapsed <= Achievemt_time) Set_Achievement_if_any(Achievement::速通王);
  return elapsed;
}

bool Game_Data::Get_Player_point(eng::Vec2& point) {
  if (!Player) {
    // The point is set even on failure, so a caller that ignores the result reads the origin and
    // not an old value.
    point = {0, 0};
    return false;
  }
  point = Player->transform().position().xy();
  return true;
}

eng::Vec3 Game_Data::Get_Baskball_item() {
  // Without a hoop the result is the origin, which a caller cannot tell from a real position.
  if (!baskball_hoop) return {};
  // Shots aim at the hoop's hidden-ball point when the object is a hoop.
  auto* hoop = baskball_hoop->game_object().get_component<Baskball_Hoop>();
  // The offset is added as it is, without the hoop's rotation or scale.
  return baskball_hoop->position() + (hoop ? hoop->Hide_ball_point : eng::Vec3{});
}

void Game_Data::Hide_Player() {
  if (Player) Player->game_object().set_active(false);
}

void Game_Data::Show_Player(eng::Vec3 point) {
  if (!Player) return;
  Player->game_object().set_active(true);
  Player->transform().set_position(point);
}

// A cutscene locks the input and the panels opened by name (the end panels
// still open).
void Game_Data::Player_Game_anim() {
  // Both locks are plain flags, not counters: a single End_Game_anim lifts them however often they
  // were set.
  if (auto* in = Input_manager::Instance.get()) in->un_input = true;
  if (auto* pm = Panel_Manger::Instance.get()) pm->Un_open_Panel = true;
}

void Game_Data::End_Game_anim() {
  if (auto* in = Input_manager::Instance.get()) in->un_input = false;
  if (auto* pm = Panel_Manger::Instance.get()) pm->Un_open_Panel = false;
}

void Game_Data::Complite_Start_anim() {
  // Only the panels are released; the input lock stays as it is.
  if (auto* pm = Panel_Manger::Instance.get()) pm->Un_open_Panel = false;
}

eng::RunResult Game_Data::Run_result() {
  eng::RunResult r;
  if (Game_Data* g = Instance.get()) {
    // Without a session, or while the fight goes on, the outcome keeps its default. For a game
    // that ended at 95 and ran on to 110, the time reported below is 95.
    if (g->game_end) r.outcome = g->defeat_calls > 0 ? eng::RunOutcome::Defeat : eng::RunOutcome::Victory;
    // An ended game reports the moment it ended, however long the run went on after it.
    r.time = g->game_end && g->End_time >= 0 ? g->End_time : g->Game_time;
  }
  if (Bound_Manager* b = Bound_Manager::Instance.get()) {
    // Past the last room (the level won) the last room is the one reached.
    int last = static_cast<int>(b->Level_Enemy.size()) - 1;
    // With five rooms all won, Cur_Level is 5 and the index becomes 4. An empty list gives -1, and
    // the room stays unset.
    int i = std::min(b->Cur_Level, last);
    if (i >= 0) r.room = b->Level_Enemy[i].Level_Name;
  }
  return r;
}
