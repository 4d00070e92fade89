/*
 * Keeps a text file for each scene under the cache folder, naming skeletons and textures as "kind
 * path" lines. Reader and writer both get its location from list_file, and an empty path from
 * there makes the reader return an empty list and the writer do nothing. Neither reports an error
 * to its caller.
 */
#include "engine/app/startup_list.hpp"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/io/content_files.hpp"
#include "engine/io/files.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

fs::path list_file(const std::string& scene) {
  // The scene serves as a single file name, so one with a slash gets no list.
  if (files::cache_path().empty() || !files::content_path_problem(scene).empty() ||
      scene.find('/') != std::string::npos)
    return {};
  return fs::path(files::cache_path()) / "startup" / (scene + ".txt");
}

// Applies to each kind separately, and only when reading; entries beyond it are skipped.
constexpr size_t kMaxEntries = 4096;

}  // namespace

StartupList read_startup_list(const std::string& scene) {
  StartupList list;
  fs::path file = list_file(scene);
  if (file.empty()) return list;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    size_t space = line.find(' ');
    // Only the first space splits, so "texture a b.png" yields the path "a b.png".
    if (space == std::string::npos) continue;
    std::string kind = line.substr(0, space), path = line.substr(space + 1);
    if (path.empty() || !files::content_path_problem(path).empty()) continue;
    if (kind == "skeleton" && list.skeletons.size() < kMaxEntries) list.skeletons.push_back(path);
    if (kind == "texture" && list.textures.size() < kMaxEntries) list.textures.push_back(path);
  }
  return list;
}

void write_startup_list(const std::string& scene, const StartupList& list) {
  fs::path file = list_file(scene);
  if (file.empty()) return;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Written beside and renamed over, so a start reading it never sees half a list.
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(std::random_device{}());
  {
    std::ofstream out(tmp, std::ios::trunc);
    for (const auto& p : list.skeletons) out << "skeleton " << p << "\n";
    for (const auto& p : list.textures) out << "texture " << p << "\n";
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      return;
    }
  }
  fs::rename(tmp, file, ec);
  // After a failed rename only the temporary file is removed.
  if (ec) fs::remove(tmp, ec);
}

}  // namespace eng
