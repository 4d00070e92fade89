#include "game/audio/Audio_records.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/io/content_files.hpp"
#include "engine/io/json_read.hpp"
#include "engine/scene/serialize.hpp"

namespace {

// Table file → parsed table; null entries remember failures, so each bad
// file is reported once per run. Ordered map: nothing may depend on hash order.
std::map<std::string, std::shared_ptr<const Audio_Data_Table>>& table_cache() {
  static std::map<std::string, std::shared_ptr<const Audio_Data_Table>> c;
  return c;
}

void fix_clip(eng::AudioClipRef& clip) {
  std::string p = audio_asset_path(clip.path());
  if (p != clip.path()) clip = eng::AudioClipRef(p);
}

void fix_clips(Audio_Data_Table& t) {
  for (Audio_List& l : t.Audio_item_Tabl)
    for (Audio_Item& i : l.Auido_item_list) fix_clip(i.Auido_clip);
  for (Audio_Item& i : t.Cat_list) fix_clip(i.Auido_clip);
}

// One entry of a groups file: a manager's list or a character's list and cooldown.
struct Groups_entry {
  std::vector<Audio_Data> audio_data_list;
  std::vector<Audio_Data> audio_list;
  float audio_cd = -1;  // below 0: the entry gives none
  void visit_fields(eng::FieldVisitor& v) {
    v.field("audio_data_list", audio_data_list);
    v.field("audio_list", audio_list);
    v.field("audio_cd", audio_cd);
  }
};

}  // namespace

std::optional<Audio_Type> parse_Audio_Type(const std::string& name) {
  for (auto& [n, t] : eng::EnumNames<Audio_Type>::table())
    if (name == n) return t;
  return std::nullopt;
}

std::string audio_asset_path(const std::string& path) {
  static const std::string prefix = "assets/";
  if (path.compare(0, prefix.size(), prefix) == 0) return path.substr(prefix.size());
  return path;
}

const Audio_Item* Audio_Data_Table::find(Audio_Type type, const std::string& name) const {
  for (const Audio_List& l : Audio_item_Tabl) {
    if (l.Type != type) continue;
    for (const Audio_Item& i : l.Auido_item_list)
      if (i.Audio_name == name) return &i;
    return nullptr;  // only the first list of a category counts
  }
  return nullptr;
}

std::shared_ptr<const Audio_Data_Table> Audio_Data_Table::parse_file(const std::string& path) {
  auto t = std::make_shared<Audio_Data_Table>();
  eng::read_record_file(eng::files::content_file(path), "Audio_Data_Table", *t);
  fix_clips(*t);
  return t;
}

std::shared_ptr<const Audio_Data_Table> Audio_Data_Table::parse_text(const std::string& label,
                                                                     const std::string& text) {
  auto t = std::make_shared<Audio_Data_Table>();
  eng::read_record_json(label, text, "Audio_Data_Table", *t);
  fix_clips(*t);
  return t;
}

std::shared_ptr<const Audio_Data_Table> Audio_Data_Table::load(const std::string& path) {
  if (path.empty()) return nullptr;
  auto& c = table_cache();
  if (auto it = c.find(path); it != c.end()) return it->second;
  std::shared_ptr<const Audio_Data_Table> t;
  try {
    t = parse_file(path);
  } catch (const eng::DataError& e) {
    eng::Log::warning(std::string("audio table not loaded: ") + e.what());
  }
  c.emplace(path, t);
  return t;
}

void Audio_Data_Table::clear_cache() { table_cache().clear(); }

const Audio_Data_Table* Audio_Data_Table_Ref::get() const {
  if (!resolved_) {
    table_ = Audio_Data_Table::load(path_);
    resolved_ = true;
  }
  return table_.get();
}

void Audio_Data_Table_Ref::visit_value(const char* name, eng::FieldVisitor& v) {
  std::string before = path_;
  v.visit_content_path(name, path_);
  if (path_ != before) {
    table_.reset();
    resolved_ = false;
  }
}

namespace {

// A groups file, parsed once per run for all who read it (every fighter's
// Audio_Play reads the same file), with the entries read from it so far. The
// bytes are kept: a file that changes is parsed again.
struct Groups_file {
  std::string bytes;
  nlohmann::json root;
  std::map<std::string, Audio_Groups> entries;
};

std::map<std::string, Groups_file>& groups_cache() {
  static std::map<std::string, Groups_file> c;
  return c;
}

// The entry `key` of a parsed groups file; warns (and returns found = false)
// when it does not read.
Audio_Groups read_Audio_Groups(const std::string& file, const nlohmann::json& root,
                               const std::string& key, bool& warned) {
  Audio_Groups out;
  // The key walks nested objects: "Audio_Play/Man_Control".
  const nlohmann::json* node = &root;
  size_t start = 0;
  while (start <= key.size()) {
    size_t slash = key.find('/', start);
    std::string part =
        key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!node->is_object() || !node->contains(part)) return out;
    node = &(*node)[part];
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  Groups_entry entry;
  try {
    eng::read_record_json(file, node->dump(), key.c_str(), entry);
  } catch (const eng::DataError& e) {
    eng::Log::warning(std::string("audio groups not loaded: ") + e.what());
    warned = true;
    return out;
  }
  out.found = true;
  out.list = std::move(entry.audio_data_list);
  for (Audio_Data& d : entry.audio_list) out.list.push_back(std::move(d));
  for (Audio_Data& d : out.list)
    for (eng::AudioClipRef& c : d.audio_list) fix_clip(c);
  if (entry.audio_cd >= 0) {
    out.audio_cd = entry.audio_cd;
    out.has_cd = true;
  }
  return out;
}

}  // namespace

Audio_Groups load_Audio_Groups(const std::string& path, const std::string& key) {
  if (path.empty() || key.empty()) return {};
  std::string file, bytes;
  try {
    file = eng::files::content_file(path);
    bytes = eng::files::read_content(file);
  } catch (const eng::DataError& e) {
    eng::Log::warning(std::string("audio groups not loaded: ") + e.what());
    return {};
  }
  auto cached = groups_cache().find(file);
  if (cached == groups_cache().end() || cached->second.bytes != bytes) {
    Groups_file parsed;
    try {
      parsed.root = eng::json_read::parse(bytes, file);
    } catch (const eng::DataError& e) {
      eng::Log::warning(std::string("audio groups not loaded: ") + e.what());
      return {};
    }
    parsed.bytes = std::move(bytes);
    cached = groups_cache().insert_or_assign(file, std::move(parsed)).first;
  }
  Groups_file& f = cached->second;
  if (auto it = f.entries.find(key); it != f.entries.end()) return it->second;
  bool warned = false;
  Audio_Groups out = read_Audio_Groups(file, f.root, key, warned);
  if (!warned) f.entries.emplace(key, out);  // a bad entry warns again at each read, as before
  return out;
}

const Audio_Data* find_Audio_Data(const std::vector<Audio_Data>& list, const std::string& name) {
  for (const Audio_Data& d : list)
    if (d.audio_name == name) return &d;
  return nullptr;
}
