#pragma once
// The frame loop. One frame:
//   1. platform events (subsystems' begin_frame)   2. clocks
//   3. start flush
//   4. physics steps while the accumulator holds 0.02 s: start flush,
//      fixed_update callbacks, subsystems' fixed_step (sync, step, triggers),
//      destroy queue
//   5. update phase (input reader first, then UI dispatch, then managers,
//      then everything else)
//   6. delayed calls, then routines, then the destroy queue
//   7. animation (subsystems' animate)
//   8. late update, then final poses    9. destroy queue, pending scene load
//  10. drawing (headless: only when a screenshot is due)
//  11. frame pacing when windowed
#include <functional>
#include <memory>
#include <string>

#include "engine/app/run_config.hpp"
#include "engine/scene/pose_interpolation.hpp"
#include "engine/scene/world.hpp"

namespace eng {

class Engine {
 public:
  explicit Engine(RunConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  World& world() { return *world_; }
  const RunConfig& config() const { return config_; }
  // Runs one whole frame.
  void frame();
  void step(int frames) {
    for (int i = 0; i < frames; ++i) frame();
  }
  // Runs until the frame limit or a quit; returns the process exit code.
  int run();
  void request_quit() { quit_ = true; }
  bool quit_requested() const { return quit_; }
  // The frame time of a headless frame.
  double fixed_frame_time() const;
  // A number that changes when anything in the game state changes.
  uint64_t state_digest() const;
  // Set by a windowed platform subsystem: wall-clock seconds since start.
  std::function<double()> wall_clock;
  // Set by the window's owner; the input subsystem calls it on F11.
  std::function<void()> toggle_fullscreen;
  bool windowed() const { return !config_.headless; }
  long frames_done() const { return frames_done_; }
  // Runs draw with the objects the physics moves placed between the last two
  // steps (see PoseInterpolation), and puts them back after. Drawing goes
  // through here.
  void with_drawn_poses(const std::function<void()>& draw);
  // Whether the steps note poses for drawing: on when anything is drawn (a
  // window, or a headless run with screenshots).
  bool interpolate_poses = false;
  // Milliseconds from the process's start (as near as the program can tell)
  // to now; the first drawn frame is logged with it.
  static double ms_since_process_start();

 private:
  void physics_steps();
  bool render_if_due();  // true when the frame was drawn
  RunConfig config_;
  std::unique_ptr<World> world_;
  double accumulator_ = 0;
  PoseInterpolation poses_;
  double last_wall_ = -1;
  long frames_done_ = 0;
  bool quit_ = false;
  bool first_drawn_ = false;
};

// How a run ended, as the game's session sees it; the headless run prints it
// as its last line so scripts can read the outcome.
enum class RunOutcome { None, Victory, Defeat };
struct RunResult {
  RunOutcome outcome = RunOutcome::None;
  std::string room;   // the room reached; empty when the scene has no rooms
  double time = 0;    // the play clock, seconds
};
// "result: victory|defeat|none room=NAME time=S frames=N" (room "-" when empty).
std::string result_line(const RunResult& result, long frames);

// Entry point shared by the game executable and tools: parses the flags,
// sets up the folders and the log, loads the first scene and runs.
struct GameHooks {
  std::string default_scene = "Main_Menu";
  std::string app_name = "game";
  // Adds the game's subsystems and hooks before the first scene loads.
  std::function<void(Engine&)> on_start;
  // --check-content: returns the exit code.
  std::function<int(Engine&)> check_content;
  // Asked once when a headless run ends; without it the run's result is "none".
  std::function<RunResult()> run_result;
};
int app_main(int argc, char** argv, const GameHooks& hooks);

// Finds the content folder (data/) for a program at the given path.
std::string find_content_dir(const std::string& program_dir);

}  // namespace eng
