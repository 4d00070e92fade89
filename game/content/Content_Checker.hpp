#pragma once
// The content check's checker, shared by its files: Content_Check.cpp holds
// the core (issues, paths, the requirements' shape, loading), and one file per
// domain holds its checks (Check_Scenes, Check_Fighters, Check_Audio,
// Check_Heads, Check_Font, Check_Data_Files). Private to game/content.
#include "game/content/Content_Check.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/io/content_files.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json_read.hpp"
#include "engine/render/font_glyphs.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/template_overrides.hpp"

namespace content_check {

namespace fs = std::filesystem;
using json = nlohmann::json;

inline constexpr const char* kRequirements = "content/requirements.json";

// ------------------------------------------------------------------ small helpers

inline const std::string* str(const json& o, const char* key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

inline std::string str_or(const json& o, const char* key, const std::string& fallback = {}) {
  const std::string* s = str(o, key);
  return s ? *s : fallback;
}

inline const json& member(const json& o, const char* key) {
  static const json kNull;
  if (!o.is_object()) return kNull;
  auto it = o.find(key);
  return it == o.end() ? kNull : *it;
}

inline const json& list(const json& o, const char* key) {
  static const json kEmpty = json::array();
  const json& m = member(o, key);
  return m.is_array() ? m : kEmpty;
}

inline std::string in_quotes(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"')
      out += "\\\"";
    else
      out += c;
  }
  return out + "\"";
}

inline std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g s", s);
  return buf;
}

inline std::string percent(double f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g %%", f * 100);
  return buf;
}

inline std::string needed(const json& item) {
  const std::string* by = str(item, "needed_by");
  return by ? " (needed by " + *by + ")" : std::string();
}

inline bool ends_with_ci(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

// A string a data file uses to name a file: no white space and a file type
// the game reads. Texts ("移动 WASD / 摇杆") and names ("hit_vxf_1") are not.
inline bool names_a_file(const std::string& s) {
  if (s.empty() || s.size() > 300) return false;
  for (char c : s)
    if (std::isspace(static_cast<unsigned char>(c))) return false;
  static const char* kTypes[] = {".png",  ".jpg", ".jpeg", ".ogg", ".wav", ".mp3",
                                 ".flac", ".ttf", ".ttc",  ".otf", ".json"};
  for (const char* t : kTypes)
    if (ends_with_ci(s, t)) return true;
  return false;
}

// ------------------------------------------------------------------ object trees

// One object of a scene or template file, template instances expanded.
struct Node {
  const json* obj = nullptr;
  int parent = -1;
  int scope = 0;     // id space: the file's, or the template's an instance was made from
  std::string path;  // object names from the root: "Player/Body/Modle/Anim"
  // The same from the root of the template the object came from (outside one: the path).
  std::string tpath;
};

// A file of the content folder, loaded once.
template <class T>
struct Loaded {
  std::shared_ptr<const T> value;  // null when absent or bad
  bool absent = false;             // the file is not there
  bool absent_reported = false;    // and a requirement has said so
};

// What a file's text parsed to, kept for the rest of the process by path and
// text. The game checks once; a test checks many copies of one folder that
// differ in a single file, and parsing the rest again is most of the time.
template <class T, class Parse>
std::shared_ptr<const T> remembered(const std::string& rel, const std::string& text, Parse parse) {
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<const T>> cache;
  auto key = std::make_pair(rel, text);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const T> value = parse();
  if (value) cache.emplace(std::move(key), value);  // a failure parses again, for its message
  return value;
}

// ------------------------------------------------------------------ the checker

class Checker {
 public:
  Checker(const Content_Check::Options& o, Content_Report& r);

  void run();

 private:
  // ---------------------------------------------------------------- issues

  // One gap found in a file; in a group marked pending it goes to the pending list.
  void gap(const std::string& file, const std::string& message);

  // A gap that no pending mark excuses (a fault of the requirements file itself).
  void gap_now(const std::string& file, const std::string& message);

  // A requirement group; its "pending" mark turns its gaps into pending ones.
  void begin_group(const json& group, const std::string& label);
  void end_group();

  // ---------------------------------------------------------------- paths

  std::string shown(const std::string& content_rel) const { return "data/" + content_rel; }

  // How a file on disk is named in the report: relative to the root when inside it.
  std::string shown(const fs::path& p) const;

  static bool exists(const fs::path& p);

  // Whether base/rel exists spelled exactly so, also where the file system
  // ignores case: a phone's asset storage does not ("vxf.json" is not "Vxf.json").
  bool exists_exactly(const fs::path& base, const fs::path& rel);

  // The entry names of a folder, read once; empty when it is not one.
  const std::set<std::string>& listing(const fs::path& dir);

  // A file a data file names: absolute, relative to the root ("assets/..."),
  // to the content folder ("skeletons/..."), or to assets/ ("sfx/hit_1.wav").
  bool file_exists(const std::string& s);

  fs::path root_file(const std::string& s) const;

  // ---------------------------------------------------------------- the requirements' shape

  // What each group of the requirements file may hold: an object lists its keys,
  // a list holds its element's shape, "" is a plain value. A misspelt key
  // ("event" for "events") would silently drop a check, so it is an error.
  static const json& requirements_shape();

  void check_shape(const json& v, const json& shape, const std::string& where);

  // ---------------------------------------------------------------- loading

  const json* load_requirements();

  // The text of a content file; a gap and nothing when it cannot be read
  // (a folder, not a regular file, unreadable).
  std::optional<std::string> content_text(const std::string& rel);

  // A JSON file of the content folder, parsed once. A missing file is reported
  // (once) when why is given; a bad one always (once).
  const json* data_json(const std::string& rel, const char* why = nullptr);

  template <class T, class Parse>
  const T* data_asset(std::map<std::string, Loaded<T>>& cache, const std::string& rel,
                      const char* why, Parse parse) {
    auto it = cache.find(rel);
    if (it == cache.end()) {
      Loaded<T> l;
      if (!exists_exactly(content_, rel)) {
        l.absent = true;
      } else if (auto text = content_text(rel)) {
        try {
          l.value = remembered<T>(rel, *text, [&] { return parse(*text, rel); });
        } catch (const eng::DataError& e) {
          // The report lists the error under its file already.
          gap(shown(rel), "cannot be read: " + e.located());
        }
      }
      it = cache.emplace(rel, std::move(l)).first;
    }
    Loaded<T>& l = it->second;
    if (l.absent && why && !l.absent_reported) {
      l.absent_reported = true;
      gap(shown(rel), std::string("file missing (") + why + ")");
    }
    return l.value.get();
  }

  const eng::SkeletonData* skeleton(const std::string& rel, const char* why = nullptr);
  const eng::AnimatorController* controller(const std::string& rel, const char* why = nullptr);

  eng::FontGlyphs* font(const std::string& file);

  // ---------------------------------------------------------------- scenes, layers, tables

  void check_scenes(const json& g);

  void check_layers(const json& g);

  void check_tables(const json& g);

  // ---------------------------------------------------------------- skeletons

  // The keys named in a requirement: present, and each in its place in the clip.
  void check_keys(const std::string& file, const std::string& what,
                  const std::vector<eng::EventKey>& events, double duration, const json& item);

  void check_fighters(const json& g);

  // ---------------------------------------------------------------- animators

  // The controller of the first Animator in a template's tree.
  std::string template_controller(const std::string& rel, const std::string& who);

  void check_animator(const json& g);

  // ---------------------------------------------------------------- audio

  void check_audio(const json& g);

  // ---------------------------------------------------------------- head icons

  void check_heads(const json& g);

  // ---------------------------------------------------------------- names in scene fields

  // The text values at a field path ("Level_Enemy.Level_Name") of a component;
  // lists on the way are walked element by element.
  static void field_values(const json& v, const std::vector<std::string>& path, size_t step,
                           std::set<std::string>& out);

  static void components_of(const json& v, const std::string& type, std::vector<const json*>& out);

  // Names the code compares against values a scene's components hold (room names).
  void check_scene_field(const json& g);

  // ---------------------------------------------------------------- font

  void check_font(const json& g);
  void check_texts(const json& g);

  // ---------------------------------------------------------------- the data scan

  void scan_data(const json* req);

  // Every template through the engine's own template check (the one a spawn
  // runs on first use): component types, field names and types, references.
  void load_templates(const std::vector<std::string>& templates);

  void check_region_textures(const eng::SkeletonData& sk);

  // A gap found in an object of the file being checked. In a template file it
  // is remembered, so that the template's instances do not report it again.
  // `rest` follows the object's path in the message.
  void object_gap(int node, const std::string& rest);

  // Every file name and every shown text of a data file.
  void walk_values(const json& v, const std::string& where);

  void check_text(const json& component, const std::string& text, const std::string& where);

  // A template instance with its template's tree and the overrides applied.
  const json* instantiate(const json& o, const std::string& where);

  const json* keep(json&& expanded);

  void collect(const json& o, int parent, int scope, const std::string& parent_path,
               const std::string& parent_tpath, int depth);

  // The object a "@id" field names: in the node's own id space, then the file's.
  int referenced(const json& component, const char* field, int node);

  const json* component_of(int node, const std::string& type);

  bool below(int node, int ancestor) const;

  // The skeleton file of a SkeletonAnimation on the node; empty when there is none.
  std::string skeleton_on(int node);

  void check_objects(const json& roots);

  // A fighter's state animations must be animations of its own skeleton.
  void check_state_list(const json& c, int n, const std::string& at);

  // ---------------------------------------------------------------- state

  Content_Report& report_;
  fs::path content_, root_, req_path_;
  std::string req_shown_;
  json requirements_;
  std::string pending_, group_label_;
  int group_gaps_ = 0;
  std::map<std::string, Loaded<json>> json_;
  std::map<std::string, Loaded<eng::SkeletonData>> skeletons_;
  std::map<std::string, Loaded<eng::AnimatorController>> controllers_;
  std::map<std::string, std::unique_ptr<eng::FontGlyphs>> fonts_;
  std::map<std::string, std::set<std::string>> listings_;  // folder -> entry names
  std::string font_file_;          // the shipped font; texts without a font of their own use it
  bool check_data_texts_ = false;  // also check the texts data files show
  std::string file_;               // content-relative path of the data file being scanned
  std::vector<Node> nodes_;
  std::vector<std::map<std::string, int>> scopes_;  // id -> node, per id space
  std::vector<std::string>
      scope_template_;  // the template file of each id space (0: the file's own)
  std::map<std::string, std::set<std::string>> template_gaps_;  // template file -> its gaps
  std::deque<json> instances_;  // expanded template instances (stable addresses)
};

}  // namespace content_check
