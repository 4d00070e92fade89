#pragma once
// File helpers. Writes that matter (the save file) go through write_atomic:
// the text lands in a temporary file in the same folder, is flushed to
// storage, and is renamed over the target, so a crash at any moment leaves
// either the old file or the new one, never a torn one.
#include <optional>
#include <string>

namespace eng::files {

bool exists(const std::string& path);
std::optional<std::string> read_all(const std::string& path, std::string* error = nullptr);
// Returns false and sets *error on failure.
bool write_atomic(const std::string& path, const std::string& text, std::string* error = nullptr);
bool remove(const std::string& path, std::string* error = nullptr);
bool append(const std::string& path, const std::string& text);
std::string join(const std::string& a, const std::string& b);
// The suffix write_atomic uses for its temporary file.
inline constexpr const char* kTempSuffix = ".tmp";

// The persistent data folder (saves). Set by the app from --data-dir or the
// platform's per-user folder.
const std::string& persistent_data_path();
void set_persistent_data_path(const std::string& path);
// The content folder (data/).
const std::string& data_path();
void set_data_path(const std::string& path);
// The per-user cache folder (things rebuilt from the content, such as decoded
// textures); empty keeps nothing. Set by the app; never inside the content.
const std::string& cache_path();
void set_cache_path(const std::string& path);

}  // namespace eng::files
