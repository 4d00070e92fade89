/*
 * Wraps whole-file reading, atomic replacement, deletion, appending and path joining, and holds
 * the app's three folder paths in globals. Failures come back as return values, with a message in
 * *error where the function takes one and the caller passed it. The folder paths are empty until
 * their setters run, so those must come before code that builds paths from them.
 */
#include "engine/io/files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace eng::files {
namespace {
std::string g_persistent;
std::string g_cache;
std::string g_data;

void set_error(std::string* error, const std::string& what) {
  if (error) *error = what;
}
}  // namespace

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::optional<std::string> read_all(const std::string& path, std::string* error) {
  // Binary mode keeps line endings and every other byte as they are stored.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    set_error(error, "cannot open " + path + ": " + std::strerror(errno));
    return std::nullopt;
  }
  std::stringstream ss;
  // An empty file sets the fail bit on ss, not on in, so it still returns an empty string and not
  // nullopt.
  ss << in.rdbuf();
  if (in.bad()) {
    set_error(error, "cannot read " + path);
    return std::nullopt;
  }
  return ss.str();
}

bool write_atomic(const std::string& path, const std::string& text, std::string* error) {
  // Being next to the target keeps the temporary file on the same file system, which a rename
  // needs.
  std::string tmp = path + kTempSuffix;
#if defined(_WIN32)
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // The comma operator records the error and then yields false as the return value.
    if (!out) return set_error(error, "cannot create " + tmp), false;
    out << text;
    out.flush();
    if (!out) return set_error(error, "cannot write " + tmp), false;
  }
  // The block above has closed the stream by now; Windows would refuse to move a file that is
  // still open for writing.
  if (!MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    set_error(error, "cannot replace " + path);
    return false;
  }
  return true;
#else
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    set_error(error, "cannot create " + tmp + ": " + std::strerror(errno));
    return false;
  }
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // write() may take fewer bytes than asked. If 4096 of 10000 are taken, p moves on by 4096 and
    // the loop continues with 5904.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      set_error(error, "cannot write " + tmp + ": " + std::strerror(errno));
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // The data must be on storage before the rename makes it the file.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    set_error(error, "cannot flush " + tmp + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    set_error(error, "cannot replace " + path + ": " + std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = std::filesystem::path(path).parent_path().string();
  // A bare file name has an empty parent path, which stands for the current folder.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY);
  // The target is already replaced here, so failing to open or sync the folder does not turn the
  // result into a failure.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
#endif
}

bool remove(const std::string& path, std::string* error) {
  std::error_code ec;
  bool removed = std::filesystem::remove(path, ec);
  if (ec) {
    set_error(error, "cannot delete " + path + ": " + ec.message());
    return false;
  }
  // A missing file is not an error to std::filesystem, which just returns false, so the message is
  // set here.
  if (!removed) set_error(error, path + " does not exist");
  return removed;
}

bool append(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << text;
  return static_cast<bool>(out);
}

std::string join(const std::string& a, const std::string& b) {
  // operator/ drops a when b is absolute, which is why inside() checks the path before joining.
  return (std::filesystem::path(a) / b).string();
}

// The getters return references to the globals, so a held reference shows the new path after a
// later set.
const std::string& persistent_data_path() { return g_persistent; }
void set_persistent_data_path(const std::string& path) { g_persistent = path; }
const std::string& data_path() { return g_data; }
void set_data_path(const std::string& path) { g_data = path; }
const std::string& cache_path() { return g_cache; }
void set_cache_path(const std::string& path) { g_cache = path; }

}  // namespace eng::files
