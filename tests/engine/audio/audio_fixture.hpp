#pragma once
// A headless engine with the platform's subsystems (so the recording null
// backend), and tiny sound files written into the test's own folder.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/platform.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_backend.hpp"
#include "engine/scene/game_object.hpp"
#include "tests/support/test_world.hpp"

namespace audio_test {

inline void put16(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}
inline void put32(std::string& s, uint32_t v) {
  put16(s, uint16_t(v & 0xFFFF));
  put16(s, uint16_t(v >> 16));
}

struct WavSpec {
  double seconds = 0.5;
  uint32_t rate = 8000;
  uint16_t channels = 1;
  uint16_t bits = 16;
  bool extra_chunk = false;    // an odd-sized "LIST" chunk before the data
  uint32_t claimed_extra = 0;  // the data chunk claims this many bytes more than written
};

// PCM WAV of silence with a quiet square wave, so the mixer has something to play.
inline std::string wav_bytes(const WavSpec& w) {
  uint32_t frames = static_cast<uint32_t>(w.seconds * w.rate + 0.5);
  uint16_t block = uint16_t(w.channels * w.bits / 8);
  std::string data(size_t(frames) * block, '\0');
  for (size_t i = 0; w.bits == 16 && i + 1 < data.size(); i += 2)
    data[i + 1] = ((i / 64) % 2) ? 0x08 : char(0xF8);
  std::string s = "RIFF";
  std::string body = "WAVE";
  body += "fmt ";
  put32(body, 16);
  put16(body, 1);
  put16(body, w.channels);
  put32(body, w.rate);
  put32(body, w.rate * block);
  put16(body, block);
  put16(body, w.bits);
  if (w.extra_chunk) {
    body += "LIST";
    put32(body, 5);
    body += "INFOx";
    body.push_back('\0');  // pad byte of an odd-sized chunk
  }
  body += "data";
  put32(body, uint32_t(data.size()) + w.claimed_extra);
  body += data;
  put32(s, uint32_t(body.size()));
  return s + body;
}

inline std::string write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace audio_test

class AudioTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_TRUE(eng::install_platform(*engine));
    ASSERT_NE(null(), nullptr);
  }
  eng::NullBackend* null() { return eng::AudioSystem::current()->null_backend(); }
  std::string wav(const std::string& name, double seconds) {
    audio_test::WavSpec w;
    w.seconds = seconds;
    return audio_test::write_file(temp_dir() + "/" + name + ".wav", audio_test::wav_bytes(w));
  }
  eng::AudioSource* source(const std::string& name) {
    return world().create(name)->add_component<eng::AudioSource>();
  }
  size_t warnings_containing(const std::string& part) const {
    size_t n = 0;
    for (const auto& e : eng::Log::captured())
      n += e.level == eng::LogLevel::Warning && e.message.find(part) != std::string::npos;
    return n;
  }
};
