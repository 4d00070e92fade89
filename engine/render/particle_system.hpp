#pragma once
// A small particle emitter: a burst when it starts (and at each cycle when it
// loops) plus an optional steady rate; each particle flies at a random speed
// and direction within the spread, falls with gravity, and changes size and
// colour linearly over its life. Random values come from the cosmetic stream,
// so effects never change a fight. Simulated in the frame update on scaled
// time: a frozen game freezes its particles.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/draw_item.hpp"
#include "engine/render/drawable.hpp"

namespace eng {

class ParticleSystem final : public Drawable {
  ENG_COMPONENT(ParticleSystem)
 public:
  void visit_fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void draw(Renderer& r) override;

  void play();   // restarts the cycle and emits the burst
  void stop();   // no new particles; the live ones finish their lives
  void clear();  // removes the live particles
  void emit(int count);
  bool is_playing() const { return playing_; }
  bool is_alive() const { return playing_ || !particles_.empty(); }
  size_t particle_count() const { return particles_.size(); }

  bool play_on_awake = true;
  bool looping = false;
  float duration = 1;         // seconds of one cycle; a looping system bursts again after it
  int burst = 30;             // particles at the start of each cycle
  float rate = 0;             // more particles per second while playing
  Vec2 lifetime{0.6f, 1.2f};  // seconds, min and max
  Vec2 speed{2, 4};           // world units per second, min and max
  float direction = 90;       // degrees from +x, the middle of the spread
  float spread = 360;         // degrees
  float radius = 0;           // particles start anywhere within this circle
  float gravity = 0;          // world units per second squared, downwards
  float start_size = 0.2f, end_size = 0;  // world units, edge of the square
  Color start_color{1, 1, 1, 1};
  Color end_color{1, 1, 1, 0};
  std::string texture;      // asset path; empty draws plain squares
  bool world_space = true;  // particles stay where they were emitted when the emitter moves
  int max_particles = 500;
  int sorting_layer = 0;
  int order = 0;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life;
  };
  std::vector<Particle> particles_;
  bool playing_ = false;
  float cycle_time_ = 0;
  float rate_carry_ = 0;  // fraction of a particle owed by the steady rate
  TextureId texture_id_ = 0;
  std::string loaded_path_;
  std::vector<Vertex> verts_;
  std::vector<int> idx_;
};

}  // namespace eng
