/*
 * Simulates short-lived squares on the CPU and submits them as one batch. Starting a cycle emits a
 * burst; each update then ages and moves the live particles, drops the expired ones and, while
 * playing, adds those owed by the steady rate. Drawing derives size and colour from each
 * particle's age, so neither is stored. Positions are kept in world or emitter space according to
 * world_space.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/random.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/transform.hpp"
#include "engine/time/time.hpp"

namespace eng {

ENG_REGISTER_COMPONENT(ParticleSystem);

void ParticleSystem::visit_fields(FieldVisitor& v) {
  v.field("play_on_awake", play_on_awake);
  v.field("looping", looping);
  v.field("duration", duration);
  v.field("burst", burst);
  v.field("rate", rate);
  v.field("lifetime", lifetime);
  v.field("speed", speed);
  v.field("direction", direction);
  v.field("spread", spread);
  v.field("radius", radius);
  v.field("gravity", gravity);
  v.field("start_size", start_size);
  v.field("end_size", end_size);
  v.field("start_color", start_color);
  v.field("end_color", end_color);
  v.field("texture", texture);
  v.field("world_space", world_space);
  v.field("max_particles", max_particles);
  v.field("sorting_layer", sorting_layer);
  v.field("order", order);
}

void ParticleSystem::awake() {
  if (play_on_awake) play();
}

// Live particles from an earlier run are kept; call clear() first for an empty start.
void ParticleSystem::play() {
  playing_ = true;
  cycle_time_ = 0;
  rate_carry_ = 0;
  emit(burst);
}

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::clear() { particles_.clear(); }

// Works whether or not the system is playing. Particles beyond max_particles are dropped, not
// postponed.
void ParticleSystem::emit(int count) {
  Random& rng = Random::cosmetic();
  // In emitter space particles start around zero, and draw() applies the transform.
  Vec2 origin = world_space ? transform().position().xy() : Vec2{};
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
    // The spread is centred on direction: 90 with a spread of 60 gives angles from 60 to 120.
    float angle = direction + rng.range(-spread / 2, spread / 2);
    float v = rng.range(speed.x, speed.y);
    Vec2 start = origin;
    if (radius > 0) start += rng.inside_unit_circle() * radius;
    // The minimum life keeps the division by life in draw() away from zero.
    particles_.push_back(
        {start, rotate_right(angle) * v, 0, std::max(rng.range(lifetime.x, lifetime.y), 1e-3f)});
  }
}

void ParticleSystem::update() {
  float dt = Time::delta_time();
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel.y -= gravity * dt;
    p.pos += p.vel * dt;
  }
  // Keeps emission order, so overlapping particles keep their stacking.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  // Checked only after ageing, so particles already in flight finish after stop().
  if (!playing_) return;
  if (rate > 0) {
    // The carry makes low rates work: 30 per second at dt = 0.02 owes 0.6, emitting none, then
    // 1.2, emitting one and keeping 0.2.
    rate_carry_ += rate * dt;
    int n = static_cast<int>(rate_carry_);
    rate_carry_ -= static_cast<float>(n);
    emit(n);
  }
  cycle_time_ += dt;
  if (cycle_time_ >= duration) {
    if (looping && duration > 0) {
      // Keeps the overshoot so cycles do not drift: 1.02 with a duration of 1 continues at 0.02. A
      // frame spanning several cycles still emits one burst.
      cycle_time_ = std::fmod(cycle_time_, duration);
      emit(burst);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::draw(Renderer& r) {
  if (particles_.empty()) return;
  TextureId tex = 0;
  if (!texture.empty()) {
    // Looked up again when the path has changed or the cache no longer knows the id.
    if (loaded_path_ != texture || !r.textures().valid(texture_id_)) {
      texture_id_ = r.texture(texture);
      loaded_path_ = texture;
    }
    tex = texture_id_;
  }
  const Affine& m = transform().world();
  verts_.clear();
  idx_.clear();
  for (const Particle& p : particles_) {
    // Stays below 1, since update() removes particles once their age reaches their life.
    float t = p.age / p.life;
    float s = (start_size + (end_size - start_size) * t) / 2;
    if (s <= 0) continue;
    Color c = Color::lerp(start_color, end_color, t);
    // Only the centre is transformed; the squares stay axis-aligned and keep their size when the
    // emitter turns or scales.
    Vec2 at = world_space ? p.pos : m.apply(Vec3(p.pos)).xy();
    int base = static_cast<int>(verts_.size());
    // The lower corners take v = 1 because image rows run top-down while world y points up.
    verts_.push_back({{at.x - s, at.y - s}, c, {0, 1}});
    verts_.push_back({{at.x + s, at.y - s}, c, {1, 1}});
    verts_.push_back({{at.x + s, at.y + s}, c, {1, 0}});
    verts_.push_back({{at.x - s, at.y + s}, c, {0, 0}});
    idx_.insert(idx_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  if (verts_.empty()) return;
  r.submit({DrawPass::World, sorting_layer, order, transform().position().z}, tex, verts_, idx_);
}

}  // namespace eng
