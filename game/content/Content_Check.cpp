/*
 * Drives the whole content check and holds what the group checks share: recording gaps, resolving
 * paths, loading files through caches and writing the report. run loads the requirements, tests
 * their shape, passes each section to its check and ends with a scan of the data. Each check calls
 * begin_group, reports through gap and closes with end_group, and the pending mark of the open
 * group decides which list a gap goes to. Files are loaded once per run and failures are cached
 * too, so a bad file is not reported again by each check that asks for it.
 */
#include "game/content/Content_Checker.hpp"

namespace content_check {

// With only the content folder "game/data/" given, content_ becomes "game/data", root_ becomes
// "game" and the requirements are looked for inside content_.
Checker::Checker(const Content_Check::Options& o, Content_Report& r) : report_(r) {
  content_ = fs::path(o.content_dir).lexically_normal();
  if (content_.filename().empty())
    content_ = content_.parent_path();  // "data/" names the folder too
  root_ = o.root_dir.empty() ? content_.parent_path() : fs::path(o.root_dir).lexically_normal();
  req_path_ = o.requirements.empty() ? (content_ / kRequirements) : fs::path(o.requirements);
}

void Checker::run() {
  const json* req = load_requirements();
  if (req) {
    // The checks look keys up by name and fall back to defaults, so a misspelled key would quietly
    // turn a test off. The shape test reports it first.
    check_shape(*req, requirements_shape(), "");
    check_scenes(member(*req, "scenes"));
    check_layers(member(*req, "layers"));
    check_tables(member(*req, "tables"));
    check_fighters(member(*req, "fighters"));
    for (auto& a : list(*req, "animators")) check_animator(a);
    check_audio(member(*req, "audio"));
    check_heads(member(*req, "heads"));
    for (auto& f : list(*req, "scene_fields")) check_scene_field(f);
    // Must stay ahead of check_texts, which takes the font from font_file_ and skips its glyph
    // tests while that is empty.
    check_font(member(*req, "font"));
    check_texts(member(*req, "texts"));
  }
  // Runs even when the requirements could not be loaded; req is null then.
  scan_data(req);
}

// In a pending group the gap goes to the separate pending list, which does not add to the number
// missing. It still raises group_gaps_, so end_group can tell whether the group is really
// unfinished.
void Checker::gap(const std::string& file, const std::string& message) {
  Content_Issue issue{file, message};
  if (pending_.empty()) {
    report_.issues.push_back(std::move(issue));
  } else {
    issue.message += " [pending: " + pending_ + "]";
    report_.pending.push_back(std::move(issue));
  }
  ++group_gaps_;
}

// Ignores the pending mark, so the issue always counts. The callers here use it for mistakes in
// the requirements file itself, which unfinished content does not excuse.
void Checker::gap_now(const std::string& file, const std::string& message) {
  report_.issues.push_back({file, message});
}

// Groups do not nest: opening one overwrites the mark, label and count of the one before.
void Checker::begin_group(const json& group, const std::string& label) {
  pending_ = str_or(group, "pending");
  group_label_ = label;
  group_gaps_ = 0;
}

void Checker::end_group() {
  if (!pending_.empty() && group_gaps_ == 0)
    report_.pending_but_complete.push_back(group_label_ + " (marked pending: " + pending_ + ")");
  // Needed so that gaps recorded after the group are not filed under its pending mark.
  pending_.clear();
}

std::string Checker::shown(const fs::path& p) const {
  fs::path rel = p.lexically_normal().lexically_relative(root_);
  // An empty result means that no relative path exists, and one starting with ".." leads out of
  // the base; in both cases the next base is tried. The work is purely lexical, so it also names
  // files that do not exist.
  if (!rel.empty() && rel.native().rfind("..", 0) != 0) return rel.generic_string();
  rel = p.lexically_normal().lexically_relative(content_);
  if (!rel.empty() && rel.native().rfind("..", 0) != 0) return shown(rel.generic_string());
  return p.generic_string();
}

bool Checker::exists(const fs::path& p) {
  std::error_code ec;
  // The error_code form makes a failed query count as absent instead of throwing.
  return fs::exists(p, ec);
}

// Compares each part of the path with the real directory listing, so a name that differs only in
// case fails even on a file system that ignores case. With "Scenes/a.json" and a folder called
// "scenes", the first part already fails.
bool Checker::exists_exactly(const fs::path& base, const fs::path& rel) {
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

// A missing or unreadable directory gives an empty set, and that is cached as well. Files created
// after the first listing of a directory are not seen.
const std::set<std::string>& Checker::listing(const fs::path& dir) {
  auto it = listings_.find(dir.string());
  if (it != listings_.end()) return it->second;
  std::set<std::string> names;
  std::error_code ec;
  for (auto e = fs::directory_iterator(dir, ec); !ec && e != fs::directory_iterator();
       e.increment(ec))
    names.insert(e->path().filename().string());
  return listings_.emplace(dir.string(), std::move(names)).first->second;
}

bool Checker::file_exists(const std::string& s) {
  fs::path p(s);
  if (p.is_absolute()) return exists(p);
  // A relative name may stand under the root, the content folder or the root's assets folder; one
  // match is enough.
  return exists_exactly(root_, p) || exists_exactly(content_, p) ||
         exists_exactly(root_ / "assets", p);
}

fs::path Checker::root_file(const std::string& s) const {
  fs::path p(s);
  return p.is_absolute() ? p : root_ / p;
}

// A pattern for check_shape: an object lists the allowed keys, an array holds one element that
// describes all entries of the list, and "" stands for a single value. A key that a check starts
// to read must be added here too, or its use is reported as unknown.
const json& Checker::requirements_shape() {
  static const json shape = [] {
    // The json library turns a braced list of string and value pairs into an object, so lists are
    // spelled out with json::array.
    json event = {{"name", ""},   {"before", ""}, {"after", ""},
                  {"at_end", ""}, {"why", ""},    {"string_is_animation_of", ""}};
    json named = {{"name", ""}, {"needed_by", ""}};
    json animation = named;
    // Merges into the copy of named, so name and needed_by stay allowed.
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
                {"texts",
                 {{"folder", ""},
                  {"languages", json::array({""})},
                  {"shown_in", json::array({""})},
                  {"pending", ""}}},
                {"font",
                 {{"file", ""},
                  {"data_texts", ""},
                  {"pending", ""},
                  {"texts", json::array({{{"text", ""}, {"needed_by", ""}}})}}}};
  }();
  return shape;
}

// Only keys that are present are walked, so a missing key is no error, and a single value may be a
// number, text, boolean or null. The place grows with the recursion, from "fighters" to
// "fighters.kinds" to "fighters.kinds[0].skins[2]".
void Checker::check_shape(const json& v, const json& shape, const std::string& where) {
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

// Gives null after reporting a file that is missing, cannot be parsed or has another format. On
// success the pointer is to a member and stays valid as long as the Checker.
const json* Checker::load_requirements() {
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

std::optional<std::string> Checker::content_text(const std::string& rel) {
  try {
    return eng::files::read_content((content_ / rel).string());
  } catch (const eng::DataError& e) {
    gap(shown(rel), "cannot be read: " + e.located());
    return std::nullopt;
  }
}

// A null why makes this a quiet probe: a missing file gives null without a gap. The absence is
// remembered but not marked as reported, so a later call with a reason still reports it, once.
const json* Checker::data_json(const std::string& rel, const char* why) {
  if (rel.empty()) {
    if (why) gap_now(req_shown_, std::string("a group names no file for ") + why);
    return nullptr;
  }
  auto it = json_.find(rel);
  if (it == json_.end()) {
    Loaded<json> l;
    if (!exists_exactly(content_, rel)) {
      l.absent = true;
    } else if (auto text = content_text(rel)) {
      try {
        l.value = remembered<json>(
            rel, *text, [&] { return std::make_shared<json>(eng::json_read::parse(*text, rel)); });
      } catch (const eng::DataError& e) {
        gap(shown(rel), "cannot be read: " + e.located());
      }
    }
    // Stored after a failure too, with a null value, so a file that cannot be read is neither
    // parsed nor reported a second time.
    it = json_.emplace(rel, std::move(l)).first;
  }
  Loaded<json>& l = it->second;
  if (l.absent && why && !l.absent_reported) {
    l.absent_reported = true;
    gap(shown(rel), std::string("file missing (") + why + ")");
  }
  return l.value.get();
}

const eng::SkeletonData* Checker::skeleton(const std::string& rel, const char* why) {
  return data_asset<eng::SkeletonData>(skeletons_, rel, why, &eng::SkeletonData::parse);
}

const eng::AnimatorController* Checker::controller(const std::string& rel, const char* why) {
  return data_asset<eng::AnimatorController>(controllers_, rel, why,
                                             &eng::AnimatorController::parse);
}

// A font that failed to open stays in the cache as not ok, so its error is reported once and later
// calls just get null.
eng::FontGlyphs* Checker::font(const std::string& file) {
  auto it = fonts_.find(file);
  if (it == fonts_.end()) {
    auto f = std::make_unique<eng::FontGlyphs>(root_file(file).string());
    if (!f->ok() && file_exists(file))  // a missing file is the path scan's to report
      gap(shown(root_file(file)), "cannot be opened as a font: " + f->error());
    it = fonts_.emplace(file, std::move(f)).first;
  }
  return it->second->ok() ? it->second.get() : nullptr;
}

}  // namespace content_check

using content_check::Checker;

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

// Searches the counted issues only; a text that appears just in a pending gap is not found.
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
  // The result suits a process exit status: 0 for a complete report, 1 otherwise.
  return report.complete() ? 0 : 1;
}
