/*
 * Turns clip paths into shared AudioClip objects through one process-wide cache, and gives
 * component fields a lazy handle on them. A handle holds just its path until shared() asks load(),
 * which resolves the path and reads the file's headers on a cache miss. The outcome is remembered
 * twice, in the cache by resolved path and in the handle by its flag, so clear_cache() does not
 * reach handles that have already resolved.
 */
#include "engine/audio/audio_clip.hpp"

#include <filesystem>
#include <map>

#include "engine/core/guard.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/fields.hpp"

namespace eng {
namespace {

// Path → clip; null entries remember failures so each is reported once.
// A map, not a hash table: nothing here may depend on hash order.
std::map<std::string, std::shared_ptr<const AudioClip>>& cache() {
  static std::map<std::string, std::shared_ptr<const AudioClip>> c;
  return c;
}

}  // namespace

AudioClip::AudioClip(std::string path, ClipInfo info) : path_(std::move(path)), info_(info) {
  name_ = std::filesystem::path(path_).stem().string();
}

std::string AudioClip::resolve(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path p(path);
  if (p.is_absolute()) return path;
  const std::string& data = files::data_path();
  // With data at "/game/data", "sfx/hit.wav" becomes "/game/assets/sfx/hit.wav"; with no data path
  // the result is relative to the working directory.
  fs::path assets = data.empty() ? fs::path("assets") : fs::path(data).parent_path() / "assets";
  return (assets / p).lexically_normal().string();
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::string& path) {
  if (path.empty()) return nullptr;
  std::string full = resolve(path);
  auto& c = cache();
  if (auto it = c.find(full); it != c.end()) return it->second;
  std::string error;
  std::shared_ptr<const AudioClip> clip;
  if (auto info = read_clip_info(full, &error))
    clip = std::make_shared<AudioClip>(full, *info);
  else
    Log::warning("audio: clip \"" + path + "\" not loaded: " + error);
  c.emplace(full, clip);
  return clip;
}

void AudioClip::clear_cache() { cache().clear(); }

// Members initialise in declaration order, so path_ is read from clip before the move empties it.
AudioClipRef::AudioClipRef(std::shared_ptr<const AudioClip> clip)
    : path_(clip ? clip->path() : std::string()), clip_(std::move(clip)), resolved_(true) {}

const AudioClip* AudioClipRef::get() const { return shared().get(); }

std::shared_ptr<const AudioClip> AudioClipRef::shared() const {
  if (!resolved_) {
    clip_ = AudioClip::load(path_);
    resolved_ = true;
  }
  return clip_;
}

const AudioClip* AudioClipRef::operator->() const {
  const AudioClip* c = get();
  if (!c)
    throw MissingReference(path_.empty() ? "no audio clip is set"
                                         : "audio clip \"" + path_ + "\" could not be loaded");
  return c;
}

void AudioClipRef::visit_value(const char* name, FieldVisitor& v) {
  std::string before = path_;
  v.visit(name, path_);
  // A visitor that merely reads the field leaves the resolved clip in place; a new path makes the
  // next use load again.
  if (path_ != before) {
    clip_.reset();
    resolved_ = false;
  }
}

}  // namespace eng
