#pragma once
// A headless engine with the platform's subsystems (so sounds go to the
// recording null backend), tiny WAV clips written into the test's folder,
// and managers built from template text the way scene files build them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/platform.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/null_backend.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_2_Manager.hpp"
#include "game/audio/Audio_Manager.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/core/EventManager.hpp"
#include "game/core/PoolManager.hpp"
#include "tests/support/test_world.hpp"

namespace audio_game_test {

// Mono 16-bit PCM of the given length (8 kHz: small files, exact lengths).
inline std::string wav_bytes(double seconds) {
  auto put16 = [](std::string& s, uint16_t v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
  };
  auto put32 = [&](std::string& s, uint32_t v) {
    put16(s, uint16_t(v & 0xFFFF));
    put16(s, uint16_t(v >> 16));
  };
  uint32_t rate = 8000;
  uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
  std::string data(size_t(frames) * 2, '\0');
  std::string body = "WAVEfmt ";
  put32(body, 16);
  put16(body, 1);
  put16(body, 1);
  put32(body, rate);
  put32(body, rate * 2);
  put16(body, 2);
  put16(body, 16);
  body += "data";
  put32(body, uint32_t(data.size()));
  body += data;
  std::string s = "RIFF";
  put32(s, uint32_t(body.size()));
  return s + body;
}

}  // namespace audio_game_test

class AudioGameTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
    WorldTest::SetUp();
    Audio_Data_Table::clear_cache();
    ASSERT_TRUE(eng::install_platform(*engine));
    ASSERT_NE(null(), nullptr);
  }
  void TearDown() override {
    WorldTest::TearDown();
    Audio_Data_Table::clear_cache();
    eng::AudioClip::clear_cache();
    EventManager::reset_for_tests();
    PoolManager::reset_for_tests();
  }

  eng::NullBackend* null() { return eng::AudioSystem::current()->null_backend(); }

  // A clip file named `name` (the name the backend records) lasting `seconds`.
  std::string clip(const std::string& name, double seconds = 0.2) {
    std::string path = temp_dir() + "/" + name + ".wav";
    std::ofstream(path, std::ios::binary) << audio_game_test::wav_bytes(seconds);
    return path;
  }
  // A data file in the test's folder, which becomes the content folder (data
  // names files inside it); returns its path there.
  std::string file(const std::string& name, const std::string& text) {
    eng::files::set_data_path(temp_dir());
    testing_support::write_file(temp_dir() + "/" + name, text);
    return name;
  }

  // Plays of a clip (by name) on a source (by object name), in order.
  size_t plays(const std::string& clip_name, const std::string& source = {}) const {
    size_t n = 0;
    for (const auto& r : eng::AudioSystem::current()->null_backend()->records())
      n += r.op == eng::AudioOp::Play && r.clip == clip_name &&
           (source.empty() || r.source == source);
    return n;
  }
  // Every record as "op source clip", for order checks.
  std::vector<std::string> events(const std::string& source = {}) const {
    std::vector<std::string> out;
    for (const auto& r : eng::AudioSystem::current()->null_backend()->records())
      if (source.empty() || r.source == source)
        out.push_back(std::string(eng::to_string(r.op)) + " " + r.source + " " + r.clip);
    return out;
  }

  // Builds one object from template text (the scene-file format) and wakes it.
  eng::GameObject* build(const std::string& name, const std::string& object_json) {
    auto prefab = eng::PrefabLibrary::from_json_text(name, "{\"object\": " + object_json + "}");
    return world().instantiate(prefab);
  }

  // An Audio_Manager with its three sources as children (Sxf, Sigle, Bgm);
  // `fields` are more JSON fields of the manager ("\"stop_bgm\": true").
  Audio_Manager* make_manager(const std::string& fields = "") {
    std::string f = fields.empty() ? "" : ", " + fields;
    eng::GameObject* go = build("Audio_Manager", R"({"name": "Audio", "components": [
        {"type": "Audio_Manager", "Sxf_Audio_source": "@sxf", "sigle_Audio_source": "@sigle",
         "Bgm_Audio_source": "@bgm")" + f + R"(}],
      "children": [
        {"id": "sxf", "name": "Sxf", "components": [{"type": "AudioSource"}]},
        {"id": "sigle", "name": "Sigle", "components": [{"type": "AudioSource"}]},
        {"id": "bgm", "name": "Bgm", "components": [{"type": "AudioSource"}]}]})");
    return go ? go->get_component<Audio_Manager>() : nullptr;
  }

  // An Audio_2_Manager with four sources (Sxf2, Sigle2, Bgm2, Other2).
  Audio_2_Manager* make_manager_2(const std::string& fields = "") {
    std::string f = fields.empty() ? "" : ", " + fields;
    eng::GameObject* go = build("Audio_2_Manager", R"({"name": "Audio2", "components": [
        {"type": "Audio_2_Manager", "Sxf_Audio_source": "@sxf", "sigle_Audio_source": "@sigle",
         "Bgm_Audio_source": "@bgm", "Other_Bgm_source": "@other")" +
                                                       f + R"(}],
      "children": [
        {"id": "sxf", "name": "Sxf2", "components": [{"type": "AudioSource"}]},
        {"id": "sigle", "name": "Sigle2", "components": [{"type": "AudioSource"}]},
        {"id": "bgm", "name": "Bgm2", "components": [{"type": "AudioSource"}]},
        {"id": "other", "name": "Other2", "components": [{"type": "AudioSource"}]}]})");
    return go ? go->get_component<Audio_2_Manager>() : nullptr;
  }

  eng::AudioSource* source_of(eng::Component* manager, const std::string& child) {
    eng::Transform* t = manager->transform().find(child);
    return t ? t->game_object().get_component<eng::AudioSource>() : nullptr;
  }

  // Runs frames until the game clock has moved by `seconds` (headless frames are 1/60 s).
  void run_for(double seconds) {
    double end = eng::Time::time_d() + seconds;
    while (eng::Time::time_d() + 1e-6 < end) frames(1);
  }
};
