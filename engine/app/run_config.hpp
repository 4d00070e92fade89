#pragma once
// How a run is set up: windowed or headless, its seed, limits, folders,
// scripted input and screenshots. Filled from the command line or by tests.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct RunConfig {
  bool headless = false;
  long frames = -1;            // stop after this many frames; -1 runs until quit
  uint64_t seed = 1;
  std::string scene;           // first scene; empty = the game's default
  std::string data_dir;        // persistent folder (saves); empty = the platform's
  std::string content_dir;     // the data/ folder; empty = found next to the program
  std::string log_file;
  bool digest = false;         // print a per-second digest of the game state
  long digest_every = 0;       // frames between digests; 0 = one a second
  bool digest_fields = false;  // with each digest, every value it hashes as text
  int width = 1280, height = 720;
  bool size_given = false;
  bool fullscreen = false;
  bool touch = false;          // the phone layout of the HUD
  bool bot = false;            // a scripted player drives the fighter
  std::string input_script;
  std::string record_file;     // --record: the run's input events, replayable with --input
  std::vector<std::pair<long, std::string>> screenshots;  // frame, PNG path
  double fixed_dt = 0;         // headless frame time; 0 = 1 / target frame rate
  bool check_content = false;
  bool help = false;
  bool mute = false;           // no audio device even when windowed
  bool draw = false;           // headless: draw every frame as a window would (measurements)
};

struct ParseResult {
  bool ok = true;
  std::string error;  // what was wrong, for the user
  RunConfig config;
};

ParseResult parse_args(int argc, const char* const* argv);
std::string usage(const std::string& program);

}  // namespace eng
