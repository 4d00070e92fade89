#pragma once
// The switches of the game's feel: each effect is on unless the player turns
// it off in the settings. Read where the effect happens; the settings panel
// sets them.
struct Feel_Options {
  bool shake = true;             // camera shake and its zoom pulse on hits
  bool hit_stop = true;          // the game clock holds a few frames on a landed strike
  bool reduced_flashes = false;  // screen-wide flashes drawn faint
  bool vibration = true;         // pad rumble on hits taken and heavy blows landed

  static Feel_Options& get() {
    static Feel_Options options;
    return options;
  }
  // Back to the defaults (tests; the settings' reset).
  static void reset() { get() = Feel_Options{}; }

  // Frames the game clock holds on a landed player strike, and on a heavy one.
  static constexpr int kHitStopFrames = 3;
  static constexpr int kHeavyHitStopFrames = 5;
  // The effects, each only when its switch is on.
  static void Hit_stop(bool heavy);
  static void Rumble(float low, float high, int ms);
};
