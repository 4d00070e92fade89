// Cost of the input and audio work in a frame: applying a busy frame's
// events, and a fight's worth of overlapping one-shots on the null backend
// (voice bookkeeping, the end-of-frame sweep). Also the cost of measuring a
// long music file, which only reads its first and last pages.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/app/engine.hpp"
#include "engine/app/platform.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/clip_info.hpp"
#include "engine/audio/null_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/time/time.hpp"

namespace {

eng::RunConfig headless() {
  eng::RunConfig c;
  c.headless = true;
  return c;
}

std::string temp_path(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / "street_cards_bench";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

std::string wav(const std::string& name, double seconds) {
  uint32_t rate = 22050, bytes = uint32_t(seconds * rate) * 2;
  std::string s = "RIFF";
  put32(s, 36 + bytes);
  s += "WAVEfmt ";
  put32(s, 16);
  s += std::string("\1\0\1\0", 4);
  put32(s, rate);
  put32(s, rate * 2);
  s += std::string("\2\0\x10\0", 4);
  s += "data";
  put32(s, bytes);
  s += std::string(bytes, '\0');
  std::string path = temp_path(name + ".wav");
  std::ofstream(path, std::ios::binary) << s;
  return path;
}

void BM_InputBusyFrame(benchmark::State& state) {
  eng::Log::set_stderr_enabled(false);
  eng::Engine engine(headless());
  eng::files::set_data_path(std::string(GAME_SOURCE_DIR) + "/data");  // the action table
  eng::install_platform(engine);
  auto* input = engine.world().subsystem<eng::InputSystem>();
  float sink = 0;
  for (auto _ : state) {
    // A busy frame: keys, a dragged finger, a stick, the mouse.
    eng::Input::inject(eng::InputEvent::key_down(eng::Key::D));
    eng::Input::inject(eng::InputEvent::key_down(eng::Key::J));
    eng::Input::inject(eng::InputEvent::key_up(eng::Key::J));
    for (int i = 0; i < 4; ++i)
      eng::Input::inject(eng::InputEvent::touch_move(0, {100.0f + i, 200}));
    eng::Input::inject(eng::InputEvent::pad_axis(0, eng::PadAxis::LeftX, 0.7f));
    eng::Input::inject(eng::InputEvent::mouse_move({640, 360}));
    input->begin_frame();
    sink += eng::Input::get_axis_raw("Horizontal") + eng::Input::get_axis_raw("Vertical");
    sink += eng::Input::get_key_down(eng::Key::J) + eng::Input::get_action_pressed("attack");
    benchmark::DoNotOptimize(sink);
  }
}
BENCHMARK(BM_InputBusyFrame);

// 40 fighters' sources, each starting a 0.4 s one-shot every 12 frames.
void BM_AudioFightFrame(benchmark::State& state) {
  eng::Log::set_stderr_enabled(false);
  eng::Engine engine(headless());
  eng::install_platform(engine);
  auto* audio = engine.world().subsystem<eng::AudioSystem>();
  eng::AudioClipRef hit(wav("bench_hit", 0.4));
  std::vector<eng::AudioSource*> sources;
  for (int i = 0; i < 40; ++i)
    sources.push_back(engine.world().create("fighter")->add_component<eng::AudioSource>());
  long frame = 0;
  for (auto _ : state) {
    eng::Time::begin_frame(1.0 / 60);
    for (size_t i = 0; i < sources.size(); ++i)
      if ((frame + long(i)) % 12 == 0) sources[i]->play_one_shot(hit);
    audio->end_frame();
    if (audio->null_backend()->records().size() > 10000) audio->null_backend()->clear();
    ++frame;
  }
}
BENCHMARK(BM_AudioFightFrame);

// Measuring a 3 MB Ogg file reads two pages, whatever the file's length.
void BM_ClipInfoLongOgg(benchmark::State& state) {
  auto page = [](uint64_t granule, const std::string& payload) {
    std::string p = "OggS";
    p += std::string("\0\2", 2);
    put32(p, uint32_t(granule));
    put32(p, uint32_t(granule >> 32));
    put32(p, 1);
    put32(p, 0);
    put32(p, 0);
    p.push_back('\1');
    p.push_back(char(payload.size()));
    return p + payload;
  };
  std::string id = "\1vorbis";
  put32(id, 0);
  id.push_back('\2');
  put32(id, 48000);
  id += std::string(14, '\0');
  std::string path = temp_path("bench_long.ogg");
  std::ofstream(path, std::ios::binary)
      << page(0, id) + std::string(3 << 20, 'x') + page(48000ull * 900, "end");
  for (auto _ : state) benchmark::DoNotOptimize(eng::read_clip_info(path));
}
BENCHMARK(BM_ClipInfoLongOgg);

}  // namespace

BENCHMARK_MAIN();
