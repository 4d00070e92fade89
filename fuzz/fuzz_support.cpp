/*
 * Gives the fuzz targets their shared state: one headless engine and one scratch folder, each a
 * function-local static built on first use. setup() asks for the folder while it builds the
 * engine, so the folder is complete first and, as statics are destroyed in reverse order, outlives
 * the engine at exit.
 */
#include "fuzz/fuzz_support.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/serialize.hpp"

namespace fuzz {
namespace {

std::string make_scratch() {
  std::string pattern = (std::filesystem::temp_directory_path() / "streetcards-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

struct Scratch {
  std::string path = make_scratch();
  ~Scratch() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(path, ec);
  }
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

}  // namespace

const std::string& scratch_dir() { return scratch().path; }

std::string write_scratch(const std::string& name, const uint8_t* data, size_t size) {
  std::string path = scratch_dir() + "/" + name;
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the caller gets the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

eng::World& setup() {
  static std::unique_ptr<eng::Engine> engine = [] {
    eng::Log::set_stderr_enabled(false);
    std::string content = std::string(GAME_SOURCE_DIR) + "/data";
    eng::files::set_data_path(content);
    eng::files::set_persistent_data_path(scratch_dir());
    eng::load_layers_file(content + "/layers.json");
    eng::PrefabLibrary::set_folder(content + "/templates");
    eng::RunConfig config;
    config.headless = true;
    auto e = std::make_unique<eng::Engine>(config);
    e->world().set_scene_folder(content + "/scenes");
    return e;
  }();
  return engine->world();
}

}  // namespace fuzz
