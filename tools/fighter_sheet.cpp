// Contact sheets of the fighters: poses skeletons at chosen animation times
// in a grid and saves each sheet as a PNG through the engine's renderer,
// headless. The cells come from a sheet list written by
// tools/fighters/generate.py:
//
//   {"sheets": [{"name": "fighters_player", "columns": 6, "cell": [2.4, 2.6],
//                "cells": [{"skeleton": "skeletons/player.json", "skin": "default",
//                           "animation": "普攻_1", "time": 0.175, "label": "普攻_1 0.175"}]}]}
//
// Usage: fighter_sheet [SHEETS.json] [OUT_DIR] [--content DATA_DIR] [--only NAME]
//   defaults: tools/fighters/sheets.json, docs/contact, data
// Run it from the repository root.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/app/engine.hpp"
#include "engine/app/platform.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/transform.hpp"

using nlohmann::json;

namespace {

constexpr int kPixelsPerUnit = 110;  // default sheet resolution: about the game's zoom at 720p
constexpr float kLabelHeight = 0.32f;

struct Cell {
  std::string skeleton, animation, label;
  std::vector<std::string> skins;  // one skin, or several combined as the game's "Equips"
  float time = 0;
  bool flip = false;  // faces left
};

struct Sheet {
  std::string name;
  int columns = 6;
  float cell_w = 2.4f, cell_h = 2.6f;
  int ppu = kPixelsPerUnit;  // pixels per world unit (close-ups use more)
  std::vector<Cell> cells;
};

std::vector<Sheet> read_sheets(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  json root = json::parse(in);
  std::vector<Sheet> out;
  for (auto& s : root.at("sheets")) {
    Sheet sh;
    sh.name = s.at("name");
    sh.columns = s.value("columns", 6);
    sh.ppu = s.value("ppu", kPixelsPerUnit);
    if (s.contains("cell")) {
      sh.cell_w = s["cell"][0];
      sh.cell_h = s["cell"][1];
    }
    for (auto& c : s.at("cells")) {
      Cell cell;
      cell.skeleton = c.at("skeleton");
      if (c.contains("skins"))
        for (auto& k : c["skins"]) cell.skins.push_back(k.get<std::string>());
      else if (c.contains("skin"))
        cell.skins.push_back(c["skin"].get<std::string>());
      cell.animation = c.value("animation", "");
      cell.time = c.value("time", 0.0f);
      cell.label = c.value("label", cell.animation);
      cell.flip = c.value("flip", false);
      sh.cells.push_back(cell);
    }
    out.push_back(std::move(sh));
  }
  return out;
}

// Builds one sheet in the engine's world and draws it into `png`.
bool draw_sheet(const Sheet& sh, const std::string& content, const std::string& png) {
  int cols = std::max(1, std::min(sh.columns, static_cast<int>(sh.cells.size())));
  int rows = (static_cast<int>(sh.cells.size()) + cols - 1) / cols;
  float world_w = cols * sh.cell_w, world_h = rows * sh.cell_h;

  eng::RunConfig cfg;
  cfg.headless = true;
  cfg.mute = true;
  cfg.frames = 1;
  cfg.width = static_cast<int>(std::lround(world_w * sh.ppu));
  cfg.height = static_cast<int>(std::lround(world_h * sh.ppu));
  cfg.size_given = true;
  cfg.content_dir = content;
  cfg.screenshots.push_back({0, png});
  eng::Engine engine(cfg);
  // The physics reads its collision rows by layer name, so the names come first.
  eng::load_layers_file(eng::files::join(content, "layers.json"));
  if (!eng::install_platform(engine)) return false;
  eng::World& world = engine.world();

  eng::GameObject* cam = world.create("Main_camer");
  cam->set_tag("MainCamera");
  cam->transform().set_local_position({world_w / 2, -world_h / 2, -10});
  auto* camera = cam->add_component<eng::Camera>();
  camera->orthographic_size = world_h / 2;
  camera->background = eng::Color{0.86f, 0.84f, 0.78f, 1};

  bool ok = true;
  for (size_t i = 0; i < sh.cells.size(); ++i) {
    const Cell& c = sh.cells[i];
    int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
    float cx = (col + 0.5f) * sh.cell_w;
    float top = -row * sh.cell_h;
    float floor_y = top - sh.cell_h + kLabelHeight + 0.28f;

    // a light panel per cell and the floor line the feet stand on
    eng::GameObject* panel = world.create("Panel");
    panel->transform().set_local_position({cx, top - sh.cell_h / 2, 5});
    auto* sp = panel->add_component<eng::SpriteRenderer>();
    sp->size = {sh.cell_w - 0.06f, sh.cell_h - 0.06f};
    sp->color = (row + col) % 2 ? eng::Color{0.95f, 0.94f, 0.9f, 1} : eng::Color{0.91f, 0.9f, 0.86f, 1};
    eng::GameObject* floor = world.create("Floor");
    floor->transform().set_local_position({cx, floor_y - 0.14f, 4});
    auto* fl = floor->add_component<eng::SpriteRenderer>();
    fl->size = {sh.cell_w - 0.3f, 0.28f};
    fl->color = eng::Color{0.74f, 0.71f, 0.64f, 1};

    eng::GameObject* fighter = world.create("Fighter");
    fighter->transform().set_local_position({cx, floor_y, 0});
    if (c.flip) fighter->transform().set_local_scale({-1, 1, 1});
    auto* s = fighter->add_component<eng::SkeletonAnimation>();
    s->skeleton_data = c.skeleton;
    if (!s->data()) {
      std::fprintf(stderr, "%s: cannot load %s\n", sh.name.c_str(), c.skeleton.c_str());
      ok = false;
      continue;
    }
    if (c.skins.size() == 1 && c.skins[0] != "default") {
      if (!s->set_skin(c.skins[0])) ok = false;
    } else if (c.skins.size() > 1) {
      auto equips = std::make_shared<eng::Skin>("Equips");
      for (auto& name : c.skins) {
        auto part = s->data()->find_skin(name);
        if (!part) {
          std::fprintf(stderr, "%s: %s has no skin %s\n", sh.name.c_str(), c.skeleton.c_str(), name.c_str());
          ok = false;
          continue;
        }
        equips->add_skin(*part);
      }
      s->set_skin(equips);
      s->set_slots_to_setup_pose();
    }
    if (!c.animation.empty()) {
      if (!s->data()->find_animation(c.animation)) {
        std::fprintf(stderr, "%s: %s has no animation %s\n", sh.name.c_str(), c.skeleton.c_str(),
                     c.animation.c_str());
        ok = false;
      } else {
        // the game binds these; here they only need to be heard
        for (const eng::EventKey& e : s->data()->find_animation(c.animation)->events)
          s->on_event(e.name, [](const eng::EventKey&) {});
        s->set_animation(c.animation, false);
        s->advance(c.time);
      }
    }
    s->set_time_scale(0);  // hold the chosen moment through the frame

    eng::GameObject* label = world.create("Label");
    label->transform().set_local_position({cx, top - sh.cell_h + 0.2f, -1});
    auto* t = label->add_component<eng::TextRenderer>();
    t->text = c.label;
    t->font_size = 30;
    t->pixels_per_unit = 150.0f * sh.ppu / kPixelsPerUnit;
    t->color = eng::Color{0.18f, 0.15f, 0.2f, 1};
  }
  engine.frame();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string spec = "tools/fighters/sheets.json", out_dir = "docs/contact", content = "data", only;
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) content = argv[++i];
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else pos.push_back(a);
  }
  if (pos.size() > 0) spec = pos[0];
  if (pos.size() > 1) out_dir = pos[1];
  eng::files::set_data_path(content);
  int failures = 0;
  try {
    for (const Sheet& sh : read_sheets(spec)) {
      if (!only.empty() && sh.name != only) continue;
      std::string png = eng::files::join(out_dir, sh.name + ".png");
      if (!draw_sheet(sh, content, png)) ++failures;
      std::printf("%s (%zu cells)\n", png.c_str(), sh.cells.size());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fighter_sheet: %s\n", e.what());
    return 2;
  }
  return failures ? 1 : 0;
}
