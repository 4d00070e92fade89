#pragma once
// The saved record and the file helpers behind it.
#include <memory>
#include <string>
#include <vector>

#include "game/core/Achievement.hpp"

class AchiveData {
 public:
  std::vector<Achievement> achievements;  // unlock order, each at most once
  float Bgm_Volume = 1;
  float Sxf_Volume = 1;

  AchiveData() = default;
  // A copy of other, or the defaults when there is none.
  explicit AchiveData(const AchiveData* other) {
    if (other) *this = *other;
  }
};

// Serialising the record: compact JSON with the keys achievements,
// Bgm_Volume, Sxf_Volume in that order.
std::string to_save_text(const AchiveData& data);
// False (with the reason) when the text is not a valid record.
bool from_save_text(const std::string& text, AchiveData& out, std::string& error);

// Static helpers over files in the persistent data folder.
class Archidata_system {
 public:
  // Larger than any save the game writes by three orders of magnitude: a
  // bigger file is not a save, and it is not read in.
  static constexpr long kMaxFileBytes = 1 << 20;

  // Writes atomically: a temporary file of this process in the same folder
  // (created exclusively, never through a link), flushed, renamed over the
  // file. Two instances saving at once each replace the whole file. A
  // failure is logged as a warning.
  template <class T>
  static bool Save(const std::string& saveFileName, const T& data) {
    return save_text(saveFileName, to_save_text(data));
  }
  // Nothing when the file is missing (logged at normal level) or damaged:
  // unreadable, not a regular file, too big or not a valid record. For a
  // damaged file *damage, when given, says why.
  template <class T>
  static std::unique_ptr<T> Load(const std::string& saveFileName, std::string* damage = nullptr) {
    std::string text, why;
    if (!load_text(saveFileName, text, why)) {
      if (damage) *damage = why;
      return nullptr;
    }
    auto out = std::make_unique<T>();
    if (!from_save_text(text, *out, why)) {
      log_failure(saveFileName + ": " + why);
      if (damage) *damage = why;
      return nullptr;
    }
    return out;
  }
  // Moves a damaged file aside to NAME.damaged (one copy: it replaces an
  // older one), so defaults can take its place without destroying it. Logged
  // as a warning either way.
  static bool KeepDamaged(const std::string& saveFileName, const std::string& why);
  static bool DeleteSaveFile(const std::string& saveFileName);
  static bool SaveFileExists(const std::string& saveFileName);
  // The full path of a save file, or empty when the name is not a plain file name.
  static std::string Path(const std::string& saveFileName);
  // Removes what killed writes left behind: NAME.tmp* files of processes
  // that are gone (or older than a few minutes), and any link by that pattern.
  static void RemoveStaleTemp(const std::string& saveFileName);
  // The temporary file the next write of this process tries first (tests).
  static std::string NextTempPath(const std::string& saveFileName);

 private:
  static bool save_text(const std::string& saveFileName, const std::string& text);
  // False when missing (why empty) or damaged (why says so).
  static bool load_text(const std::string& saveFileName, std::string& text, std::string& why);
  static void log_failure(const std::string& what);
};
