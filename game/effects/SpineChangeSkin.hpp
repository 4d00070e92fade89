#pragma once
// Dresses a minion in a random outfit (common, head and clothes skins put
// together) and fixes its identity to match the head.
#include <memory>

#include "engine/scene/component.hpp"

namespace eng {
class SkeletonAnimation;
class SkeletonData;
class Skin;
}  // namespace eng

class SpineChangeSkin : public eng::Behaviour {
  ENG_COMPONENT(SpineChangeSkin)
 public:
  eng::Ref<eng::SkeletonAnimation> skeletonAnimation;  // on the same object unless set
  const eng::SkeletonData* skeletonData = nullptr;
  std::shared_ptr<eng::Skin> equipsSkin;  // the combined skin built at start
  // The identity chosen, an enemy_name value: 斧头_1..3 are 0..2, 赌徒_1..3 are 3..5.
  int32_t type = 0;
  bool is_shoot = false;  // gambler outfits; else axe-gang outfits

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  // Picks and applies the outfit once; later calls do nothing. The minion
  // calls it before it reads `type`, whichever component wakes first.
  void Change_Skin();

 private:
  bool done_ = false;
};
