#pragma once
// The player's eye laser: a beam fired along the street for rayDuration
// seconds. While it is on, every frame it casts a ray from the player's
// feet line along its direction; what the ray stops at first, if tagged
// attack_tag and not lifted high, is burned on every attack_space-th frame
// and knocked away. The ray runs on the floor plane, because fighters'
// root colliders lie there; the visible beam leaves the eyes above it.
//
// Its look is its own: a bright core and a wide glow stretched to where the
// ray stops, a glint at the eyes, sparks and molten drops where it stops.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class SpriteRenderer;
class ParticleSystem;
}  // namespace eng
class Audio_Play;

class LaserBeam2D : public eng::Behaviour {
  ENG_COMPONENT(LaserBeam2D)
 public:
  float rayDuration = 0.6f;  // seconds the beam stays on after a shot
  float rayLength = 6;       // reach of the ray, world units
  std::vector<std::string> enemy_hit_layers{"Enemy"};  // what the ray can stop at
  std::string attack_tag = "Enemy";  // only objects of this tag are burned
  int attack_space = 6;              // frames between two burns: frame numbers divisible by it
  // Where the ray starts, from this object; x is mirrored by the direction.
  eng::Vec2 ray_origin{0.3f, 0};
  float beam_height = 1.55f;  // the drawn beam runs this far above the ray (eye height)
  float core_width = 0.16f, glow_width = 0.55f;  // across the drawn beam, world units
  // Parent of core, glow and the glint at the eyes; shown while the beam is on.
  eng::Ref<eng::Transform> beam;
  eng::Ref<eng::SpriteRenderer> core, glow;  // stretched to where the ray stops
  eng::Ref<eng::ParticleSystem> hit_sparks, melt_drops;  // placed where the ray stops

  int laserDamage = 0;  // damage of one burn, set by the shot
  float direction = 1;  // +1 right, -1 left
  bool is_on = false;

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  // Sets the damage, points the beam right for direct 1 and left otherwise,
  // switches it on and plays start_cue on the object's own sounds.
  void FireLaser(int direct, int damage, const std::string& start_cue);
  void Stop_laser();

  // Where the ray starts now, on the floor plane.
  eng::Vec2 Ray_start() const;

 private:
  void burn(eng::Collider2D& hit);
  void draw_beam(float length, bool hit_something);
  void set_effects_active(bool on);

  float off_time_ = 0;  // game time the beam goes off
};
