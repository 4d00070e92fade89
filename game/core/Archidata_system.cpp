#include "game/core/Archidata_system.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <limits>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/io/files.hpp"
#include "game/core/Record_json.hpp"

namespace {

long current_pid() {
#if defined(_WIN32)
  return _getpid();
#else
  return static_cast<long>(::getpid());
#endif
}

// The shortest decimal that reads back as the same float, so 0.3 is written
// as 0.3 and not 0.30000001192092896. JSON has no NaN or infinity (they would
// be written as null, and the whole file would then fail to load and be reset
// with every achievement in it), so those are stored as the default volume.
double shortest(float f) {
  if (!std::isfinite(f)) return 1.0;
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof(buf), f);
  double d = f;
  eng::parse_number(std::string_view(buf, static_cast<size_t>(r.ptr - buf)), d);
  return d;
}

}  // namespace

std::string achievement_name(Achievement a) {
  static const char* names[kAchievementCount] = {
      "星核启动", "头顶尖尖", "脸都不要了", "我是奶龙", "自己吓自己",
      "摇摆拳王", "哦沙威玛", "你过关",     "一念神魔", "猫meme",
      "斩草除根", "时间差不多咯", "勇敢去做", "速通王", "请多指教"};
  auto i = static_cast<int>(a);
  if (i < 0 || i >= kAchievementCount) return "?" + std::to_string(i);
  return names[i];
}

std::string to_save_text(const AchiveData& data) {
  nlohmann::ordered_json j;
  auto list = nlohmann::ordered_json::array();
  for (Achievement a : data.achievements) list.push_back(static_cast<int32_t>(a));
  j["achievements"] = std::move(list);
  j["Bgm_Volume"] = shortest(data.Bgm_Volume);
  j["Sxf_Volume"] = shortest(data.Sxf_Volume);
  return j.dump();
}

bool from_save_text(const std::string& text, AchiveData& out, std::string& error) {
  nlohmann::json j;
  if (!parse_record(text, j, error, "not a save record")) return false;
  AchiveData d;  // a missing key keeps its default
  if (j.contains("achievements")) {
    const auto& l = j["achievements"];
    if (!l.is_array()) {
      error = "achievements: not a list";
      return false;
    }
    for (const auto& v : l) {
      if (!v.is_number_integer()) {
        error = "achievements: not a list of integers";
        return false;
      }
      // A value no achievement can have is skipped like any unknown one;
      // cut to 32 bits it would read as another, real achievement.
      if (v.is_number_unsigned() ? v.get<uint64_t>() > INT32_MAX
                                 : v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)
        continue;
      d.achievements.push_back(static_cast<Achievement>(v.get<int32_t>()));
    }
  }
  for (auto [key, field] : {std::pair{"Bgm_Volume", &d.Bgm_Volume}, std::pair{"Sxf_Volume", &d.Sxf_Volume}}) {
    if (!j.contains(key)) continue;
    if (!j[key].is_number()) {
      error = std::string(key) + ": not a number";
      return false;
    }
    // Beyond a float's range (1e300) the number is no volume: keep the default.
    double value = j[key].get<double>();
    if (std::fabs(value) <= std::numeric_limits<float>::max()) *field = static_cast<float>(value);
  }
  out = std::move(d);
  return true;
}

std::string Archidata_system::Path(const std::string& saveFileName) {
  // Only plain file names: a name must never reach outside the save folder.
  if (saveFileName.empty() || saveFileName == "." || saveFileName == ".." ||
      saveFileName.find_first_of("/\\") != std::string::npos)
    return {};
  return eng::files::join(eng::files::persistent_data_path(), saveFileName);
}

void Archidata_system::log_failure(const std::string& what) { eng::Log::info(what); }

namespace {

constexpr const char* kTempMark = ".tmp";
constexpr const char* kDamagedSuffix = ".damaged";
// A temporary file this old was left by a write that never finished.
constexpr auto kStaleAge = std::chrono::minutes(5);

// Writes of this process number their temporary files, so a file of the
// same name (a link planted there, a crashed earlier process with our pid)
// only costs the next number.
std::atomic<unsigned> g_temp_serial{0};

std::string temp_path(const std::string& path, unsigned serial) {
  return path + kTempMark + "-" + std::to_string(current_pid()) + "-" + std::to_string(serial);
}

#if !defined(_WIN32)

std::string errno_text() { return std::strerror(errno); }

bool write_fully(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The text in a new file of its own; on failure nothing is left behind.
bool write_new_file(const std::string& path, const std::string& text, std::string& tmp,
                    std::string& error) {
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = temp_path(path, g_temp_serial++);
    // O_EXCL: never an existing file, and never through a link (even a dangling one).
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = "cannot create " + tmp + ": " + errno_text();
    return false;
  }
  bool ok = write_fully(fd, text);
  if (!ok) error = "cannot write " + tmp + ": " + errno_text();
  // The data must be on storage before the rename makes it the file.
  if (ok && ::fsync(fd) != 0) ok = false, error = "cannot flush " + tmp + ": " + errno_text();
  if (::close(fd) != 0 && ok) ok = false, error = "cannot flush " + tmp + ": " + errno_text();
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

bool replace_with(const std::string& tmp, const std::string& path, std::string& error) {
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + errno_text();
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = std::filesystem::path(path).parent_path().string();
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

enum class Read { Ok, Missing, Damaged };

// At most max bytes of a regular file. A FIFO, a device or a folder is
// damaged without a byte read (opening does not wait for a FIFO's writer).
Read read_capped(const std::string& path, long max, std::string& text, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Read::Missing;
    why = "cannot open " + path + ": " + errno_text();
    return Read::Damaged;
  }
  struct stat st {};
  Read result = Read::Ok;
  if (::fstat(fd, &st) != 0) {
    why = "cannot read " + path + ": " + errno_text();
    result = Read::Damaged;
  } else if (!S_ISREG(st.st_mode)) {
    why = path + " is not a regular file";
    result = Read::Damaged;
  } else if (st.st_size > max) {
    why = path + " is larger than " + std::to_string(max) + " bytes";
    result = Read::Damaged;
  } else {
    // The size may change under us: the buffer grows while reads fill it, up to
    // one byte more than the cap, which is enough to tell. It starts at the size
    // the file has now (not at the cap: a 1 MB buffer cleared for every read of a
    // small save was a good part of a start).
    const size_t cap = static_cast<size_t>(max) + 1;
    text.assign(std::min(cap, static_cast<size_t>(st.st_size) + 1), '\0');
    size_t got = 0;
    while (got < cap) {
      if (got == text.size()) text.resize(std::min(cap, text.size() * 2));
      ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = "cannot read " + path + ": " + errno_text();
        result = Read::Damaged;
      }
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    text.resize(got);
    if (result == Read::Ok && got > static_cast<size_t>(max)) {
      why = path + " is larger than " + std::to_string(max) + " bytes";
      result = Read::Damaged;
    }
  }
  ::close(fd);
  return result;
}

bool process_alive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

#else  // _WIN32: no links to fear in the app's folder; the platform's atomic replace.

bool write_new_file(const std::string& path, const std::string& text, std::string& tmp,
                    std::string& error) {
  tmp = temp_path(path, g_temp_serial++);
  std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  if (!out) return error = "cannot write " + tmp, false;
  return true;
}

bool replace_with(const std::string& tmp, const std::string& path, std::string& error) {
  if (MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  error = "cannot replace " + path;
  std::remove(tmp.c_str());
  return false;
}

enum class Read { Ok, Missing, Damaged };

Read read_capped(const std::string& path, long max, std::string& text, std::string& why) {
  std::error_code ec;
  auto st = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(st)) return Read::Missing;
  if (!std::filesystem::is_regular_file(st)) return why = path + " is not a regular file", Read::Damaged;
  if (std::filesystem::file_size(path, ec) > static_cast<uintmax_t>(max))
    return why = path + " is larger than " + std::to_string(max) + " bytes", Read::Damaged;
  auto t = eng::files::read_all(path, &why);
  if (!t) return Read::Damaged;
  text = std::move(*t);
  return Read::Ok;
}

bool process_alive(long) { return true; }  // the age alone decides

#endif

// The pid in "NAME.tmp-PID-N", or 0 when the name has none.
long temp_owner(const std::string& file_name, const std::string& stem) {
  std::string rest = file_name.substr(stem.size());
  if (rest.size() < 2 || rest[0] != '-') return 0;
  long pid = 0;
  auto r = std::from_chars(rest.data() + 1, rest.data() + rest.size(), pid);
  return r.ec == std::errc() && r.ptr < rest.data() + rest.size() && *r.ptr == '-' ? pid : 0;
}

}  // namespace

std::string Archidata_system::NextTempPath(const std::string& saveFileName) {
  std::string path = Path(saveFileName);
  return path.empty() ? path : temp_path(path, g_temp_serial.load());
}

bool Archidata_system::save_text(const std::string& saveFileName, const std::string& text) {
  std::string path = Path(saveFileName);
  std::string error = "bad save file name \"" + saveFileName + "\"", tmp;
  if (path.empty() || !write_new_file(path, text, tmp, error) || !replace_with(tmp, path, error)) {
    // A warning, not an error: an error would open the bug panel.
    eng::Log::warning("save failed: " + error);
    return false;
  }
  return true;
}

bool Archidata_system::load_text(const std::string& saveFileName, std::string& text,
                                 std::string& why) {
  std::string path = Path(saveFileName);
  why.clear();
  if (path.empty()) {
    log_failure("bad save file name \"" + saveFileName + "\"");
    return false;
  }
  switch (read_capped(path, kMaxFileBytes, text, why)) {
    case Read::Ok:
      return true;
    case Read::Missing:
      log_failure("cannot open " + path + ": no such file");
      return false;
    case Read::Damaged:
      log_failure(why);
      return false;
  }
  return false;
}

bool Archidata_system::KeepDamaged(const std::string& saveFileName, const std::string& why) {
  std::string path = Path(saveFileName);
  if (path.empty()) return false;
  std::string copy = path + kDamagedSuffix;
  std::error_code ec;
  // Renamed, not copied: a FIFO or a device needs no reading, and whatever the
  // file held stays exactly as it was.
  std::filesystem::rename(path, copy, ec);
  if (ec) {
    eng::Log::warning("save file damaged (" + why + ") and cannot be kept as " + copy + ": " +
                      ec.message());
    return false;
  }
  eng::Log::warning("save file damaged (" + why + "): kept as " + copy +
                    "; the game starts from a new save");
  return true;
}

bool Archidata_system::DeleteSaveFile(const std::string& saveFileName) {
  std::string path = Path(saveFileName);
  std::string error;
  if (path.empty() || !eng::files::remove(path, &error)) {
    if (!error.empty() && eng::files::exists(path)) eng::Log::warning("delete failed: " + error);
    return false;
  }
  return true;
}

bool Archidata_system::SaveFileExists(const std::string& saveFileName) {
  std::string path = Path(saveFileName);
  return !path.empty() && eng::files::exists(path);
}

void Archidata_system::RemoveStaleTemp(const std::string& saveFileName) {
  namespace fs = std::filesystem;
  if (Path(saveFileName).empty()) return;
  const std::string stem = saveFileName + kTempMark;
  std::error_code ec;
  fs::directory_iterator it(eng::files::persistent_data_path(), ec), end;
  std::vector<fs::path> stale;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, stem.size(), stem) != 0) continue;
    std::error_code entry_ec;
    fs::file_status st = it->symlink_status(entry_ec);
    if (entry_ec || fs::is_directory(st)) continue;
    // A link is never ours (writes create plain files), nor is a file without
    // an owner (an older version's name) or of a process that is gone. A file
    // of a live process is a write in flight, unless it is old.
    if (!fs::is_symlink(st)) {
      long owner = temp_owner(name, stem);
      auto age = fs::file_time_type::clock::now() - it->last_write_time(entry_ec);
      if (owner != 0 && process_alive(owner) && !entry_ec && age < kStaleAge) continue;
    }
    stale.push_back(it->path());
  }
  for (const auto& p : stale) fs::remove(p, ec);
}
