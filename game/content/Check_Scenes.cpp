/*
 * Checks required names against what the content holds: scene files in a folder, entries in the
 * layer list, rows of tables and field values inside a scene. Apart from the scene files, each
 * check first gathers the names present into a set and then reports the required names that the
 * set lacks. If the data file did not load, the names are counted but not reported one by one.
 */
#include "game/content/Content_Checker.hpp"

namespace content_check {

void Checker::check_scenes(const json& g) {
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

void Checker::check_layers(const json& g) {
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

void Checker::check_tables(const json& g) {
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

// Arrays use up no step of the path; each element is tried with the same step. For the path
// "states.name", {"states": [{"name": "a"}, {"name": "b"}]} gives a and b. The array test comes
// before the end test, so a list of strings at the end of the path is spread as well.
void Checker::field_values(const json& v, const std::vector<std::string>& path, size_t step,
                           std::set<std::string>& out) {
  if (v.is_array()) {
    for (auto& e : v) field_values(e, path, step, out);
  } else if (step == path.size()) {
    if (v.is_string()) out.insert(v.get<std::string>());
  } else if (v.is_object() && v.contains(path[step])) {
    // The contains test above must come first, since operator[] on a const object requires the key
    // to exist.
    field_values(v[path[step]], path, step + 1, out);
  }
}

// The search goes on inside a match, so components of the same type nested in one another are all
// found.
void Checker::components_of(const json& v, const std::string& type, std::vector<const json*>& out) {
  if (v.is_object()) {
    if (str_or(v, "type") == type) out.push_back(&v);
    for (auto& [k, e] : v.items()) components_of(e, type, out);
  } else if (v.is_array()) {
    for (auto& e : v) components_of(e, type, out);
  }
}

void Checker::check_scene_field(const json& g) {
  std::string rel = str_or(g, "file"), type = str_or(g, "component"), field = str_or(g, "path");
  begin_group(g, type + "." + field + " in " + shown(rel));
  const json* scene = data_json(rel, "the scene whose objects hold these names");
  std::vector<std::string> path;
  // Splits "a.b" into "a" and "b". The loop condition includes the size itself, so a trailing dot
  // gives an empty last part instead of dropping it.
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

}  // namespace content_check
