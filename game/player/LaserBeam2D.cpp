/*
 * Runs the eye laser from shot to shutdown. FireLaser stores the damage and direction and sets the
 * switch-off time; update then casts the ray each frame, hands what it hits to burn and passes the
 * distance to draw_beam, until the time is up and Stop_laser hides everything. The ray decides
 * both who is hurt and how long the beam looks, so the picture ends where the ray does.
 */
#include "game/player/LaserBeam2D.hpp"

#include <cmath>

#include "engine/physics/collider2d.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"
#include "engine/time/time.hpp"
#include "game/audio/Audio_Play.hpp"
#include "game/characters/Character.hpp"

ENG_REGISTER_COMPONENT(LaserBeam2D);

namespace {

// A burn only reaches a body that is not lifted higher than this.
constexpr float kMaxBurnHeight = 1.2f;

// Joins the masks of the named layers into one; an empty list gives 0.
uint32_t mask_of(const std::vector<std::string>& layers) {
  uint32_t m = 0;
  for (const std::string& name : layers) m |= eng::Layers::mask({name});
  return m;
}

}  // namespace

void LaserBeam2D::visit_fields(eng::FieldVisitor& v) {
  v.field("rayDuration", rayDuration);
  v.field("rayLength", rayLength);
  v.field("enemy_hit_layers", enemy_hit_layers);
  v.field("attack_tag", attack_tag);
  v.field("attack_space", attack_space);
  v.field("ray_origin", ray_origin);
  v.field("beam_height", beam_height);
  v.field("core_width", core_width);
  v.field("glow_width", glow_width);
  v.field("beam", beam);
  v.field("core", core);
  v.field("glow", glow);
  v.field("hit_sparks", hit_sparks);
  v.field("melt_drops", melt_drops);
}

// Keeps the beam hidden until the first shot.
void LaserBeam2D::awake() { set_effects_active(false); }

eng::Vec2 LaserBeam2D::Ray_start() const {
  // With the object at x = 2 and ray_origin.x = 0.3, the ray starts at 2.3 facing right and at 1.7
  // facing left.
  return transform().position().xy() + eng::Vec2{ray_origin.x * direction, ray_origin.y};
}

void LaserBeam2D::FireLaser(int direct, int damage, const std::string& start_cue) {
  laserDamage = damage;
  direction = direct == 1 ? 1.0f : -1.0f;
  is_on = true;
  // A second shot while on restarts the countdown.
  off_time_ = eng::Time::time() + rayDuration;
  set_effects_active(true);
  if (auto* sound = game_object().get_component<Audio_Play>()) sound->Play_sigle_audio(start_cue);
}

void LaserBeam2D::Stop_laser() {
  is_on = false;
  set_effects_active(false);
}

void LaserBeam2D::update() {
  if (!is_on) return;
  // Tested before the ray is cast, so the frame that ends the beam burns nothing.
  if (eng::Time::time() >= off_time_) {
    Stop_laser();
    return;
  }
  eng::Vec2 from = Ray_start();
  auto hit = eng::PhysicsWorld::current().raycast(from, {direction, 0}, rayLength,
                                                   mask_of(enemy_hit_layers));
  // Frames still count while the game is frozen (paused, a panel open):
  // a frozen beam burns nothing.
  bool burn_frame = attack_space <= 1 || eng::Time::frame_count() % attack_space == 0;
  // At 60 frames per second, 0.6 seconds are about 36 frames, so an attack_space of 6 gives about
  // six burns. An attack_space of 1 or less burns on every frame and never reaches the modulo,
  // which could not divide by 0.
  if (hit && burn_frame && eng::Time::delta_time() > 0) burn(*hit.collider);
  draw_beam(hit ? hit.distance : rayLength, static_cast<bool>(hit));
}

// A body on the hit layers but without the tag is not burned, yet it still stops the ray and
// shortens the drawn beam. A character without a Modle counts as being on the ground.
void LaserBeam2D::burn(eng::Collider2D& hit) {
  eng::GameObject& target = hit.game_object();
  if (!target.compare_tag(attack_tag)) return;
  Character* c = target.get_component<Character>();
  if (!c || (c->Modle && c->Modle->local_position().y > kMaxBurnHeight)) return;
  c->On_hurt(laserDamage, transform().position().xy(), {0, 0}, 2, false);
  c->On_Tumble({500 * direction, 80}, true, 3, 0.3f);
}

void LaserBeam2D::draw_beam(float length, bool hit_something) {
  float d = direction;
  // A slight shimmer of the width; cosmetic only, from the clock.
  float shimmer = 1.0f + 0.12f * std::sin(eng::Time::time() * 60.0f);
  if (beam) {
    beam->set_local_position({ray_origin.x * d, ray_origin.y + beam_height, -0.3f});
    // Scaling x by -1 mirrors the children, so core and glow can keep positive lengths in both
    // directions.
    beam->set_local_scale({d, 1, 1});
  }
  if (core) core->size = {length, core_width * shimmer};
  // The glow narrows as the core widens: at a shimmer of 1.12 its factor is 0.88.
  if (glow) glow->size = {length, glow_width * (2.0f - shimmer)};
  // This already includes the offset and mirroring of beam, so the two effects must not be its
  // children or both would apply twice. With an offset of 0.3 and a length of 6, facing left, x is
  // -6.3.
  eng::Vec3 end{(ray_origin.x + length) * d, ray_origin.y + beam_height, -0.35f};
  for (eng::ParticleSystem* fx : {hit_sparks.get(), melt_drops.get()}) {
    if (!fx) continue;
    fx->transform().set_local_position(end);
    if (hit_something && !fx->is_playing()) fx->play();
    if (!hit_something && fx->is_playing()) fx->stop();
  }
}

void LaserBeam2D::set_effects_active(bool on) {
  if (beam) beam->game_object().set_active(on);
  // Switching on leaves the particles alone; draw_beam starts them once the ray hits something.
  if (on) return;
  for (eng::ParticleSystem* fx : {hit_sparks.get(), melt_drops.get()})
    if (fx) fx->stop();
}
