#pragma once
// The player's settings: one record in its own file ("Settings") beside the
// save, written and read through Archidata_system like the save (atomic
// writes; a damaged file is moved aside to Settings.damaged and the defaults
// take its place). The save's own file and format do not change.
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class Difficulty { 简单, 普通, 困难 };

class Settings {
 public:
  std::string language = "zh";  // "zh" or "en"
  bool screen_shake = true;     // off: no camera shake and no zoom pulse
  bool hit_stop = true;
  bool reduced_flashes = false;
  bool show_fps = true;
  Difficulty difficulty = Difficulty::普通;
  bool fullscreen = false;
  bool vsync = true;
  int window_width = 1280, window_height = 720;
  // Rebound actions: action name -> key name / pad button name. An action
  // not listed keeps the binding of data/input.json.
  std::map<std::string, std::string> keys, pad;
  float touch_scale = 1;    // 0.6 .. 1.6
  float touch_opacity = 1;  // 0.2 .. 1
  // Moved touch buttons: button name -> its centre as fractions of the
  // canvas (0,0 bottom left, 1,1 top right), the same spot on any screen.
  std::map<std::string, std::pair<float, float>> touch_positions;
  bool vibration = true;

  // Enemy hits and attack pauses under the chosen difficulty; 普通 gives
  // back the value unchanged.
  int enemy_damage(int base) const;
  float enemy_cooldown(float base) const;

  // ---- the settings in use ----
  // The record the game reads; defaults until Load_current() runs.
  static Settings& current();
  // Reads the file into current(). A missing file gives the defaults and
  // writes them; a damaged one is kept as a copy, reported (the reason is
  // logged and returned by last_damage()) and replaced by the defaults.
  static void Load_current();
  // Writes current() and applies it to what is running.
  static bool Save_current();
  // Writes current() only (the window's size as it changes).
  static bool Write_current();
  // Hands current() to the running systems (input bindings, the window's
  // vsync, the feel switches).
  static void Apply_current();
  static const std::string& last_damage();
  // Rebinding current(): empty when done, else the name of the action that
  // already has the key (button): the binding is refused and nothing changes.
  // "unknown action" for a name the data does not define.
  static std::string Rebind_key(const std::string& action, const std::string& key_name);
  static std::string Rebind_pad(const std::string& action, const std::string& button_name);
  // Every action back to the data's bindings.
  static void Reset_bindings();
  static constexpr const char* kFileName = "Settings";
};

const char* difficulty_name(Difficulty d);

std::string to_save_text(const Settings& s);
bool from_save_text(const std::string& text, Settings& out, std::string& error);
