#include "game/characters/Game_Data_Table.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/fields.hpp"
#include "engine/scene/serialize.hpp"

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

float number(const nlohmann::json& row, const char* key, const std::string& where) {
  auto it = row.find(key);
  if (it == row.end()) return 0;
  if (!it->is_number()) throw eng::DataError(where + "." + key + ": not a number");
  return it->get<float>();
}

std::string text(const nlohmann::json& row, const char* key, const std::string& where) {
  auto it = row.find(key);
  if (it == row.end() || !it->is_string()) throw eng::DataError(where + "." + key + ": needs a name");
  return it->get<std::string>();
}

}  // namespace

Game_Data_Table Game_Data_Table::parse(const std::string& source, const std::string& what) {
  nlohmann::json j = nlohmann::json::parse(source, nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw eng::DataError(what + ": not a JSON object");
  Game_Data_Table t;
  if (auto it = j.find("character_Data_list"); it != j.end()) {
    for (size_t i = 0; i < it->size(); ++i) {
      std::string where = what + ".character_Data_list[" + std::to_string(i) + "]";
      const auto& r = (*it)[i];
      Character_data d;
      d.character_name = text(r, "character_name", where);
      d.health = number(r, "health", where);
      d.magic = number(r, "magic", where);
      d.magic_recover = number(r, "magic_recover", where);
      d.speed = number(r, "speed", where);
      d.run_speed = number(r, "run_speed", where);
      d.attack = number(r, "attack", where);
      t.character_Data_list.push_back(d);
    }
  }
  if (auto it = j.find("skill_data"); it != j.end()) {
    for (size_t i = 0; i < it->size(); ++i) {
      std::string where = what + ".skill_data[" + std::to_string(i) + "]";
      const auto& r = (*it)[i];
      Skill_data d;
      d.atk_type = text(r, "atk_type", where);
      d.damage = number(r, "damage", where);
      d.cd = number(r, "cd", where);
      d.durtaion = number(r, "durtaion", where);
      t.skill_data.push_back(d);
    }
  }
  return t;
}

const Game_Data_Table& Game_Data_Table_ref::get() const {
  static const Game_Data_Table empty;
  if (table_) return *table_;
  if (path_.empty()) return empty;
  // Shared by path for the whole run: the table is read-only data.
  static std::map<std::string, std::shared_ptr<const Game_Data_Table>> cache;
  std::string file = eng::files::join(eng::files::data_path(), path_);
  auto& slot = cache[file];
  if (!slot) {
    try {
      auto source = eng::files::read_all(file);
      if (!source) throw eng::DataError(file + ": cannot be read");
      slot = std::make_shared<const Game_Data_Table>(Game_Data_Table::parse(*source, file));
    } catch (const eng::DataError& e) {
      eng::Log::error(e.what());
      slot = std::make_shared<const Game_Data_Table>();
    }
  }
  table_ = slot;
  return *table_;
}

void Game_Data_Table_ref::visit_value(const char* name, eng::FieldVisitor& v) {
  std::string before = path_;
  v.visit(name, path_);
  if (path_ != before) table_.reset();
}
