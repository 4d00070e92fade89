#pragma once
// The character and skill tuning rows, looked up by exact name. The table
// is a data file (data/tables/Game_Data_Table.json); a field holding it is
// written as the file's path in the content folder and loaded on first use.
#include <memory>
#include <string>
#include <vector>

namespace eng {
class FieldVisitor;
}

class Character_data {
 public:
  std::string character_name;
  float health = 0, magic = 0, magic_recover = 0, speed = 0, run_speed = 0, attack = 0;
};

class Skill_data {
 public:
  std::string atk_type;
  float damage = 0, cd = 0, durtaion = 0;
};

class Game_Data_Table {
 public:
  std::vector<Character_data> character_Data_list;
  std::vector<Skill_data> skill_data;

  // The first row with that key, or nothing.
  const Character_data* Get_characer_data(const std::string& name) const;
  const Skill_data* Get_skill_data(const std::string& skill) const;

  // Parses a table; throws eng::DataError naming `what` when it is bad.
  static Game_Data_Table parse(const std::string& text, const std::string& what);
};

// An editor field holding a table by path ("tables/Game_Data_Table.json").
// Tables are parsed once per path and shared; a missing or bad file is one
// error in the log and reads as an empty table.
class Game_Data_Table_ref {
 public:
  Game_Data_Table_ref() = default;
  Game_Data_Table_ref(std::string path) : path_(std::move(path)) {}  // NOLINT

  const std::string& path() const { return path_; }
  const Game_Data_Table& get() const;
  const Game_Data_Table* operator->() const { return &get(); }
  void set(std::shared_ptr<const Game_Data_Table> table) { table_ = std::move(table); }
  void visit_value(const char* name, eng::FieldVisitor& v);

 private:
  std::string path_;
  mutable std::shared_ptr<const Game_Data_Table> table_;
};
