#include "engine/io/content_files.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/io/data_error.hpp"
#include "engine/io/files.hpp"

namespace eng::files {

namespace fs = std::filesystem;

std::string content_path_problem(const std::string& rel) {
  if (rel.empty()) return "an empty path";
  fs::path p(rel);
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory() || rel[0] == '/' ||
      rel[0] == '\\')
    return "an absolute path (content names files inside its own folder)";
  int depth = 0;
  for (const fs::path& part : p.lexically_normal()) {
    if (part == "..") --depth;
    else if (part != "." && !part.empty()) ++depth;
    if (depth < 0) return "a path that leaves the content folder";
  }
  return {};
}

std::string inside(const std::string& root, const std::string& rel) {
  std::string problem = content_path_problem(rel);
  if (!problem.empty()) throw DataError(rel, {}, {}, "not a content file: " + problem);
  return join(root, rel);
}

std::string content_file(const std::string& rel) { return inside(data_path(), rel); }

std::string read_content(const std::string& path) {
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) throw DataError(path, {}, {}, "cannot be read: no such file");
  if (fs::is_directory(st)) throw DataError(path, {}, {}, "is a folder, not a file");
  if (!fs::is_regular_file(st)) throw DataError(path, {}, {}, "is not a regular file");
  auto size = fs::file_size(path, ec);
  if (!ec && size > kMaxContentFileBytes)
    throw DataError(path, {}, {}, "is too large for a content file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path, {}, {}, "cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw DataError(path, {}, {}, "cannot be read");
  return ss.str();
}

}  // namespace eng::files
