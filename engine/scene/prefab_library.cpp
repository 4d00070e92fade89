// Templates by name from the template folder, parsed and checked once.
#include <filesystem>
#include "engine/io/content_stream.hpp"
#include <map>

#include "engine/io/content_files.hpp"
#include "engine/io/files.hpp"
#include "engine/io/json_read.hpp"
#include "engine/scene/builder.hpp"
#include "engine/scene/prefab_data.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/world.hpp"

namespace eng {
namespace {

using json = nlohmann::json;

struct LibraryState {
  std::string folder;
  std::map<std::string, std::shared_ptr<PrefabData>> cache;
};

LibraryState& library() {
  static LibraryState s;
  return s;
}

// A template is checked once by building it without running any hook.
void check_prefab(const PrefabRef& ref) {
  World* w = World::current_or_null();
  std::unique_ptr<World> scratch;
  if (!w) {
    scratch = std::make_unique<World>();
    w = scratch.get();
  }
  scene_file::Builder b(*w);
  b.build_root(ref.data()->root, nullptr, ref.data()->file, nullptr, ref.name());
  b.read_fields();
  // b's destructor discards the trial tree
}

std::shared_ptr<PrefabData> template_data(const std::string& name, const std::string& file,
                                          const std::string& text) {
  json doc = json_read::parse(text, file);
  if (!doc.is_object() || !doc.contains("object"))
    throw DataError(file, {}, "object", "a template file needs an \"object\"");
  for (auto& [k, v] : doc.items())
    if (k != "object" && k != "comment") throw DataError(file, {}, k, "unknown key");
  return std::make_shared<PrefabData>(PrefabData{name, file, doc["object"]});
}

}  // namespace

void PrefabLibrary::set_folder(const std::string& folder) {
  library().folder = folder;
  library().cache.clear();
}

const std::string& PrefabLibrary::folder() { return library().folder; }

PrefabRef PrefabLibrary::get(const std::string& name) {
  LibraryState& lib = library();
  auto it = lib.cache.find(name);
  if (it != lib.cache.end()) return PrefabRef(name, it->second);
  std::string problem = files::content_path_problem(name);
  if (!problem.empty()) throw DataError({}, {}, {}, "bad template name \"" + name + "\": " + problem);
  std::string file = files::join(lib.folder, name + ".json");
  if (lib.folder.empty() || !files::content_exists(file))
    throw DataError({}, {}, {}, "no template named \"" + name + "\" (looked for " + file + ")");
  auto data = template_data(name, file, files::read_content(file));
  // Cached before the check: a template's field may name the template itself
  // (a shot that fires shots); an object that contains it is a cycle the
  // builder reports.
  lib.cache[name] = data;
  PrefabRef ref(name, data);
  try {
    check_prefab(ref);
  } catch (...) {
    lib.cache.erase(name);
    throw;
  }
  return ref;
}

PrefabRef PrefabLibrary::from_json_text(const std::string& name, const std::string& text) {
  PrefabRef ref(name, template_data(name, name, text));
  check_prefab(ref);
  return ref;
}

void PrefabLibrary::clear() { library().cache.clear(); }

}  // namespace eng
