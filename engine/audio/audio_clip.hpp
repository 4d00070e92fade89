#pragma once
// A sound file the game can play: its name (the file name without its
// extension), where it lies, and its length. Clips are loaded lazily and
// cached by path; loading reads only the file's headers, and the mixer
// decodes a clip the first time it plays. Long clips (music) are streamed
// from disk while they play instead of being decoded whole.
//
// Paths are relative to the repository's assets/ folder (beside data/), or
// absolute.
#include <memory>
#include <string>

#include "engine/audio/clip_info.hpp"

namespace eng {

class FieldVisitor;

class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // Clips longer than this stream through the one music stream.
  static constexpr double kStreamAboveSeconds = 10.0;

  AudioClip(std::string path, ClipInfo info);

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }  // the file on disk
  float length() const { return static_cast<float>(info_.length); }
  double length_d() const { return info_.length; }
  const ClipInfo& info() const { return info_; }
  bool streamed() const { return info_.length > kStreamAboveSeconds; }

  // The cached clip for a path; null, with one warning per path, when the
  // file is missing or is not a sound file.
  static std::shared_ptr<const AudioClip> load(const std::string& path);
  static void clear_cache();
  // Where a clip path points on disk.
  static std::string resolve(const std::string& path);

 private:
  std::string path_;
  std::string name_;
  ClipInfo info_;
};

// An editor field holding a clip: written in scene and template files as
// its path ("clip": "sfx/hit_1.wav"), loaded on first use.
class AudioClipRef {
 public:
  AudioClipRef() = default;
  AudioClipRef(std::string path)
      : path_(std::move(path)) {}                       // NOLINT: data and code name clips by path
  AudioClipRef(std::shared_ptr<const AudioClip> clip);  // NOLINT

  const std::string& path() const { return path_; }
  // The clip, or null when no path is set or the file cannot be used.
  const AudioClip* get() const;
  std::shared_ptr<const AudioClip> shared() const;
  explicit operator bool() const { return get() != nullptr; }
  // Throws MissingReference when there is no clip.
  const AudioClip* operator->() const;

  void visit_value(const char* name, FieldVisitor& v);

 private:
  std::string path_;
  mutable std::shared_ptr<const AudioClip> clip_;
  mutable bool resolved_ = false;  // load() was asked once; a failure is not retried
};

}  // namespace eng
