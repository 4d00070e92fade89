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
#include <set>

#include "engine/anim/animator_controller.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json_read.hpp"
#include "engine/render/font_glyphs.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/template_overrides.hpp"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr const char* kRequirements = "content/requirements.json";

// ------------------------------------------------------------------ small helpers

const std::string* str(const json& o, const char* key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

std::string str_or(const json& o, const char* key, const std::string& fallback = {}) {
  const std::string* s = str(o, key);
  return s ? *s : fallback;
}

const json& member(const json& o, const char* key) {
  static const json kNull;
  if (!o.is_object()) return kNull;
  auto it = o.find(key);
  return it == o.end() ? kNull : *it;
}

const json& list(const json& o, const char* key) {
  static const json kEmpty = json::array();
  const json& m = member(o, key);
  return m.is_array() ? m : kEmpty;
}

std::string in_quotes(const std::string& s) {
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

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g s", s);
  return buf;
}

std::string percent(double f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g %%", f * 100);
  return buf;
}

std::string needed(const json& item) {
  const std::string* by = str(item, "needed_by");
  return by ? " (needed by " + *by + ")" : std::string();
}

bool ends_with_ci(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

// A string a data file uses to name a file: no white space and a file type
// the game reads. Texts ("移动 WASD / 摇杆") and names ("hit_vxf_1") are not.
bool names_a_file(const std::string& s) {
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
  Checker(const Content_Check::Options& o, Content_Report& r) : report_(r) {
    content_ = fs::path(o.content_dir).lexically_normal();
    if (content_.filename().empty())
      content_ = content_.parent_path();  // "data/" names the folder too
    root_ = o.root_dir.empty() ? content_.parent_path() : fs::path(o.root_dir).lexically_normal();
    req_path_ = o.requirements.empty() ? (content_ / kRequirements) : fs::path(o.requirements);
  }

  void run() {
    const json* req = load_requirements();
    if (req) {
      check_shape(*req, requirements_shape(), "");
      check_scenes(member(*req, "scenes"));
      check_layers(member(*req, "layers"));
      check_tables(member(*req, "tables"));
      check_fighters(member(*req, "fighters"));
      for (auto& a : list(*req, "animators")) check_animator(a);
      check_audio(member(*req, "audio"));
      check_heads(member(*req, "heads"));
      for (auto& f : list(*req, "scene_fields")) check_scene_field(f);
      check_font(member(*req, "font"));
    }
    scan_data(req);
  }

 private:
  // ---------------------------------------------------------------- issues

  // One gap found in a file; in a group marked pending it goes to the pending list.
  void gap(const std::string& file, const std::string& message) {
    Content_Issue issue{file, message};
    if (pending_.empty()) {
      report_.issues.push_back(std::move(issue));
    } else {
      issue.message += " [pending: " + pending_ + "]";
      report_.pending.push_back(std::move(issue));
    }
    ++group_gaps_;
  }

  // A gap that no pending mark excuses (a fault of the requirements file itself).
  void gap_now(const std::string& file, const std::string& message) {
    report_.issues.push_back({file, message});
  }

  // A requirement group; its "pending" mark turns its gaps into pending ones.
  void begin_group(const json& group, const std::string& label) {
    pending_ = str_or(group, "pending");
    group_label_ = label;
    group_gaps_ = 0;
  }
  void end_group() {
    if (!pending_.empty() && group_gaps_ == 0)
      report_.pending_but_complete.push_back(group_label_ + " (marked pending: " + pending_ + ")");
    pending_.clear();
  }

  // ---------------------------------------------------------------- paths

  std::string shown(const std::string& content_rel) const { return "data/" + content_rel; }

  // How a file on disk is named in the report: relative to the root when inside it.
  std::string shown(const fs::path& p) const {
    fs::path rel = p.lexically_normal().lexically_relative(root_);
    if (!rel.empty() && rel.native().rfind("..", 0) != 0) return rel.generic_string();
    rel = p.lexically_normal().lexically_relative(content_);
    if (!rel.empty() && rel.native().rfind("..", 0) != 0) return shown(rel.generic_string());
    return p.generic_string();
  }

  static bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
  }

  // Whether base/rel exists spelled exactly so, also where the file system
  // ignores case: a phone's asset storage does not ("vxf.json" is not "Vxf.json").
  bool exists_exactly(const fs::path& base, const fs::path& rel) {
    if (rel.empty()) return false;
    fs::path dir = base;
    for (const fs::path& part : rel) {
      if (part == "." || part.empty()) continue;
      if (part == "..") return exists(base / rel);  // rare; the plain test then
      const std::set<std::string>& names = listing(dir);
      if (!names.count(part.string())) return false;
      dir /= part;
    }
    return true;
  }

  // The entry names of a folder, read once; empty when it is not one.
  const std::set<std::string>& listing(const fs::path& dir) {
    auto it = listings_.find(dir.string());
    if (it != listings_.end()) return it->second;
    std::set<std::string> names;
    std::error_code ec;
    for (auto e = fs::directory_iterator(dir, ec); !ec && e != fs::directory_iterator();
         e.increment(ec))
      names.insert(e->path().filename().string());
    return listings_.emplace(dir.string(), std::move(names)).first->second;
  }

  // A file a data file names: absolute, relative to the root ("assets/..."),
  // to the content folder ("skeletons/..."), or to assets/ ("sfx/hit_1.wav").
  bool file_exists(const std::string& s) {
    fs::path p(s);
    if (p.is_absolute()) return exists(p);
    return exists_exactly(root_, p) || exists_exactly(content_, p) ||
           exists_exactly(root_ / "assets", p);
  }

  fs::path root_file(const std::string& s) const {
    fs::path p(s);
    return p.is_absolute() ? p : root_ / p;
  }

  // ---------------------------------------------------------------- the requirements' shape

  // What each group of the requirements file may hold: an object lists its keys,
  // a list holds its element's shape, "" is a plain value. A misspelt key
  // ("event" for "events") would silently drop a check, so it is an error.
  static const json& requirements_shape() {
    static const json shape = [] {
      json event = {{"name", ""},   {"before", ""}, {"after", ""},
                    {"at_end", ""}, {"why", ""},    {"string_is_animation_of", ""}};
      json named = {{"name", ""}, {"needed_by", ""}};
      json animation = named;
      animation.update({{"events", json::array({event})},
                        {"min_seconds", ""},
                        {"min_seconds_why", ""},
                        {"same_length_as", ""},
                        {"same_length_why", ""}});
      json state = named;
      state.update({{"events", json::array({event})}, {"loop", ""}, {"loop_why", ""}});
      return json{{"format", ""},
                  {"about", ""},
                  {"scenes", {{"folder", ""}, {"pending", ""}, {"names", json::array({named})}}},
                  {"layers", {{"file", ""}, {"pending", ""}, {"names", json::array({named})}}},
                  {"tables",
                   {{"file", ""},
                    {"pending", ""},
                    {"lists",
                     json::array({{{"list", ""}, {"key", ""}, {"names", json::array({named})}}})}}},
                  {"fighters",
                   {{"min_animation_seconds", ""},
                    {"min_animation_reason", ""},
                    {"kinds", json::array({{{"kind", ""},
                                            {"skeleton", ""},
                                            {"pending", ""},
                                            {"animations", json::array({animation})},
                                            {"skins", json::array({named})},
                                            {"bones", json::array({named})}}})}}},
                  {"animators", json::array({{{"template", ""},
                                              {"file", ""},
                                              {"who", ""},
                                              {"pending", ""},
                                              {"states", json::array({state})}}})},
                  {"audio",
                   {{"table", ""},
                    {"groups_file", ""},
                    {"pending", ""},
                    {"categories", json::array({{{"name", ""}, {"value", ""}, {"needed_by", ""}}})},
                    {"sounds", json::array({{{"type", ""}, {"name", ""}, {"needed_by", ""}}})},
                    {"groups", json::array({{{"owner", ""}, {"name", ""}, {"needed_by", ""}}})},
                    {"music", json::array({named})}}},
                  {"heads",
                   {{"table", ""},
                    {"manifest", ""},
                    {"needed_by", ""},
                    {"pending", ""},
                    {"identities", json::array({{{"name", ""}, {"value", ""}}})}}},
                  {"scene_fields", json::array({{{"file", ""},
                                                 {"component", ""},
                                                 {"path", ""},
                                                 {"pending", ""},
                                                 {"names", json::array({named})}}})},
                  {"font",
                   {{"file", ""},
                    {"data_texts", ""},
                    {"pending", ""},
                    {"texts", json::array({{{"text", ""}, {"needed_by", ""}}})}}}};
    }();
    return shape;
  }

  void check_shape(const json& v, const json& shape, const std::string& where) {
    std::string at = where.empty() ? "" : where + ": ";
    if (shape.is_object()) {
      if (!v.is_object()) {
        gap_now(req_shown_, at + "expected an object");
        return;
      }
      for (auto& [key, value] : v.items()) {
        auto it = shape.find(key);
        std::string path = where.empty() ? key : where + "." + key;
        if (it == shape.end())
          gap_now(req_shown_,
                  (where.empty() ? "" : where + ": ") + "unknown key " + in_quotes(key));
        else
          check_shape(value, *it, path);
      }
    } else if (shape.is_array()) {
      if (!v.is_array()) {
        gap_now(req_shown_, at + "expected a list");
        return;
      }
      for (size_t i = 0; i < v.size(); ++i)
        check_shape(v[i], shape[0], where + "[" + std::to_string(i) + "]");
    } else if (v.is_object() || v.is_array()) {
      gap_now(req_shown_, at + "expected a single value");
    }
  }

  // ---------------------------------------------------------------- loading

  const json* load_requirements() {
    req_shown_ = shown(req_path_);
    auto text = eng::files::read_all(req_path_.string());
    if (!text) {
      gap(req_shown_, "file missing (it lists what the content must hold)");
      return nullptr;
    }
    try {
      requirements_ = json::parse(*text);
    } catch (const std::exception& e) {
      gap(req_shown_, std::string("cannot be read: ") + e.what());
      return nullptr;
    }
    if (str_or(requirements_, "format") != "content-requirements/1") {
      gap(req_shown_, "format must be \"content-requirements/1\"");
      return nullptr;
    }
    return &requirements_;
  }

  // A JSON file of the content folder, parsed once. A missing file is reported
  // (once) when why is given; a bad one always (once).
  const json* data_json(const std::string& rel, const char* why = nullptr) {
    if (rel.empty()) {
      if (why) gap_now(req_shown_, std::string("a group names no file for ") + why);
      return nullptr;
    }
    auto it = json_.find(rel);
    if (it == json_.end()) {
      Loaded<json> l;
      fs::path p = content_ / rel;
      if (!exists_exactly(content_, rel)) {
        l.absent = true;
      } else if (auto text = eng::files::read_all(p.string())) {
        try {
          l.value = remembered<json>(
              rel, *text, [&] { return std::make_shared<json>(eng::json_read::parse(*text, rel)); });
        } catch (const eng::DataError& e) {
          gap(shown(rel), "cannot be read: " + e.located());
        }
      } else {
        gap(shown(rel), "cannot be read");
      }
      it = json_.emplace(rel, std::move(l)).first;
    }
    Loaded<json>& l = it->second;
    if (l.absent && why && !l.absent_reported) {
      l.absent_reported = true;
      gap(shown(rel), std::string("file missing (") + why + ")");
    }
    return l.value.get();
  }

  template <class T, class Parse>
  const T* data_asset(std::map<std::string, Loaded<T>>& cache, const std::string& rel,
                      const char* why, Parse parse) {
    auto it = cache.find(rel);
    if (it == cache.end()) {
      Loaded<T> l;
      fs::path p = content_ / rel;
      if (!exists_exactly(content_, rel)) {
        l.absent = true;
      } else if (auto text = eng::files::read_all(p.string())) {
        try {
          l.value = remembered<T>(rel, *text, [&] { return parse(*text, rel); });
        } catch (const eng::DataError& e) {
          // The report lists the error under its file already.
          gap(shown(rel), "cannot be read: " + e.located());
        }
      } else {
        gap(shown(rel), "cannot be read");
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

  const eng::SkeletonData* skeleton(const std::string& rel, const char* why = nullptr) {
    return data_asset<eng::SkeletonData>(skeletons_, rel, why, &eng::SkeletonData::parse);
  }
  const eng::AnimatorController* controller(const std::string& rel, const char* why = nullptr) {
    return data_asset<eng::AnimatorController>(controllers_, rel, why,
                                               &eng::AnimatorController::parse);
  }

  eng::FontGlyphs* font(const std::string& file) {
    auto it = fonts_.find(file);
    if (it == fonts_.end()) {
      auto f = std::make_unique<eng::FontGlyphs>(root_file(file).string());
      if (!f->ok() && file_exists(file))  // a missing file is the path scan's to report
        gap(shown(root_file(file)), "cannot be opened as a font: " + f->error());
      it = fonts_.emplace(file, std::move(f)).first;
    }
    return it->second->ok() ? it->second.get() : nullptr;
  }

  // ---------------------------------------------------------------- scenes, layers, tables

  void check_scenes(const json& g) {
    if (g.is_null()) return;
    begin_group(g, "scenes");
    std::string folder = str_or(g, "folder", "scenes");
    for (auto& item : list(g, "names")) {
      std::string name = str_or(item, "name");
      ++report_.checked;
      if (!exists_exactly(content_, fs::path(folder) / (name + ".json")))
        gap(shown(folder + "/" + name + ".json"),
            "scene " + in_quotes(name) + " missing" + needed(item));
    }
    end_group();
  }

  void check_layers(const json& g) {
    if (g.is_null()) return;
    begin_group(g, "layers");
    std::string file = str_or(g, "file", "layers.json");
    const json* data = data_json(file, "the physics layers");
    std::set<std::string> have;
    if (data)
      for (auto& l : list(*data, "layers"))
        if (l.is_string()) have.insert(l.get<std::string>());
    for (auto& item : list(g, "names")) {
      std::string name = str_or(item, "name");
      ++report_.checked;
      if (data && !have.count(name))
        gap(shown(file), "layer " + in_quotes(name) + " missing" + needed(item));
    }
    end_group();
  }

  void check_tables(const json& g) {
    if (g.is_null()) return;
    begin_group(g, "tables");
    std::string file = str_or(g, "file");
    const json* data = data_json(file, "the character and skill table");
    for (auto& l : list(g, "lists")) {
      std::string name = str_or(l, "list"), key = str_or(l, "key");
      std::set<std::string> have;
      if (data)
        for (auto& row : list(*data, name.c_str())) have.insert(str_or(row, key.c_str()));
      for (auto& item : list(l, "names")) {
        std::string row = str_or(item, "name");
        ++report_.checked;
        if (data && !have.count(row))
          gap(shown(file), "row " + in_quotes(row) + " missing from " + name + needed(item));
      }
    }
    end_group();
  }

  // ---------------------------------------------------------------- skeletons

  // The keys named in a requirement: present, and each in its place in the clip.
  void check_keys(const std::string& file, const std::string& what,
                  const std::vector<eng::EventKey>& events, double duration, const json& item) {
    for (auto& ev : list(item, "events")) {
      std::string name = str_or(ev, "name");
      ++report_.checked;
      bool found = false;
      for (auto& e : events) {
        if (e.name != name) continue;
        found = true;
        std::string why = str_or(ev, "why");
        std::string because = why.empty() ? "" : ": " + why;
        const json& before = member(ev, "before");
        const json& after = member(ev, "after");
        if (before.is_number() && !(e.time < before.get<double>() * duration))
          gap(file, what + ": key " + in_quotes(name) + " at " + seconds(e.time) +
                        " is not before " + percent(before.get<double>()) + " of its " +
                        seconds(duration) + because);
        if (after.is_number() && e.time < after.get<double>() * duration)
          gap(file, what + ": key " + in_quotes(name) + " at " + seconds(e.time) + " is before " +
                        percent(after.get<double>()) + " of its " + seconds(duration) + because);
        bool at_end = member(ev, "at_end").is_boolean() && member(ev, "at_end").get<bool>();
        if (at_end && std::fabs(e.time - duration) > 1e-3)
          gap(file, what + ": key " + in_quotes(name) + " at " + seconds(e.time) +
                        " is not at the end (" + seconds(duration) + ")" + because);
        // A key whose text argument names an animation the handler plays on a skeleton.
        if (const std::string* rel = str(ev, "string_is_animation_of")) {
          const eng::SkeletonData* sk = skeleton(*rel, "a key's argument names its animations");
          if (sk && !sk->find_animation(e.string_value))
            gap(file, what + ": key " + in_quotes(name) + " at " + seconds(e.time) + " plays " +
                          in_quotes(e.string_value) + ", which " + shown(*rel) + " does not have");
        }
      }
      if (!found) gap(file, what + " has no key " + in_quotes(name) + needed(item));
    }
  }

  void check_fighters(const json& g) {
    if (g.is_null()) return;
    double min_len = member(g, "min_animation_seconds").is_number()
                         ? member(g, "min_animation_seconds").get<double>()
                         : 0;
    std::string min_why = str_or(g, "min_animation_reason");
    for (auto& kind : list(g, "kinds")) {
      std::string label = "fighter " + str_or(kind, "kind");
      begin_group(kind, label);
      std::string rel = str_or(kind, "skeleton");
      std::string why = "the skeleton of the " + str_or(kind, "kind") + " kind";
      const eng::SkeletonData* sk = skeleton(rel, why.c_str());
      ++report_.checked;
      std::string file = shown(rel);
      if (sk) {
        for (auto& item : list(kind, "animations")) {
          std::string name = str_or(item, "name");
          ++report_.checked;
          const eng::Animation* a = sk->find_animation(name);
          if (!a) {
            gap(file, "animation " + in_quotes(name) + " missing" + needed(item));
            continue;
          }
          std::string what = "animation " + in_quotes(name);
          if (min_len > 0 && !(a->duration > min_len))
            gap(file, what + " lasts " + seconds(a->duration) + "; it must last more than " +
                          seconds(min_len) + (min_why.empty() ? "" : " (" + min_why + ")"));
          if (member(item, "min_seconds").is_number()) {
            double m = member(item, "min_seconds").get<double>();
            if (a->duration < m)
              gap(file,
                  what + " lasts " + seconds(a->duration) + "; it must last at least " +
                      seconds(m) + " (" +
                      str_or(item, "min_seconds_why", "needed by " + str_or(item, "needed_by")) +
                      ")");
          }
          if (const std::string* other = str(item, "same_length_as")) {
            const eng::Animation* b = sk->find_animation(*other);
            if (b && std::fabs(a->duration - b->duration) > 1e-4)
              gap(file,
                  what + " lasts " + seconds(a->duration) + ", " + in_quotes(*other) + " " +
                      seconds(b->duration) + "; they must be equally long (" +
                      str_or(item, "same_length_why", "needed by " + str_or(item, "needed_by")) +
                      ")");
          }
          check_keys(file, what, a->events, a->duration, item);
        }
        for (auto& item : list(kind, "skins")) {
          std::string name = str_or(item, "name");
          ++report_.checked;
          if (!sk->find_skin(name))
            gap(file, "skin " + in_quotes(name) + " missing" + needed(item));
        }
        for (auto& item : list(kind, "bones")) {
          std::string name = str_or(item, "name");
          ++report_.checked;
          if (sk->find_bone(name) < 0)
            gap(file, "bone " + in_quotes(name) + " missing" + needed(item));
        }
      }
      end_group();
    }
  }

  // ---------------------------------------------------------------- animators

  // The controller of the first Animator in a template's tree.
  std::string template_controller(const std::string& rel, const std::string& who) {
    const json* t = data_json(rel, who.c_str());
    if (!t) return {};
    std::vector<const json*> todo{&member(*t, "object")};
    while (!todo.empty()) {
      const json* o = todo.front();
      todo.erase(todo.begin());
      for (auto& c : list(*o, "components"))
        if (str_or(c, "type") == "Animator") return str_or(c, "controller");
      for (auto& ch : list(*o, "children")) todo.push_back(&ch);
    }
    gap(shown(rel), "no Animator with a controller (" + who + " plays its states through one)");
    return {};
  }

  void check_animator(const json& g) {
    std::string who = str_or(g, "who", "an animator");
    begin_group(g, "animator of " + who);
    std::string rel =
        str(g, "template") ? template_controller(str_or(g, "template"), who) : str_or(g, "file");
    ++report_.checked;
    const eng::AnimatorController* c =
        rel.empty() ? nullptr : controller(rel, ("the animator controller of " + who).c_str());
    if (c) {
      std::string file = shown(rel);
      for (auto& item : list(g, "states")) {
        std::string name = str_or(item, "name");
        ++report_.checked;
        const eng::AnimatorState* s = c->find(name);
        if (!s) {
          gap(file, "state " + in_quotes(name) + " missing" + needed(item));
          continue;
        }
        std::string what = "state " + in_quotes(name);
        const json& loop = member(item, "loop");
        std::string why = str_or(item, "loop_why");
        std::string because = why.empty() ? "" : " (" + why + ")";
        if (loop.is_boolean() && loop.get<bool>() != s->loop)
          gap(file, what + (s->loop ? " loops; it must play once" : " plays once; it must loop") +
                        because);
        if (!(s->length > 0)) gap(file, what + " has no length" + needed(item));
        check_keys(file, what, s->events, s->length, item);
      }
    }
    end_group();
  }

  // ---------------------------------------------------------------- audio

  void check_audio(const json& g) {
    if (g.is_null()) return;
    begin_group(g, "audio");
    std::string table_rel = str_or(g, "table");
    const json* table = data_json(table_rel, "the audio table");
    std::string table_file = shown(table_rel);
    std::map<std::string, int> values;  // category name -> enum value
    for (auto& c : list(g, "categories"))
      values[str_or(c, "name")] =
          member(c, "value").is_number_integer() ? member(c, "value").get<int>() : -1;
    auto is_type = [&](const json& l, const std::string& type) {
      const json& t = member(l, "Type");
      if (t.is_string()) return t.get<std::string>() == type;
      return t.is_number_integer() && values.count(type) && t.get<int>() == values[type];
    };
    if (table) {
      for (auto& c : list(g, "categories")) {
        std::string type = str_or(c, "name");
        int n = 0;
        for (auto& l : list(*table, "Audio_item_Tabl")) n += is_type(l, type) ? 1 : 0;
        ++report_.checked;
        if (n == 0) gap(table_file, "no list of type " + in_quotes(type) + needed(c));
        if (n > 1)
          gap(table_file, std::to_string(n) + " lists of type " + in_quotes(type) +
                              "; only the first is ever read");
      }
      for (auto& item : list(g, "sounds")) {
        std::string type = str_or(item, "type"), name = str_or(item, "name");
        ++report_.checked;
        const json* first = nullptr;
        for (auto& l : list(*table, "Audio_item_Tabl"))
          if (is_type(l, type)) {
            first = &l;
            break;
          }
        if (!first) continue;  // reported with the categories
        const json* found = nullptr;
        for (auto& s : list(*first, "Auido_item_list"))
          if (str_or(s, "Audio_name") == name) {
            found = &s;
            break;
          }
        if (!found)
          gap(table_file,
              "sound " + in_quotes(name) + " missing from the " + type + " list" + needed(item));
        else if (str_or(*found, "Auido_clip").empty())
          gap(table_file, "sound " + in_quotes(name) + " has no clip" + needed(item));
      }
    }
    std::string groups_rel = str_or(g, "groups_file");
    const json* groups =
        groups_rel.empty() ? nullptr : data_json(groups_rel, "the sound groups and the music");
    std::string groups_file = shown(groups_rel);
    if (groups) {
      for (auto& item : list(g, "groups")) {
        std::string owner = str_or(item, "owner"), name = str_or(item, "name");
        ++report_.checked;
        const json* entry = nullptr;
        const char* list_key = "audio_data_list";
        if (owner.rfind("Audio_Play/", 0) == 0) {
          const json& e = member(member(*groups, "Audio_Play"), owner.substr(11).c_str());
          if (e.is_object()) entry = &e;
          list_key = "audio_list";
        } else {
          const json& e = member(*groups, owner.c_str());
          if (e.is_object()) entry = &e;
        }
        if (!entry) {
          gap(groups_file,
              "group " + in_quotes(name) + " missing: no entry for " + owner + needed(item));
          continue;
        }
        const json* found = nullptr;
        for (auto& d : list(*entry, list_key))
          if (str_or(d, "audio_name") == name) {
            found = &d;
            break;
          }
        if (!found) {
          gap(groups_file, "group " + in_quotes(name) + " of " + owner + " missing" + needed(item));
          continue;
        }
        const json& clips = list(*found, "audio_list");
        if (clips.empty())
          gap(groups_file,
              "group " + in_quotes(name) + " of " + owner + " is empty" + needed(item));
        for (auto& clip : clips)
          if (!clip.is_string() || clip.get<std::string>().empty())
            gap(groups_file,
                "group " + in_quotes(name) + " of " + owner + " has an empty clip" + needed(item));
      }
      for (auto& item : list(g, "music")) {
        std::string name = str_or(item, "name");
        ++report_.checked;
        if (str_or(member(*groups, "music"), name.c_str()).empty())
          gap(groups_file, "music " + in_quotes(name) + " missing" + needed(item));
      }
    }
    end_group();
  }

  // ---------------------------------------------------------------- head icons

  void check_heads(const json& g) {
    if (g.is_null()) return;
    begin_group(g, "head icons");
    std::string table_rel = str_or(g, "table"), manifest_rel = str_or(g, "manifest");
    const json* table = data_json(table_rel, "the HUD's head icons");
    const json* manifest = data_json(manifest_rel, "the texture list");
    std::set<std::string> textures;
    if (manifest)
      for (auto& t : list(*manifest, "textures")) textures.insert(str_or(t, "name"));
    std::string why = str_or(g, "needed_by");
    std::string because = why.empty() ? "" : " (needed by " + why + ")";
    for (auto& id : list(g, "identities")) {
      std::string name = str_or(id, "name");
      ++report_.checked;
      if (!table) continue;
      const json* found = nullptr;
      for (auto& h : list(*table, "head_List"))
        if (str_or(h, "name") == name) {
          found = &h;
          break;
        }
      if (!found) {
        gap(shown(table_rel), "no head for " + in_quotes(name) + because);
        continue;
      }
      const json& v = member(*found, "value");
      if (member(id, "value").is_number_integer() &&
          (!v.is_number_integer() || v != member(id, "value")))
        gap(shown(table_rel), "the head of " + in_quotes(name) + " has value " + v.dump() + "; " +
                                  in_quotes(name) + " is " + member(id, "value").dump());
      std::string icon = str_or(*found, "head_icon");
      if (manifest && !textures.count(icon))
        gap(shown(manifest_rel),
            "texture " + in_quotes(icon) + " missing (the head of " + in_quotes(name) + ")");
    }
    end_group();
  }

  // ---------------------------------------------------------------- names in scene fields

  // The text values at a field path ("Level_Enemy.Level_Name") of a component;
  // lists on the way are walked element by element.
  static void field_values(const json& v, const std::vector<std::string>& path, size_t step,
                           std::set<std::string>& out) {
    if (v.is_array()) {
      for (auto& e : v) field_values(e, path, step, out);
    } else if (step == path.size()) {
      if (v.is_string()) out.insert(v.get<std::string>());
    } else if (v.is_object() && v.contains(path[step])) {
      field_values(v[path[step]], path, step + 1, out);
    }
  }

  static void components_of(const json& v, const std::string& type, std::vector<const json*>& out) {
    if (v.is_object()) {
      if (str_or(v, "type") == type) out.push_back(&v);
      for (auto& [k, e] : v.items()) components_of(e, type, out);
    } else if (v.is_array()) {
      for (auto& e : v) components_of(e, type, out);
    }
  }

  // Names the code compares against values a scene's components hold (room names).
  void check_scene_field(const json& g) {
    std::string rel = str_or(g, "file"), type = str_or(g, "component"), field = str_or(g, "path");
    begin_group(g, type + "." + field + " in " + shown(rel));
    const json* scene = data_json(rel, "the scene whose objects hold these names");
    std::vector<std::string> path;
    for (size_t start = 0; start <= field.size();) {
      size_t dot = field.find('.', start);
      path.push_back(
          field.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    std::set<std::string> have;
    std::vector<const json*> components;
    if (scene) components_of(*scene, type, components);
    for (const json* c : components) field_values(*c, path, 0, have);
    for (auto& item : list(g, "names")) {
      std::string name = str_or(item, "name");
      ++report_.checked;
      if (scene && !have.count(name))
        gap(shown(rel), "no " + type + " with " + field + " " + in_quotes(name) + needed(item));
    }
    end_group();
  }

  // ---------------------------------------------------------------- font

  void check_font(const json& g) {
    if (g.is_null()) return;
    begin_group(g, "font");
    font_file_ = str_or(g, "file");
    ++report_.checked;
    if (!file_exists(font_file_))
      gap(shown(root_file(font_file_)), "file missing (the font the game ships)");
    eng::FontGlyphs* f = font(font_file_);
    for (auto& item : list(g, "texts")) {
      std::string text = str_or(item, "text");
      ++report_.checked;
      if (!f) continue;
      std::string lacking = f->missing(text);
      if (!lacking.empty())
        gap(shown(root_file(font_file_)),
            "no glyph for " + in_quotes(lacking) + " of " + in_quotes(text) + needed(item));
    }
    check_data_texts_ = member(g, "data_texts").is_boolean() && member(g, "data_texts").get<bool>();
    end_group();
  }

  // ---------------------------------------------------------------- the data scan

  void scan_data(const json* req) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(content_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());  // the report reads the same on every machine
    std::vector<std::string> scenes, templates;
    for (auto& p : files) {
      std::string rel = p.lexically_relative(content_).generic_string();
      // Requirement files name what must exist; the checks above look for it.
      if (p.lexically_normal() == req_path_.lexically_normal() || rel == kRequirements) continue;
      file_ = rel;
      // Skeletons and controllers load through the engine's own loaders, which
      // check them whole; a skeleton names files only in its region attachments.
      if (rel.rfind("skeletons/", 0) == 0) {
        if (const eng::SkeletonData* sk = skeleton(rel)) check_region_textures(*sk);
        continue;
      }
      if (rel.rfind("animators/", 0) == 0) {
        controller(rel);
        continue;
      }
      const json* j = data_json(rel);
      if (!j) continue;
      file_ = rel;
      walk_values(*j, "");
      if (rel.rfind("scenes/", 0) == 0) scenes.push_back(rel);
      if (rel.rfind("templates/", 0) == 0) templates.push_back(rel);
    }
    // Templates first: an instance in a scene then repeats none of its template's gaps.
    for (auto& rel : templates) {
      file_ = rel;
      if (member(*data_json(rel), "object").is_object())
        check_objects(json::array({member(*data_json(rel), "object")}));
    }
    for (auto& rel : scenes) {
      file_ = rel;
      check_objects(list(*data_json(rel), "objects"));
    }
    load_templates(templates);
  }

  // Every template through the engine's own template check (the one a spawn
  // runs on first use): component types, field names and types, references.
  void load_templates(const std::vector<std::string>& templates) {
    std::string folder = eng::PrefabLibrary::folder();
    eng::PrefabLibrary::set_folder((content_ / "templates").string());
    for (auto& rel : templates) {
      std::string name = rel.substr(10, rel.size() - 15);  // "templates/" NAME ".json"
      ++report_.checked;
      try {
        eng::PrefabLibrary::get(name);
      } catch (const std::exception& e) {
        std::string error = e.what();
        std::string full = (content_ / rel).string();
        if (error.rfind(full, 0) == 0) error = error.substr(full.size());
        if (error.rfind(": ", 0) == 0) error = error.substr(2);
        gap(shown(rel), "the template loader refuses it: " + error);
      }
    }
    eng::PrefabLibrary::set_folder(
        folder);  // as the game had it (this also forgets the checked copies)
  }

  void check_region_textures(const eng::SkeletonData& sk) {
    std::set<std::string> textures;
    std::vector<const eng::Skin*> skins;
    for (auto& skin : sk.skins()) skins.push_back(skin.get());
    int names = static_cast<int>(sk.attachment_names().size());
    for (const eng::Skin* skin : skins)
      for (int slot = 0; slot < static_cast<int>(sk.slots().size()); ++slot)
        for (int name = 0; name < names; ++name)
          if (const eng::Attachment* a = skin->find(slot, name))
            if (a->kind == eng::Attachment::Kind::Region && !a->texture.empty())
              textures.insert(a->texture);
    for (auto& t : textures) {
      ++report_.checked;
      if (!file_exists(t))
        gap(shown(file_), "file " + in_quotes(t) + " missing (a region attachment's texture)");
    }
  }

  // A gap found in an object of the file being checked. In a template file it
  // is remembered, so that the template's instances do not report it again.
  // `rest` follows the object's path in the message.
  void object_gap(int node, const std::string& rest) {
    const Node& n = nodes_[node];
    if (n.scope == 0) {
      if (file_.rfind("templates/", 0) == 0) template_gaps_[file_].insert(n.tpath + rest);
    } else if (template_gaps_[scope_template_[n.scope]].count(n.tpath + rest)) {
      return;
    }
    gap(shown(file_), n.path + rest);
  }

  // Every file name and every shown text of a data file.
  void walk_values(const json& v, const std::string& where) {
    if (v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      if (names_a_file(s)) {
        ++report_.checked;
        if (!file_exists(s))
          gap(shown(file_), "file " + in_quotes(s) + " missing (named at " + where + ")");
      }
    } else if (v.is_array()) {
      for (size_t i = 0; i < v.size(); ++i)
        walk_values(v[i], where + "[" + std::to_string(i) + "]");
    } else if (v.is_object()) {
      for (auto& [key, value] : v.items()) {
        std::string at = where.empty() ? key : where + "." + key;
        if (key == "text" && value.is_string() && v.contains("type"))
          check_text(v, value.get<std::string>(), at);
        walk_values(value, at);
      }
    }
  }

  void check_text(const json& component, const std::string& text, const std::string& where) {
    if (!check_data_texts_ || text.empty()) return;
    std::string file = str_or(component, "font");
    if (file.empty()) file = font_file_;
    if (file.empty()) return;
    ++report_.checked;
    eng::FontGlyphs* f = font(file);
    if (!f) return;
    std::string lacking = f->missing(text);
    if (!lacking.empty())
      gap(shown(file_), "text " + in_quotes(text) + " at " + where + ": " + shown(root_file(file)) +
                            " has no glyph for " + in_quotes(lacking));
  }

  // A template instance with its template's tree and the overrides applied.
  const json* instantiate(const json& o, const std::string& where) {
    std::string name = str_or(o, "template");
    std::string rel = "templates/" + name + ".json";
    if (!exists_exactly(content_, rel)) {
      gap(shown(file_), where + ": template " + in_quotes(name) + " missing (" + shown(rel) + ")");
      return nullptr;
    }
    const json* t = data_json(rel);
    if (!t || !member(*t, "object").is_object()) return nullptr;
    json copy = member(*t, "object");
    for (const char* key : {"name", "id", "active"})
      if (o.contains(key)) copy[key] = o[key];
    const json& overrides = member(o, "overrides");
    if (!overrides.is_object()) return keep(std::move(copy));
    auto child_named = [](json& o, const std::string& part) -> json* {
      if (o.is_object() && o.contains("children"))
        for (auto& ch : o["children"])
          if (str_or(ch, "name") == part) return &ch;
      return nullptr;
    };
    auto component_of = [](json& o, const std::string& type) -> json* {
      if (o.is_object() && o.contains("components"))
        for (auto& c : o["components"])
          if (str_or(c, "type") == type) return &c;
      return nullptr;
    };
    eng::template_overrides::walk(
        overrides, copy, child_named, component_of,
        [](const std::string&, json& comp, const json& fields) {
          for (auto& [k, val] : fields.items()) comp[k] = val;
        },
        [&](const std::string& key, const eng::template_overrides::Target&,
            eng::template_overrides::Miss) {
          gap(shown(file_), where + ": override " + in_quotes(key) +
                                " names no component of template " + in_quotes(name));
        });
    return keep(std::move(copy));
  }

  const json* keep(json&& expanded) {
    instances_.push_back(std::move(expanded));
    return &instances_.back();
  }

  void collect(const json& o, int parent, int scope, const std::string& parent_path,
               const std::string& parent_tpath, int depth) {
    auto join = [](const std::string& a, const std::string& b) {
      return a.empty() ? b : a + "/" + b;
    };
    const json* obj = &o;
    std::string label = str_or(o, "name", str(o, "id") ? "@" + str_or(o, "id") : "(object)");
    std::string where = join(parent_path, label), twhere = join(parent_tpath, label);
    if (str(o, "template")) {
      // A template that contains itself: the template check reports it.
      if (depth > eng::kMaxObjectDepth) return;
      obj = instantiate(o, where);
      if (!obj) return;
      scopes_.emplace_back();
      std::string rel = "templates/" + str_or(o, "template") + ".json";
      scope_template_.push_back(rel);
      scope = static_cast<int>(scopes_.size()) - 1;
      where = join(parent_path, str_or(*obj, "name", "(object)"));
      twhere =
          str_or(member(*data_json(rel), "object"), "name", "(object)");  // the template's own name
    }
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back({obj, parent, scope, where, twhere});
    if (const std::string* id = str(*obj, "id")) scopes_[scope][*id] = index;
    for (auto& ch : list(*obj, "children")) collect(ch, index, scope, where, twhere, depth + 1);
  }

  // The object a "@id" field names: in the node's own id space, then the file's.
  int referenced(const json& component, const char* field, int node) {
    const std::string* ref = str(component, field);
    if (!ref || ref->size() < 2 || (*ref)[0] != '@') return -1;
    std::string id = ref->substr(1);
    auto& own = scopes_[nodes_[node].scope];
    if (auto it = own.find(id); it != own.end()) return it->second;
    if (auto it = scopes_[0].find(id); it != scopes_[0].end()) return it->second;
    return -1;
  }

  const json* component_of(int node, const std::string& type) {
    for (auto& c : list(*nodes_[node].obj, "components"))
      if (str_or(c, "type") == type) return &c;
    return nullptr;
  }

  bool below(int node, int ancestor) const {
    for (int n = node; n >= 0; n = nodes_[n].parent)
      if (n == ancestor) return true;
    return false;
  }

  // The skeleton file of a SkeletonAnimation on the node; empty when there is none.
  std::string skeleton_on(int node) {
    const json* c = node >= 0 ? component_of(node, "SkeletonAnimation") : nullptr;
    return c ? str_or(*c, "skeleton_data") : std::string();
  }

  void check_objects(const json& roots) {
    nodes_.clear();
    scopes_.assign(1, {});
    scope_template_.assign(1, {});
    instances_.clear();
    for (auto& r : roots) collect(r, -1, 0, "", "", 0);
    for (int n = 0; n < static_cast<int>(nodes_.size()); ++n) {
      for (auto& c : list(*nodes_[n].obj, "components")) {
        std::string type = str_or(c, "type");
        std::string at = ": " + type;  // follows the object's path
        if (type == "SkeletonAnimation") {
          std::string rel = str_or(c, "skeleton_data");
          const eng::SkeletonData* sk = rel.empty() ? nullptr : skeleton(rel);
          if (!sk) continue;
          std::string anim = str_or(c, "initial_animation"), skin = str_or(c, "initial_skin");
          ++report_.checked;
          if (!anim.empty() && !sk->find_animation(anim))
            object_gap(n, at + ".initial_animation " + in_quotes(anim) +
                              " is not an animation of " + shown(rel));
          if (!skin.empty() && !sk->find_skin(skin))
            object_gap(n,
                       at + ".initial_skin " + in_quotes(skin) + " is not a skin of " + shown(rel));
        } else if (type == "Animator") {
          std::string rel = str_or(c, "controller");
          if (!rel.empty())
            controller(rel);  // a bad file is reported; a missing one by the path scan
        } else if (type == "BoneFollower") {
          std::string bone = str_or(c, "bone_name");
          int owner = referenced(c, "skeleton", n);
          if (owner < 0)
            for (int p = n; p >= 0 && owner < 0; p = nodes_[p].parent)
              if (!skeleton_on(p).empty()) owner = p;
          std::string rel = skeleton_on(owner);
          const eng::SkeletonData* sk = rel.empty() ? nullptr : skeleton(rel);
          ++report_.checked;
          if (sk && !bone.empty() && sk->find_bone(bone) < 0)
            object_gap(n, at + ".bone_name " + in_quotes(bone) + " is not a bone of " + shown(rel));
        }
        if (member(c, "state_spine__list").is_array()) check_state_list(c, n, at);
      }
    }
  }

  // A fighter's state animations must be animations of its own skeleton.
  void check_state_list(const json& c, int n, const std::string& at) {
    int anim = referenced(c, "anim_trans", n);
    std::string rel = skeleton_on(anim);
    if (rel.empty())  // no anim_trans: the first skeleton in the fighter's tree
      for (int m = n; m < static_cast<int>(nodes_.size()) && rel.empty(); ++m)
        if (below(m, n)) rel = skeleton_on(m);
    const eng::SkeletonData* sk = rel.empty() ? nullptr : skeleton(rel);
    const json& states = member(c, "state_spine__list");
    for (size_t i = 0; i < states.size(); ++i) {
      std::string name = str_or(states[i], "state_anim");
      if (name.empty()) continue;
      ++report_.checked;
      std::string state = member(states[i], "type").is_string()
                              ? member(states[i], "type").get<std::string>()
                              : member(states[i], "type").dump();
      if (!sk) {
        if (rel.empty())
          object_gap(n, at + ": state " + state + " plays " + in_quotes(name) +
                            " but the fighter has no skeleton");
        continue;
      }
      if (!sk->find_animation(name))
        object_gap(n, at + ": state " + state + " plays " + in_quotes(name) + ", which " +
                          shown(rel) + " does not have");
    }
  }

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

}  // namespace

// ------------------------------------------------------------------ report

std::string Content_Report::text() const {
  std::string out;
  for (auto& i : issues) out += i.line() + "\n";
  if (!pending.empty()) {
    out += "pending (content still being made; not counted):\n";
    for (auto& i : pending) out += "  " + i.line() + "\n";
  }
  for (auto& g : pending_but_complete) out += "complete, the pending mark can go: " + g + "\n";
  out += "content check: ";
  out += issues.empty() ? "complete" : std::to_string(issues.size()) + " missing";
  out += ", " + std::to_string(checked) + " names, files and texts checked";
  if (!pending.empty()) out += ", " + std::to_string(pending.size()) + " pending";
  return out + "\n";
}

bool Content_Report::mentions(const std::string& text) const {
  for (auto& i : issues)
    if (i.line().find(text) != std::string::npos) return true;
  return false;
}

Content_Report Content_Check::run(const Options& options) {
  Content_Report report;
  Checker(options, report).run();
  return report;
}

int Content_Check::run_and_print(const Options& options, std::FILE* out) {
  Content_Report report = run(options);
  std::fputs(report.text().c_str(), out);
  std::fflush(out);
  return report.complete() ? 0 : 1;
}
