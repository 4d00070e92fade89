/*
 * Holds the text tables and swaps labels between languages. Load fills a table per language and a
 * reverse index from text to key; translate goes from the shown text to its key and on to the
 * chosen language's text. Language_system does this for the world's labels after each late update.
 */
#include "game/ui/Text_table.hpp"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/io/content_files.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/text.hpp"
#include "game/core/Settings.hpp"

namespace {

struct Tables {
  std::map<std::string, std::map<std::string, std::string>> by_language;  // language -> key -> text
  std::unordered_map<std::string, std::string> key_of;                    // text -> key
};

Tables& tables() {
  static Tables t;
  return t;
}

}  // namespace

bool Text_table::Load(const std::string& content_dir) {
  // Built aside and moved in only when both files parse, so a failed load leaves the previous
  // tables in use.
  Tables fresh;
  for (const char* lang : {"zh", "en"}) {
    std::string path = eng::files::join(eng::files::join(content_dir, "texts"), std::string(lang) + ".json");
    try {
      auto j = nlohmann::json::parse(eng::files::read_content(path));
      auto& table = fresh.by_language[lang];
      for (auto& [k, v] : j.items())
        if (v.is_string()) table[k] = v.get<std::string>();
    } catch (const std::exception& e) {
      eng::Log::warning(std::string("texts: ") + path + ": " + e.what());
      return false;
    }
  }
  // emplace keeps the first key of a repeated text. The maps are sorted, so "en" comes before "zh"
  // and keys run alphabetically; a text shared by two keys is translated by the first one.
  for (auto& [lang, table] : fresh.by_language)
    for (auto& [k, text] : table) fresh.key_of.emplace(text, k);
  tables() = std::move(fresh);
  return true;
}

std::string Text_table::get(const std::string& key) { return get(key, Settings::current().language); }

std::string Text_table::get(const std::string& key, const std::string& language) {
  auto& t = tables().by_language;
  auto l = t.find(language);
  if (l == t.end()) return key;
  auto it = l->second.find(key);
  return it == l->second.end() ? key : it->second;
}

const std::string* Text_table::key_of(const std::string& shown) {
  auto it = tables().key_of.find(shown);
  return it == tables().key_of.end() ? nullptr : &it->second;
}

// Returns the argument itself when there is no translation, so shown must outlive the result.
const std::string& Text_table::translate(const std::string& shown, const std::string& language) {
  const std::string* key = key_of(shown);
  if (!key) return shown;
  auto& t = tables().by_language;
  auto l = t.find(language);
  if (l == t.end()) return shown;
  auto it = l->second.find(*key);
  return it == l->second.end() ? shown : it->second;
}

void Language_system::after_late_update() {
  const std::string& lang = Settings::current().language;
  for (eng::Text* label : eng::World::current().find_objects_of_type<eng::Text>()) {
    if (label->text.empty()) continue;
    const std::string& shown = Text_table::translate(label->text, lang);
    // Comparing addresses detects that untranslated case without comparing text.
    if (&shown != &label->text) label->text = shown;
  }
}

void Language_system::install(eng::World& world) {
  if (world.subsystem<Language_system>()) return;
  if (!eng::files::data_path().empty()) Text_table::Load(eng::files::data_path());
  world.add_subsystem(std::make_unique<Language_system>());
}
