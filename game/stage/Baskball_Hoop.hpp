#pragma once
// The basketball hoop: swallows a ball that a shot brings to it, plays
// "Enter_hollo" and, at the end of that clip, drops the ball out beside it.
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace eng {
class Animator;
}
class Ball_Control;

class Baskball_Hoop : public eng::Behaviour {
  ENG_COMPONENT(Baskball_Hoop)
 public:
  eng::Ref<eng::Animator> an;
  eng::Vec3 show_ball_point{0.4f, 2.6f, 0};  // where the ball comes out, from the hoop
  eng::Vec3 Hide_ball_point{0, 3.0f, 0};     // where shots aim, from the hoop
  eng::Ref<Ball_Control> basketball;         // the ball inside, if any

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;

  void Hide_basketball(Ball_Control* ball);
  void Show_Basketball();
};
