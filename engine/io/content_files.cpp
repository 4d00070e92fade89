/*
 * Checks that a path named by content stays inside the content folder, joins it to the root, and
 * reads whole files through open_content(). The path check works on the text alone, while
 * read_content() takes a path that has already been joined.
 */
#include "engine/io/content_files.hpp"

#include <filesystem>
#include <system_error>

#include "engine/io/content_stream.hpp"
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
  // Counts how deep the path is after each part. "a/../b" normalizes to "b" and passes;
  // "a/../../x" becomes "../x", and its first part takes depth to -1.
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
  RWopsPtr rw = open_content(path);
  std::string text;
  char buf[16384];
  // A read of 0 bytes ends the loop, and the text exceeds the limit by at most one buffer before
  // the error.
  for (size_t n; (n = SDL_RWread(rw.get(), buf, 1, sizeof buf)) > 0;) {
    text.append(buf, n);
    // A size the stream did not know (a device) must still end.
    if (text.size() > kMaxContentFileBytes)
      throw DataError(path, {}, {}, "is too large for a content file");
  }
  return text;
}

}  // namespace eng::files
