#pragma once
// One visual effect: an animated sprite whose animator state is chosen by
// name. It lives one clip length and then removes itself.
#include <string>

#include "engine/scene/component.hpp"

namespace eng {
class Animator;
}

class VXF_Part : public eng::Behaviour {
  ENG_COMPONENT(VXF_Part)
 public:
  eng::Ref<eng::Animator> an;  // plays the effect's state
  float fist_time = 0.06f;     // delay after the start before the clip length is read
  float anim_start_time = 0;   // game time the effect started
  float Cur_anim_time = 0;     // time left to live; 0 or less: idle
  bool Get_anim_time = false;  // the real clip length has been read

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void update() override;

  void Play_vxf(const std::string& vxf_name);
  void play_hurt_vxf(bool isplayer);  // the flag changes nothing
  int get_random_id();                // 1, 2 or 3
  void Play_Smoke_Big();
  void Play_Smoke_small();
  void Return_Pool();
};
