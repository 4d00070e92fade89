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
  // Writes atomically (temporary file, flush, rename); a failure is logged as a warning.
  template <class T>
  static bool Save(const std::string& saveFileName, const T& data) {
    return save_text(saveFileName, to_save_text(data));
  }
  // Nothing (logged at normal level) when the file is missing or unreadable.
  template <class T>
  static std::unique_ptr<T> Load(const std::string& saveFileName) {
    std::string text;
    if (!load_text(saveFileName, text)) return nullptr;
    auto out = std::make_unique<T>();
    std::string error;
    if (!from_save_text(text, *out, error)) {
      log_failure(saveFileName + ": " + error);
      return nullptr;
    }
    return out;
  }
  static bool DeleteSaveFile(const std::string& saveFileName);
  static bool SaveFileExists(const std::string& saveFileName);
  // The full path of a save file, or empty when the name is not a plain file name.
  static std::string Path(const std::string& saveFileName);
  // Removes a temporary file a killed write left behind.
  static void RemoveStaleTemp(const std::string& saveFileName);

 private:
  static bool save_text(const std::string& saveFileName, const std::string& text);
  static bool load_text(const std::string& saveFileName, std::string& text);
  static void log_failure(const std::string& what);
};
