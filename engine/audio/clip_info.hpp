#pragma once
// A sound file's length and format, read from its headers alone (WAV's
// chunks; an Ogg stream's first and last pages) without decoding a sample.
// Headless runs need clip lengths with no sound device open (the mixer can
// only load once a device is open), and a long music file costs nothing to
// measure this way.
#include <optional>
#include <string>

namespace eng {

struct ClipInfo {
  enum class Format { Wav, OggVorbis, OggOpus };
  Format format = Format::Wav;
  double length = 0;  // seconds
  int sample_rate = 0;
  int channels = 0;
};

// nullopt and *error set when the file cannot be read or is not a WAV or Ogg
// Vorbis/Opus file.
std::optional<ClipInfo> read_clip_info(const std::string& path, std::string* error = nullptr);

}  // namespace eng
