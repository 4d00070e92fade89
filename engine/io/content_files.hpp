#pragma once
// Files that content names. A data file names other data files by a path
// inside the content folder ("tables/Game_Data_Table.json"): such a path is
// relative and never climbs out of the folder ("/etc/passwd" and
// "../../x" are errors, whatever exists there). Reading one is an error when
// it is missing, a folder, not a regular file or too large to be content.
#include <string>

namespace eng::files {

// Content files are small; anything above this is not one (and a device
// such as /dev/zero never ends).
inline constexpr std::size_t kMaxContentFileBytes = 64u << 20;

// Why rel is not a path inside a content folder; empty when it is one.
std::string content_path_problem(const std::string& rel);
// root/rel for a path inside root; throws DataError naming rel otherwise.
std::string inside(const std::string& root, const std::string& rel);
// inside(data_path(), rel).
std::string content_file(const std::string& rel);
// The whole text of a content file; throws DataError naming the file.
std::string read_content(const std::string& path);

}  // namespace eng::files
