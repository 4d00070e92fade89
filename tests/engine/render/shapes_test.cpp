// Lines and particles.
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/time/time.hpp"
#include "render_fixture.hpp"

using namespace eng;
using render_test::near_color;

class Shapes : public render_test::RenderTest {};

TEST_F(Shapes, LinesCoverTheirWidthAndCloseLoops) {
  start(1280, 720);
  camera();
  auto* go = world().create("box");
  go->transform().set_position({1, 1, 0});
  auto* line = go->add_component<LineRenderer>();
  line->world_space = false;  // points follow the transform
  line->loop = true;
  line->width = 0.4f;
  line->color = {1, 1, 0, 1};
  line->points = {{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}};
  PixelImage img = draw();
  const Color yellow{1, 1, 0};
  struct Probe {
    Vec2 at;
    bool on;
  } probes[] = {
      {{1, 0}, true},     {{1, -0.18f}, true},
      {{1, 0.18f}, true},                       // bottom side, across its width
      {{1, 0.3f}, false}, {{1, -0.3f}, false},  // beyond its half width
      {{3, 1}, true},     {{1, 2}, true},
      {{-1, 1}, true},                     // right, top, left: the loop closes
      {{-1, 0}, true},    {{3, 2}, true},  // mitred corners are filled
      {{1, 1}, false},                     // inside the box
  };
  for (const Probe& p : probes)
    EXPECT_EQ(near_color(at_world(img, p.at), yellow), p.on) << p.at.x << ", " << p.at.y;
  // An open line of the same points leaves the left side out.
  line->loop = false;
  img = draw();
  EXPECT_FALSE(near_color(at_world(img, {-1, 1}), yellow));
  // Degenerate lines draw nothing and do not fail.
  line->points = {{0, 0, 0}, {0, 0, 0}};
  draw();
  EXPECT_EQ(renderer->stats().items, 0);
}

TEST_F(Shapes, ParticlesBurstFlyFallAndFade) {
  start(640, 360);
  camera();
  auto* go = world().create("sparks");
  auto* ps = go->add_component<ParticleSystem>();  // plays on creation with the defaults
  EXPECT_EQ(ps->particle_count(), 30u);
  ps->clear();
  ps->burst = 10;
  ps->max_particles = 8;
  ps->lifetime = {0.5f, 0.5f};
  ps->speed = {2, 2};
  ps->direction = 90;
  ps->spread = 0;  // straight up
  ps->start_size = ps->end_size = 0.3f;
  ps->start_color = ps->end_color = {1, 1, 1, 1};
  ps->play();
  EXPECT_EQ(ps->particle_count(), 8u) << "capped by max_particles";
  frames(15);  // 0.25 s at 60 frames per second
  PixelImage img = draw();
  EXPECT_TRUE(near_color(at_world(img, {0, 0.5f}), {1, 1, 1})) << "2 units/s for a quarter second";
  EXPECT_TRUE(near_color(at_world(img, {0, 0}), kBackground));
  // A frozen game freezes its particles.
  Time::set_time_scale(0);
  frames(60);
  EXPECT_EQ(ps->particle_count(), 8u);
  Time::set_time_scale(1);
  frames(16);
  EXPECT_EQ(ps->particle_count(), 0u) << "their half-second life is over";

  // Gravity bends the flight: up at 2 units/s, pulled down at 4 units/s^2,
  // it is near y = 2t - 2t^2 = 0.5 after half a second, not at 1.
  ps->gravity = 4;
  ps->lifetime = {1, 1};
  ps->play();
  frames(30);
  img = draw();
  EXPECT_TRUE(near_color(at_world(img, {0, 0.48f}), {1, 1, 1}));
  EXPECT_TRUE(near_color(at_world(img, {0, 0.95f}), kBackground));
  // A looping system bursts again every cycle.
  ps->clear();
  ps->looping = true;
  ps->duration = 0.25f;
  ps->max_particles = 100;
  ps->play();
  frames(32);  // a little over two cycles
  EXPECT_EQ(ps->particle_count(), 30u) << "three bursts of ten";
  ps->stop();
  frames(60);
  EXPECT_EQ(ps->particle_count(), 0u);
}
