#pragma once
// The shown texts in both languages: data/texts/zh.json and en.json, one
// table per language, key -> text. Layouts and code keep writing the
// Chinese text (or the English one); Language_system swaps every label of
// the world into the chosen language each frame, so switching applies at
// once and texts set by code (a skill's description, an achievement) follow
// without each caller knowing. Texts made of parts (a count, a key name) are
// composed by their owner through get().
#include <map>
#include <string>

#include "engine/scene/world.hpp"

class Text_table {
 public:
  // Reads both tables from the content folder; false (logged) when one is
  // missing or bad: then texts show as written.
  static bool Load(const std::string& content_dir);
  // The text of key in the current language (Settings::current().language);
  // the key itself when unknown.
  static std::string get(const std::string& key);
  static std::string get(const std::string& key, const std::string& language);
  // shown in the language, when it is a text of either table; else shown.
  static const std::string& translate(const std::string& shown, const std::string& language);
  // The key of a text of either table, or empty.
  static const std::string* key_of(const std::string& shown);
};

// Puts every label of the world into the current language after the late
// updates (before drawing).
class Language_system : public eng::Subsystem {
 public:
  const char* name() const override { return "Language_system"; }
  void after_late_update() override;
  // Once per world (the game's start, a test's world).
  static void install(eng::World& world);
};
