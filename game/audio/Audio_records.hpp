#pragma once
// The records of the audio data: table items, named groups of variants,
// per-name cooldowns, and the audio table itself (a data asset).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/fields.hpp"
#include "game/audio/Audio_Type.hpp"

// One named sound of the table.
struct Audio_Item {
  std::string Audio_name;
  eng::AudioClipRef Auido_clip;
  void visit_fields(eng::FieldVisitor& v) {
    v.field("Audio_name", Audio_name);
    v.field("Auido_clip", Auido_clip);
  }
};

// The table's list of one category.
struct Audio_List {
  Audio_Type Type = Audio_Type::Null;
  std::vector<Audio_Item> Auido_item_list;
  void visit_fields(eng::FieldVisitor& v) {
    v.field("Type", Type);
    v.field("Auido_item_list", Auido_item_list);
  }
};

// A named group of variants ("打击": four punches).
struct Audio_Data {
  std::string audio_name;
  std::vector<eng::AudioClipRef> audio_list;
  void visit_fields(eng::FieldVisitor& v) {
    v.field("audio_name", audio_name);
    v.field("audio_list", audio_list);
  }
};

// Same shape as Audio_Data; kept for the editor data, read by nothing.
struct Audio_Data_2 {
  std::string audio_name;
  std::vector<eng::AudioClipRef> audio_list;
  void visit_fields(eng::FieldVisitor& v) {
    v.field("audio_name", audio_name);
    v.field("audio_list", audio_list);
  }
};

// The cooldown left for one voice line.
struct Audio_colock {
  std::string audio_name;
  float Cur_cd = 0;  // seconds left; may go below 0
  void visit_fields(eng::FieldVisitor& v) {
    v.field("audio_name", audio_name);
    v.field("Cur_cd", Cur_cd);
  }
};

// A swing and hit pair per attack kind. Nothing plays it.
struct Attack_audio_data {
  int32_t audio_name = 0;  // an attck_type value
  eng::AudioClipRef swing_clip;
  eng::AudioClipRef attack_clip;
  void visit_fields(eng::FieldVisitor& v) {
    v.field("audio_name", audio_name);
    v.field("swing_clip", swing_clip);
    v.field("attack_clip", attack_clip);
  }
};

// The named effects and tracks, one list per category, plus the cat sounds.
// Kept as a JSON file in the content folder (audio/Audio_Data_Table.json)
// with these field names; clip paths there are relative to the repository
// ("assets/audio/...") or to the assets folder.
struct Audio_Data_Table {
  std::vector<Audio_List> Audio_item_Tabl;
  std::vector<Audio_Item> Cat_list;

  void visit_fields(eng::FieldVisitor& v) {
    v.field("Audio_item_Tabl", Audio_item_Tabl);
    v.field("Cat_list", Cat_list);
  }

  // The first list of the category, then its first item of exactly that
  // name; null when either is missing.
  const Audio_Item* find(Audio_Type type, const std::string& name) const;

  // Parses a table file (a path inside the content folder); throws
  // eng::DataError naming the file and the field on bad data.
  static std::shared_ptr<const Audio_Data_Table> parse_file(const std::string& path);
  static std::shared_ptr<const Audio_Data_Table> parse_text(const std::string& label,
                                                            const std::string& text);
  // The cached table of a file; null (logged once) when it cannot be read.
  static std::shared_ptr<const Audio_Data_Table> load(const std::string& path);
  static void clear_cache();
};

// An editor field naming the audio table file, loaded on first use.
class Audio_Data_Table_Ref {
 public:
  Audio_Data_Table_Ref() = default;
  Audio_Data_Table_Ref(std::string path)
      : path_(std::move(path)) {}  // NOLINT: data names it by path
  Audio_Data_Table_Ref(std::shared_ptr<const Audio_Data_Table> table)  // NOLINT
      : table_(std::move(table)), resolved_(true) {}

  const std::string& path() const { return path_; }
  const Audio_Data_Table* get() const;
  explicit operator bool() const { return get() != nullptr; }
  void visit_value(const char* name, eng::FieldVisitor& v);

 private:
  std::string path_;
  mutable std::shared_ptr<const Audio_Data_Table> table_;
  mutable bool resolved_ = false;
};

// Named groups kept in a groups file (audio/groups.json): the managers'
// lists under their class name, each character's under its owner's name.
struct Audio_Groups {
  std::vector<Audio_Data> list;
  float audio_cd = 0;
  bool has_cd = false;  // the entry gives a cooldown
  bool found = false;   // the file has an entry of that key
};
// Reads the entry `key` of a groups file ("Audio_Manager", or
// "Audio_Play/Man_Control"); found is false when the file or key is missing.
Audio_Groups load_Audio_Groups(const std::string& path, const std::string& key);

// Clip paths in the audio data are relative to the repository; the engine
// takes them relative to the assets folder.
std::string audio_asset_path(const std::string& path);

// The group of that name; null when missing.
const Audio_Data* find_Audio_Data(const std::vector<Audio_Data>& list, const std::string& name);
