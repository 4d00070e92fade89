/*
 * Goes through the JSON files under the content folder and records gaps: named files that do not
 * exist, texts the font cannot draw, and animations, skins or bones that a skeleton lacks.
 * scan_data runs the per-file checks, then the object checks on templates and scenes, and last has
 * the prefab loader read the templates. For objects, collect flattens a tree into nodes_ and
 * expands templates on the way, then check_objects goes over the flat list. The reporting methods
 * read file_, so it must name the current file before they run.
 */
#include "game/content/Content_Checker.hpp"

namespace content_check {

void Checker::scan_data(const json* req) {
  std::vector<fs::path> files;
  std::error_code ec;
  // The error-code overloads end the walk on a failed step instead of throwing, and the files
  // found up to then are still checked.
  for (auto it = fs::recursive_directory_iterator(content_, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());  // the report reads the same on every machine
  std::vector<std::string> scenes, templates;
  for (auto& p : files) {
    // The generic form uses forward slashes on every platform, which the folder prefix tests below
    // depend on.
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
    // A file enters these lists after data_json has returned it once, which is why the result is
    // dereferenced without a test.
    if (member(*data_json(rel), "object").is_object())
      check_objects(json::array({member(*data_json(rel), "object")}));
  }
  for (auto& rel : scenes) {
    file_ = rel;
    check_objects(list(*data_json(rel), "objects"));
  }
  load_templates(templates);
}

void Checker::load_templates(const std::vector<std::string>& templates) {
  std::string folder = eng::PrefabLibrary::folder();
  // The library's folder is shared by the whole program, so it is swapped for this check and put
  // back at the end. Catching inside the loop lets one bad template neither stop the others nor
  // skip that restore.
  eng::PrefabLibrary::set_folder((content_ / "templates").string());
  for (auto& rel : templates) {
    // For "templates/crate.json", 20 characters long, this takes 5 characters from position 10:
    // "crate".
    std::string name = rel.substr(10, rel.size() - 15);  // "templates/" NAME ".json"
    ++report_.checked;
    try {
      eng::PrefabLibrary::get(name);
    } catch (const std::exception& e) {
      std::string error = e.what();
      std::string full = (content_ / rel).string();
      // The gap already names the file, so a leading full path and the ": " after it are cut from
      // the loader's message.
      if (error.rfind(full, 0) == 0) error = error.substr(full.size());
      if (error.rfind(": ", 0) == 0) error = error.substr(2);
      gap(shown(rel), "the template loader refuses it: " + error);
    }
  }
  eng::PrefabLibrary::set_folder(
      folder);  // as the game had it (this also forgets the checked copies)
}

void Checker::check_region_textures(const eng::SkeletonData& sk) {
  // Skins often share textures; the set counts and reports each path once per skeleton.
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

// Reports a gap of one object unless it comes from the object's template and was reported there.
// Gaps in a template file's own objects are remembered by tpath, and an instance's gap with the
// same tpath and text is dropped. tpath starts at the template's own root name, so a "Crate"
// placed as "Crate_2" still matches.
void Checker::object_gap(int node, const std::string& rest) {
  const Node& n = nodes_[node];
  if (n.scope == 0) {
    if (file_.rfind("templates/", 0) == 0) template_gaps_[file_].insert(n.tpath + rest);
  } else if (template_gaps_[scope_template_[n.scope]].count(n.tpath + rest)) {
    return;
  }
  gap(shown(file_), n.path + rest);
}

// Builds the path to each value as it descends, giving for example
// "objects[2].components[0].sprite" in the message.
void Checker::walk_values(const json& v, const std::string& where) {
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
      // A "text" key counts as displayed text when its object also has a "type"; the string is
      // still walked afterwards as a possible file name.
      if (key == "text" && value.is_string() && v.contains("type"))
        check_text(v, value.get<std::string>(), at);
      walk_values(value, at);
    }
  }
}

void Checker::check_text(const json& component, const std::string& text, const std::string& where) {
  if (!check_data_texts_ || text.empty()) return;
  std::string file = str_or(component, "font");
  // The component's own font comes first, then the default font_file_; with neither, the text is
  // not counted as checked.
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

// Returns a copy of the template's object with the placement's changes applied, or null when there
// is nothing to expand. The copy matters: the loaded template is used again for other placements
// and must stay as it was read.
const json* Checker::instantiate(const json& o, const std::string& where) {
  std::string name = str_or(o, "template");
  std::string rel = "templates/" + name + ".json";
  if (!exists_exactly(content_, rel)) {
    gap(shown(file_), where + ": template " + in_quotes(name) + " missing (" + shown(rel) + ")");
    return nullptr;
  }
  const json* t = data_json(rel);
  if (!t || !member(*t, "object").is_object()) return nullptr;
  json copy = member(*t, "object");
  // These keys are taken straight from the placement when present; changes to components have to
  // come through "overrides".
  for (const char* key : {"name", "id", "active"})
    if (o.contains(key)) copy[key] = o[key];
  const json& overrides = member(o, "overrides");
  if (!overrides.is_object()) return keep(std::move(copy));
  // A child placed as a template of its own carries that template's name
  // unless it names itself.
  auto child_named = [this](json& o, const std::string& part) -> json* {
    if (o.is_object() && o.contains("children"))
      for (auto& ch : o["children"]) {
        std::string n = str_or(ch, "name");
        if (n.empty() && str(ch, "template"))
          if (const json* t = data_json("templates/" + str_or(ch, "template") + ".json"))
            n = str_or(member(*t, "object"), "name");
        if (n == part) return &ch;
      }
    return nullptr;
  };
  // On such a child the fields go on to its own overrides, checked when it
  // is expanded in turn.
  auto component_of = [](json& o, const std::string& type) -> json* {
    if (str(o, "template")) {
      json& forwarded = o["overrides"][type];
      if (!forwarded.is_object()) forwarded = json::object();
      return &forwarded;
    }
    if (o.is_object() && o.contains("components"))
      for (auto& c : o["components"])
        if (str_or(c, "type") == type) return &c;
    return nullptr;
  };
  eng::template_overrides::walk(
      overrides, copy, child_named, component_of,
      [](const std::string&, json& comp, const json& fields) {
        // Fields are replaced one by one, so those the override does not mention keep the
        // template's values.
        for (auto& [k, val] : fields.items()) comp[k] = val;
      },
      [&](const std::string& key, const eng::template_overrides::Target&,
          eng::template_overrides::Miss) {
        gap(shown(file_), where + ": override " + in_quotes(key) +
                              " names no component of template " + in_quotes(name));
      });
  return keep(std::move(copy));
}

// nodes_ keeps pointers to these copies, so their addresses must survive later additions, and
// instances_ may be cleared only together with nodes_.
const json* Checker::keep(json&& expanded) {
  instances_.push_back(std::move(expanded));
  return &instances_.back();
}

// Appends an object and then its children to nodes_, depth first, so a parent's index is lower
// than its descendants' indices. An object whose template cannot be expanded is left out with its
// whole subtree.
void Checker::collect(const json& o, int parent, int scope, const std::string& parent_path,
               const std::string& parent_tpath, int depth) {
  auto join = [](const std::string& a, const std::string& b) {
    return a.empty() ? b : a + "/" + b;
  };
  const json* obj = &o;
  // An unnamed object is shown as "@" plus its id, or as "(object)" when it has neither.
  std::string label = str_or(o, "name", str(o, "id") ? "@" + str_or(o, "id") : "(object)");
  std::string where = join(parent_path, label), twhere = join(parent_tpath, label);
  if (str(o, "template")) {
    // A template that contains itself: the template check reports it.
    if (depth > eng::kMaxObjectDepth) return;
    obj = instantiate(o, where);
    if (!obj) return;
    // Each instance gets its own id table, so two copies of one template can hold the same ids
    // without clashing. Scope 0 is the file itself, the first instance gets 1, and scope_template_
    // must grow in step because both use the same index.
    scopes_.emplace_back();
    std::string rel = "templates/" + str_or(o, "template") + ".json";
    scope_template_.push_back(rel);
    scope = static_cast<int>(scopes_.size()) - 1;
    where = join(parent_path, str_or(*obj, "name", "(object)"));
    // The template path restarts here, dropping the placement's parents and new name, so that it
    // equals the path recorded when the template file was checked.
    twhere =
        str_or(member(*data_json(rel), "object"), "name", "(object)");  // the template's own name
  }
  // The index is taken before the push and handed to the children; a reference into nodes_ could
  // dangle as the recursion adds more.
  int index = static_cast<int>(nodes_.size());
  nodes_.push_back({obj, parent, scope, where, twhere});
  if (const std::string* id = str(*obj, "id")) scopes_[scope][*id] = index;
  for (auto& ch : list(*obj, "children")) collect(ch, index, scope, where, twhere, depth + 1);
}

// Turns an "@id" field into a node index, or -1 when the field is absent, is not of that form or
// names an unknown id. The object's own scope is searched before the file's, so an id used in both
// resolves inside the template.
int Checker::referenced(const json& component, const char* field, int node) {
  const std::string* ref = str(component, field);
  if (!ref || ref->size() < 2 || (*ref)[0] != '@') return -1;
  std::string id = ref->substr(1);
  auto& own = scopes_[nodes_[node].scope];
  if (auto it = own.find(id); it != own.end()) return it->second;
  if (auto it = scopes_[0].find(id); it != scopes_[0].end()) return it->second;
  return -1;
}

const json* Checker::component_of(int node, const std::string& type) {
  for (auto& c : list(*nodes_[node].obj, "components"))
    if (str_or(c, "type") == type) return &c;
  return nullptr;
}

// A node counts as below itself. The climb ends at a root, whose parent is -1.
bool Checker::below(int node, int ancestor) const {
  for (int n = node; n >= 0; n = nodes_[n].parent)
    if (n == ancestor) return true;
  return false;
}

// Accepts a negative index and returns an empty string for it, so the result of referenced can be
// passed in directly.
std::string Checker::skeleton_on(int node) {
  const json* c = node >= 0 ? component_of(node, "SkeletonAnimation") : nullptr;
  return c ? str_or(*c, "skeleton_data") : std::string();
}

// Collects all roots before checking anything, because a reference may point to an object later in
// the file. The tables start afresh on each call, with one empty scope for the file itself.
void Checker::check_objects(const json& roots) {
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
        // Without a usable reference, the follower takes the nearest skeleton going up from its
        // own object, itself included.
        if (owner < 0)
          for (int p = n; p >= 0 && owner < 0; p = nodes_[p].parent)
            if (!skeleton_on(p).empty()) owner = p;
        std::string rel = skeleton_on(owner);
        const eng::SkeletonData* sk = rel.empty() ? nullptr : skeleton(rel);
        ++report_.checked;
        if (sk && !bone.empty() && sk->find_bone(bone) < 0)
          object_gap(n, at + ".bone_name " + in_quotes(bone) + " is not a bone of " + shown(rel));
      }
      // The test is on the field, not the component type, so a component of any type that carries
      // this list is checked.
      if (member(c, "state_spine__list").is_array()) check_state_list(c, n, at);
    }
  }
}

void Checker::check_state_list(const json& c, int n, const std::string& at) {
  int anim = referenced(c, "anim_trans", n);
  std::string rel = skeleton_on(anim);
  // Starting at n is enough, because collect places descendants after their ancestor; the loop
  // stops at the first node with a skeleton path.
  if (rel.empty())  // no anim_trans: the first skeleton in the fighter's tree
    for (int m = n; m < static_cast<int>(nodes_.size()) && rel.empty(); ++m)
      if (below(m, n)) rel = skeleton_on(m);
  const eng::SkeletonData* sk = rel.empty() ? nullptr : skeleton(rel);
  const json& states = member(c, "state_spine__list");
  for (size_t i = 0; i < states.size(); ++i) {
    std::string name = str_or(states[i], "state_anim");
    // A state without an animation name has nothing to look up and is not counted.
    if (name.empty()) continue;
    ++report_.checked;
    // The type may be a name or a number; dump turns a number such as 3 into "3" for the message.
    std::string state = member(states[i], "type").is_string()
                            ? member(states[i], "type").get<std::string>()
                            : member(states[i], "type").dump();
    if (!sk) {
      // With a path but no loaded skeleton the names cannot be judged, so a gap is recorded here
      // solely when no skeleton was found at all.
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

}  // namespace content_check
