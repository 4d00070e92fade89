/*
 * Loads character and skill rows from JSON and finds them by key. Game_Data_Table_ref::get
 * resolves its path, has parse build the rows, and keeps the result in a cache that all references
 * share. Row errors carry the row's position, and parse adds the file name. In get, bad data
 * becomes an empty table, so callers of the lookups must handle null.
 */
#include "game/characters/Game_Data_Table.hpp"

#include <map>

#include "engine/core/log.hpp"
#include "engine/io/content_files.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json_read.hpp"
#include "engine/scene/fields.hpp"

// Scans the rows in order and returns a pointer into the list, valid only while the table lives
// and its rows are not added to or removed.
const Character_data* Game_Data_Table::Get_characer_data(const std::string& name) const {
  for (auto& row : character_Data_list)
    if (row.character_name == name) return &row;
  return nullptr;
}

const Skill_data* Game_Data_Table::Get_skill_data(const std::string& skill) const {
  for (auto& row : skill_data)
    if (row.atk_type == skill) return &row;
  return nullptr;
}

namespace {

using eng::json_read::json;

Character_data character_row(const json& r, const std::string& where) {
  if (!r.is_object()) eng::json_read::fail(where, {}, "expected an object, got " + eng::json_read::type_of(r));
  Character_data d;
  d.character_name = eng::json_read::text(r, "character_name", where, true);
  d.health = eng::json_read::number(r, "health", 0, where);
  d.magic = eng::json_read::number(r, "magic", 0, where);
  d.magic_recover = eng::json_read::number(r, "magic_recover", 0, where);
  d.speed = eng::json_read::number(r, "speed", 0, where);
  d.run_speed = eng::json_read::number(r, "run_speed", 0, where);
  d.attack = eng::json_read::number(r, "attack", 0, where);
  return d;
}

Skill_data skill_row(const json& r, const std::string& where) {
  if (!r.is_object()) eng::json_read::fail(where, {}, "expected an object, got " + eng::json_read::type_of(r));
  Skill_data d;
  d.atk_type = eng::json_read::text(r, "atk_type", where, true);
  d.damage = eng::json_read::number(r, "damage", 0, where);
  d.cd = eng::json_read::number(r, "cd", 0, where);
  d.durtaion = eng::json_read::number(r, "durtaion", 0, where);
  return d;
}

}  // namespace

Game_Data_Table Game_Data_Table::parse(const std::string& source, const std::string& what) {
  try {
    json j = eng::json_read::parse(source, what);
    if (!j.is_object()) eng::json_read::fail({}, {}, "expected an object, got " + eng::json_read::type_of(j));
    Game_Data_Table t;
    const json& characters = eng::json_read::list(j, "character_Data_list", "");
    // The index goes into the error text, so a bad third row is reported as
    // "character_Data_list[2]".
    for (size_t i = 0; i < characters.size(); ++i)
      t.character_Data_list.push_back(
          character_row(characters[i], "character_Data_list[" + std::to_string(i) + "]"));
    const json& skills = eng::json_read::list(j, "skill_data", "");
    for (size_t i = 0; i < skills.size(); ++i)
      t.skill_data.push_back(skill_row(skills[i], "skill_data[" + std::to_string(i) + "]"));
    return t;
  } catch (const eng::DataError& e) {
    throw e.in_file(what);
  }
}

// A table already held, whether from set or an earlier call, wins over the path. The empty table
// returned for an empty path is not stored, so a path filled in later still loads.
const Game_Data_Table& Game_Data_Table_ref::get() const {
  static const Game_Data_Table empty;
  if (table_) return *table_;
  if (path_.empty()) return empty;
  // Shared by path for the whole run: the table is read-only data.
  static std::map<std::string, std::shared_ptr<const Game_Data_Table>> cache;
  // The key includes the data folder, so the same relative path under another folder gets its own
  // entry.
  auto& slot = cache[eng::files::join(eng::files::data_path(), path_)];
  if (!slot) {
    try {
      std::string file = eng::files::content_file(path_);
      slot = std::make_shared<const Game_Data_Table>(
          Game_Data_Table::parse(eng::files::read_content(file), file));
    } catch (const eng::DataError& e) {
      eng::Log::error(e.what());
      // The failure is cached too: later calls get the empty table without reading the file again,
      // even if it has been corrected during the run.
      slot = std::make_shared<const Game_Data_Table>();
    }
  }
  // Holding a share lets later calls skip the map lookup.
  table_ = slot;
  return *table_;
}

void Game_Data_Table_ref::visit_value(const char* name, eng::FieldVisitor& v) {
  std::string before = path_;
  v.visit_content_path(name, path_);
  // Only a changed path drops the held table, so visiting with the same path keeps even one given
  // through set.
  if (path_ != before) table_.reset();
}
