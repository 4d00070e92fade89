#include "game/effects/SpineChangeSkin.hpp"

#include "engine/anim/skeleton_animation.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/registry.hpp"
#include "game/effects/spine_skin.hpp"

ENG_REGISTER_COMPONENT(SpineChangeSkin);
ENG_REGISTER_COMPONENT(spine_skin);

void SpineChangeSkin::visit_fields(eng::FieldVisitor& v) {
  v.field("skeletonAnimation", skeletonAnimation);
  // `type` is chosen at start, never edited; a field of that name would also
  // collide with the component's own "type" key in scene files.
  v.field("is_shoot", is_shoot);
}

void SpineChangeSkin::awake() { Change_Skin(); }

void SpineChangeSkin::Change_Skin() {
  if (done_) return;
  done_ = true;
  eng::Random& rng = eng::Random::gameplay();
  std::string common, head, clothes;
  if (is_shoot) {
    type = rng.range(3, 6);  // 赌徒_1..赌徒_3
    common = "赌徒_通用";
    head = "赌徒_头" + std::to_string(type - 2);
    clothes = "赌徒_衣" + std::to_string(rng.range(1, 3));
  } else {
    type = rng.range(0, 3);  // 斧头_1..斧头_3
    common = "斧头帮_通用";
    head = "斧头帮_头" + std::to_string(type + 1);
    clothes = "斧头帮_衣" + std::to_string(rng.range(1, 3));
  }

  if (!skeletonAnimation) skeletonAnimation = game_object().get_component<eng::SkeletonAnimation>();
  eng::SkeletonAnimation* skel = skeletonAnimation.get();
  skeletonData = skel ? skel->data() : nullptr;
  if (!skeletonData) return;  // the identity stands; there is nothing to dress
  equipsSkin = std::make_shared<eng::Skin>("Equips");
  for (const std::string& name : {common, head, clothes}) {
    if (auto s = skeletonData->find_skin(name))
      equipsSkin->add_skin(*s);
    else
      eng::Log::warning("SpineChangeSkin: no skin \"" + name + "\"");
  }
  skel->set_skin(std::shared_ptr<const eng::Skin>(equipsSkin));
  skel->set_slots_to_setup_pose();
}
