#pragma once
// The boss-room cutscene. Walking into its trigger hides the real player and
// plays the timeline "Boss_room_anim" on its animator, whose keys call the
// operations below by name: two skeleton doubles (player and boss) act out
// the meeting while the camera pans the hall, moves to the boss and time
// slows for the shot. End_anim hands the player back at player_point in
// shooting mode, wakes the objects of Show_list (the boss) and runs
// Complite_anim_action (the hall's follower waves), then switches itself off.
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/scene/bound_call.hpp"
#include "engine/scene/component.hpp"

class Audio_Play;

class anima_scene : public eng::Behaviour {
  ENG_COMPONENT(anima_scene)
 public:
  eng::Ref<eng::SkeletonAnimation> player_anim;  // the player's double
  eng::Ref<eng::SkeletonAnimation> kovran_anim;  // the boss's double
  eng::Ref<eng::Animator> an;                    // plays "Boss_room_anim"
  eng::Ref<Audio_Play> room_audio_play;          // "shoot", "回血"
  bool is_play = false;                          // started: it never starts twice
  // Where the player stands afterwards, like the doubles' keys from the
  // cutscene's own position (the level's hall keeps it at the origin).
  eng::Vec3 player_point{126, 0.32f, 0.32f};
  std::vector<eng::Ref<eng::GameObject>> Show_list;  // inactive until the end (the boss)
  eng::Callback<> Complite_anim_action{"anima_scene.Complite_anim_action"};

  void visit_fields(eng::FieldVisitor& v) override;
  void on_trigger_enter(eng::Collider2D& other) override;

  void idle_anim();
  void player_shoot_anim();
  void player_spine(const std::string& name);
  void kovran_spine(const std::string& name);
  void play_kovran_walk();
  void play_kovran_health();
  void Complite_Change();
  void set_player_spine_time(float value);
  void move_Camera();
  void camare_to_Boss();
  void shoot_boss();
  void complite_shoot();
  void End_anim();
};
