// One physics step with N fighters, through our layer (sync, Box2D step,
// write-back, sync, trigger pass) and through raw Box2D stepping the same
// bodies. A fighter is a dynamic root circle on "Enemy" with a kinematic
// child model carrying a trigger circle; one static trigger zone per eight
// fighters gives the pass real begins, stays and ends. Every step each root
// gets a new velocity, as fighters walking about would.
//
// Prints the usual Google Benchmark table, then the ratio of our layer over
// raw Box2D for each N.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/serialize.hpp"

namespace {

constexpr float kStep = 0.02f;
constexpr int kColumns = 32;

eng::Vec2 spot(int i) { return {(i % kColumns) * 0.6f, (i / kColumns) * 0.5f}; }
eng::Vec2 zone_spot(int k) { return spot(k * 8 + 3) + eng::Vec2{0.3f, 0.25f}; }
// The walk of fighter i at step s: the same in both worlds.
eng::Vec2 walk(int i, int s) {
  float a = 0.05f * s + 0.7f * i;
  return {2 * std::cos(a), 1.5f * std::sin(a)};
}

void load_layers() {
  static bool done = false;
  if (done) return;
  eng::Log::set_stderr_enabled(false);
  eng::files::set_data_path(std::string(GAME_SOURCE_DIR) + "/data");
  eng::load_layers_file(eng::files::join(eng::files::data_path(), "layers.json"));
  done = true;
}

// ------------------------------------------------------------------ ours

struct OurRoom {
  std::unique_ptr<eng::Engine> engine;
  eng::PhysicsWorld* physics = nullptr;
  std::vector<eng::Rigidbody2D*> roots;

  explicit OurRoom(int n) {
    load_layers();
    eng::RunConfig cfg;
    cfg.headless = true;
    engine = std::make_unique<eng::Engine>(cfg);
    eng::World& w = engine->world();
    physics = &eng::PhysicsWorld::install(w);
    int enemy = eng::Layers::name_to_layer("Enemy");
    int model_layer = eng::Layers::name_to_layer("E_modle");
    int trigger = eng::Layers::name_to_layer("Trigger");
    for (int i = 0; i < n; ++i) {
      eng::GameObject* root = w.create("enemy");
      root->set_layer(enemy);
      root->transform().set_position(spot(i));
      auto* rb = root->add_component<eng::Rigidbody2D>();
      rb->set_gravity_scale(0);
      rb->set_linear_drag(2);
      rb->set_freeze_rotation(true);
      root->add_component<eng::CircleCollider2D>()->set_radius(0.25f);
      eng::GameObject* model = w.create("Modle", &root->transform());
      model->set_layer(model_layer);
      model->transform().set_local_position({0, 0.5f, 0});
      auto* mrb = model->add_component<eng::Rigidbody2D>();
      mrb->set_body_type(eng::BodyType::Kinematic);
      mrb->set_gravity_scale(0);
      mrb->set_freeze_rotation(true);
      auto* t = model->add_component<eng::CircleCollider2D>();
      t->set_radius(0.3f);
      t->set_is_trigger(true);
      roots.push_back(rb);
    }
    for (int k = 0; k < n / 8; ++k) {
      eng::GameObject* z = w.create("zone");
      z->set_layer(trigger);
      z->transform().set_position(zone_spot(k));
      auto* b = z->add_component<eng::BoxCollider2D>();
      b->set_size({1, 1});
      b->set_is_trigger(true);
    }
  }

  void step(int s) {
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->set_velocity(walk(static_cast<int>(i), s));
    physics->fixed_step();
  }
};

// ------------------------------------------------------------------ raw Box2D

struct RawRoom {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> roots, models;
  bool follow;  // also move each model with its root, as a game on raw Box2D must

  RawRoom(int n, bool follow_models) : follow(follow_models) {
    load_layers();
    world.SetAllowSleeping(false);
    auto bit = [](const char* name) {
      return static_cast<uint16_t>(1u << eng::Layers::name_to_layer(name));
    };
    for (int i = 0; i < n; ++i) {
      eng::Vec2 p = spot(i);
      b2BodyDef d;
      d.type = b2_dynamicBody;
      d.position.Set(p.x, p.y);
      d.gravityScale = 0;
      d.linearDamping = 2;
      d.fixedRotation = true;
      d.allowSleep = false;
      b2Body* root = world.CreateBody(&d);
      b2CircleShape c;
      c.m_radius = 0.25f;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.filter.categoryBits = bit("Enemy");
      fd.filter.maskBits = bit("Bound") | bit("Street") | bit("Ball") | bit("Trigger");
      root->CreateFixture(&fd);
      b2MassData md{1, b2Vec2_zero, 0};
      root->SetMassData(&md);

      b2BodyDef md_def;
      md_def.type = b2_kinematicBody;
      md_def.position.Set(p.x, p.y + 0.5f);
      md_def.fixedRotation = true;
      md_def.allowSleep = false;
      b2Body* model = world.CreateBody(&md_def);
      b2CircleShape t;
      t.m_radius = 0.3f;
      b2FixtureDef tf;
      tf.shape = &t;
      tf.isSensor = true;
      tf.filter.categoryBits = bit("E_modle");
      tf.filter.maskBits = 0;
      model->CreateFixture(&tf);
      roots.push_back(root);
      models.push_back(model);
    }
    for (int k = 0; k < n / 8; ++k) {
      eng::Vec2 p = zone_spot(k);
      b2BodyDef d;
      d.position.Set(p.x, p.y);
      b2Body* z = world.CreateBody(&d);
      b2PolygonShape box;
      box.SetAsBox(0.5f, 0.5f);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.isSensor = true;
      fd.filter.categoryBits = bit("Trigger");
      fd.filter.maskBits = 0;
      z->CreateFixture(&fd);
    }
  }

  void step(int s) {
    for (size_t i = 0; i < roots.size(); ++i) {
      eng::Vec2 v = walk(static_cast<int>(i), s);
      roots[i]->SetLinearVelocity({v.x, v.y});
    }
    world.Step(kStep, 8, 3);
    if (!follow) return;
    for (size_t i = 0; i < roots.size(); ++i)
      models[i]->SetTransform(roots[i]->GetPosition() + b2Vec2(0, 0.5f), 0);
  }
};

void BM_OurLayer(benchmark::State& state) {
  OurRoom room(static_cast<int>(state.range(0)));
  int s = 0;
  for (auto _ : state) room.step(s++);
  state.counters["trigger_pairs"] = static_cast<double>(room.physics->trigger_pair_count());
}

void BM_RawBox2D(benchmark::State& state) {
  RawRoom room(static_cast<int>(state.range(0)), false);
  int s = 0;
  for (auto _ : state) room.step(s++);
}

void BM_RawBox2DWithFollow(benchmark::State& state) {
  RawRoom room(static_cast<int>(state.range(0)), true);
  int s = 0;
  for (auto _ : state) room.step(s++);
}

// The three sides of one N run one after the other, so a change in the
// machine's load between them moves the ratio less; on a shared machine add
// --benchmark_repetitions=5 (the ratios then use the medians), and
// --benchmark_enable_random_interleaving=true to mix the repetitions.
const bool kRegistered = [] {
  for (int n : {16, 64, 256, 1024}) {
    benchmark::RegisterBenchmark("BM_OurLayer", BM_OurLayer)->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RawBox2D", BM_RawBox2D)->Arg(n)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RawBox2DWithFollow", BM_RawBox2DWithFollow)
        ->Arg(n)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// Remembers each run's time per step so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median of the repetitions counts.
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.str()))
        times_[r.run_name.str()] = r.GetAdjustedRealTime();
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        times_[r.run_name.str()] = r.GetAdjustedRealTime();
        medians_.insert(r.run_name.str());
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void print_ratios() const {
    std::printf("\nfighters  ours(us)  raw(us)  raw+follow(us)  ours/raw  ours/(raw+follow)\n");
    for (int n : {16, 64, 256, 1024}) {
      std::string arg = "/" + std::to_string(n);
      auto get = [&](const char* name) {
        auto it = times_.find(name + arg);
        return it == times_.end() ? 0.0 : it->second;
      };
      double ours = get("BM_OurLayer"), raw = get("BM_RawBox2D"),
             follow = get("BM_RawBox2DWithFollow");
      if (ours <= 0 || raw <= 0 || follow <= 0) continue;
      std::printf("%8d  %8.1f  %7.1f  %14.1f  %8.2f  %17.2f\n", n, ours, raw, follow, ours / raw,
                  ours / follow);
    }
  }

 private:
  std::map<std::string, double> times_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
