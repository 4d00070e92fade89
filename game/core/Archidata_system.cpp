#include "game/core/Archidata_system.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/numbers.hpp"
#include "engine/io/files.hpp"

namespace {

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
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  if (!j.is_object()) {
    error = "not a save record";
    return false;
  }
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
      d.achievements.push_back(static_cast<Achievement>(v.get<int32_t>()));
    }
  }
  for (auto [key, field] : {std::pair{"Bgm_Volume", &d.Bgm_Volume}, std::pair{"Sxf_Volume", &d.Sxf_Volume}}) {
    if (!j.contains(key)) continue;
    if (!j[key].is_number()) {
      error = std::string(key) + ": not a number";
      return false;
    }
    *field = j[key].get<float>();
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

bool Archidata_system::save_text(const std::string& saveFileName, const std::string& text) {
  std::string path = Path(saveFileName);
  std::string error = "bad save file name \"" + saveFileName + "\"";
  if (path.empty() || !eng::files::write_atomic(path, text, &error)) {
    // A warning, not an error: an error would open the bug panel.
    eng::Log::warning("save failed: " + error);
    return false;
  }
  return true;
}

bool Archidata_system::load_text(const std::string& saveFileName, std::string& text) {
  std::string path = Path(saveFileName);
  if (path.empty()) {
    log_failure("bad save file name \"" + saveFileName + "\"");
    return false;
  }
  std::string error;
  auto t = eng::files::read_all(path, &error);
  if (!t) {
    log_failure(error);
    return false;
  }
  text = std::move(*t);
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
  std::string path = Path(saveFileName);
  if (path.empty()) return;
  std::string tmp = path + eng::files::kTempSuffix;
  if (eng::files::exists(tmp)) eng::files::remove(tmp);
}
