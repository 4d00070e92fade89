/*
 * Reads the layer names from a JSON content file and installs them in one go. The names are
 * gathered in a local array first, so a file that throws midway leaves the current table as it
 * was.
 */
#include "engine/io/content_files.hpp"
#include "engine/io/json_read.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"

namespace eng {

void load_layers_file(const std::string& path) {
  try {
    json_read::json doc = json_read::parse(files::read_content(path), path);
    json_read::check_keys(doc, "", {"layers", "comment"});
    if (!doc.contains("layers")) json_read::fail("", "layers", "missing");
    const json_read::json& l = json_read::list(doc, "layers", "");
    if (l.size() > Layers::kMax)
      json_read::fail("", "layers", "at most " + std::to_string(Layers::kMax) + " layers");
    std::array<std::string, Layers::kMax> names;
    for (size_t i = 0; i < l.size(); ++i) {
      // A null keeps its position: ["Default", null, "Water"] names layers 0 and 2 and leaves 1
      // unnamed.
      if (l[i].is_null()) continue;
      names[i] = json_read::to_text(l[i], json_read::failing("layers[" + std::to_string(i) + "]", nullptr));
    }
    Layers::set_names(names);
  } catch (const DataError& e) {
    throw e.in_file(path);
  }
}

}  // namespace eng
