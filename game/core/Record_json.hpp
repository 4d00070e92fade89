#pragma once
// Reading a stored record (the save, the settings): the text must be a JSON
// object; otherwise error says why.
#include <nlohmann/json.hpp>
#include <string>

inline bool parse_record(const std::string& text, nlohmann::json& j, std::string& error,
                         const char* not_object) {
  try {
    j = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return false;
  }
  if (!j.is_object()) {
    error = not_object;
    return false;
  }
  return true;
}
