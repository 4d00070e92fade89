/*
 * Turns the command line into a RunConfig and holds the matching help text. parse_args() reads the
 * arguments left to right and stops at the first bad one, with ok false and a one-line message in
 * error. It prints nothing itself: app_main() shows the message and exits with code 2, or prints
 * usage() when help was asked for. Checks that need the disk, such as whether a folder exists, are
 * left to app_main().
 */
#include <charconv>
#include <cstring>
#include <string>

#include "engine/app/run_config.hpp"

namespace eng {
namespace {

// Accepts the text only if the number takes up all of it, so "12a", "" and " 12" fail, as does a
// value too big for T. The type of out sets the range.
template <class T>
bool parse_number(const std::string& s, T& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

// Screen sides a real display can have; a bigger virtual screen only eats
// memory (a 16384x16384 frame is a gigabyte).
constexpr int kMinSide = 16;
// A square frame at this limit has a quarter of the pixels of the one above.
constexpr int kMaxSide = 8192;

}  // namespace

// Written by hand apart from parse_args(), so a new or changed option has to be edited in both
// places.
std::string usage(const std::string& program) {
  return "usage: " + program + " [options]\n"
         "  --headless               run without a window (fixed frame time, no sound device)\n"
         "  --frames N               stop after N frames\n"
         "  --seed S                 seed of the random streams (default 1)\n"
         "  --scene NAME             first scene (default Main_Menu)\n"
         "  --data-dir DIR           folder of the save file (default: the per-user folder;\n"
         "                           headless: a temporary folder removed at the end)\n"
         "  --content DIR            folder of the game data (default: found next to the game)\n"
         "  --log FILE               write the log to FILE\n"
         "  --digest                 print a digest of the game state every second\n"
         "  --digest-every N         a digest every N frames instead (1: every frame)\n"
         "  --digest-fields          with each digest, every value it hashes, one a line\n"
         "                           (diff two runs' output to see what parted first)\n"
         "  --size WxH               window or virtual screen size (default 1280x720)\n"
         "  --fullscreen, --windowed start fullscreen or in a window (F11 toggles)\n"
         "  --touch                  the phone layout (on-screen joystick and buttons)\n"
         "  --input FILE             scripted input (frame-stamped events)\n"
         "  --record FILE            write every input event of the run, for --input\n"
         "  --screenshot FRAME:FILE  save frame FRAME as a PNG (repeatable)\n"
         "  --bot                    a scripted player plays the fight\n"
         "  --mute                   no sound device\n"
         "  --draw                   headless: draw every frame, as a window would\n"
         "  --check-content          check that every name the game asks for exists\n"
         "  --help                   this text\n";
}

ParseResult parse_args(int argc, const char* const* argv) {
  ParseResult r;
  RunConfig& c = r.config;
  // Returns a copy of r whose config still holds the options read so far, so callers must look at
  // ok before using it.
  auto fail = [&](const std::string& msg) {
    r.ok = false;
    r.error = msg;
    return r;
  };
  // Later options override earlier ones, except --screenshot, which adds up. --help does not end
  // the loop, so a bad option after it is still an error.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument whatever it looks like and moves i past it: "--log --mute" names a
    // log file "--mute" and does not mute.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") c.headless = true;
    else if (a == "--digest") c.digest = true;
    else if (a == "--digest-fields") c.digest = c.digest_fields = true;
    else if (a == "--fullscreen") c.fullscreen = true;
    else if (a == "--windowed") c.fullscreen = false;
    else if (a == "--touch") c.touch = true;
    else if (a == "--bot") c.bot = true;
    else if (a == "--mute") c.mute = true;
    else if (a == "--draw") c.draw = true;
    else if (a == "--check-content") c.check_content = true;
    else if (a == "--help" || a == "-h") c.help = true;
    else if (a == "--frames") {
      // 0 is allowed and runs no frame at all. A negative count means no limit to Engine::run(),
      // so it cannot be asked for here.
      if (!value(v) || !parse_number(v, c.frames) || c.frames < 0)
        return fail("--frames needs a whole number of frames, 0 or more");
    } else if (a == "--digest-every") {
      if (!value(v) || !parse_number(v, c.digest_every) || c.digest_every < 1)
        return fail("--digest-every needs a whole number of frames, 1 or more");
      // Asking for an interval turns the digest on, so --digest is not needed as well.
      c.digest = true;
    } else if (a == "--seed") {
      if (!value(v) || !parse_number(v, c.seed)) return fail("--seed needs a whole number");
    } else if (a == "--scene") {
      if (!value(c.scene) || c.scene.empty()) return fail("--scene needs a scene name");
      // Scene names become file names: only plain names are allowed.
      for (char ch : c.scene)
        if (ch == '/' || ch == '\\' || ch == '.')
          return fail("--scene: \"" + c.scene + "\" is not a scene name");
    } else if (a == "--data-dir") {
      // An empty folder is refused because app_main() reads an empty data_dir as "not given" and
      // would quietly pick a default.
      if (!value(c.data_dir) || c.data_dir.empty()) return fail("--data-dir needs a folder");
    } else if (a == "--content") {
      if (!value(c.content_dir) || c.content_dir.empty()) return fail("--content needs a folder");
    } else if (a == "--log") {
      if (!value(c.log_file) || c.log_file.empty()) return fail("--log needs a file name");
    } else if (a == "--input") {
      if (!value(c.input_script) || c.input_script.empty()) return fail("--input needs a file");
    } else if (a == "--record") {
      if (!value(c.record_file) || c.record_file.empty()) return fail("--record needs a file");
    } else if (a == "--size") {
      size_t x;
      // Splits at the first x: "1920x1080" gives 1920 and 1080, while "1920x1080x2" fails because
      // "1080x2" is not a whole number. The tests run in order, so substr() is reached only once
      // an x was found.
      if (!value(v) || (x = v.find('x')) == std::string::npos ||
          !parse_number(v.substr(0, x), c.width) || !parse_number(v.substr(x + 1), c.height) ||
          c.width < kMinSide || c.height < kMinSide || c.width > kMaxSide || c.height > kMaxSide)
        return fail("--size needs WIDTHxHEIGHT, each side " + std::to_string(kMinSide) + " to " +
                    std::to_string(kMaxSide) + ", for example 1920x1080");
      // Tells a size that was asked for from the default, even when the two are equal.
      c.size_given = true;
    } else if (a == "--screenshot") {
      size_t colon;
      long frame = 0;
      // Splits at the first colon, so the file name may hold more of them: "119:shot.png" gives
      // frame 119 and "shot.png". The last test refuses an empty name, as in "119:". Frame 0 is
      // the first one drawn.
      if (!value(v) || (colon = v.find(':')) == std::string::npos ||
          !parse_number(v.substr(0, colon), frame) || frame < 0 || colon + 1 >= v.size())
        return fail("--screenshot needs FRAME:FILE.png, for example 119:shot.png");
      c.screenshots.emplace_back(frame, v.substr(colon + 1));
    } else {
      // Stray words without dashes end up here too, as there are no positional arguments.
      return fail("unknown option \"" + a + "\" (see --help)");
    }
  }
  return r;
}

}  // namespace eng
