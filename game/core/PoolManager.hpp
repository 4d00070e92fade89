#pragma once
// Keeps deactivated objects for reuse, in buckets keyed by name. Parked
// objects hang inactive under a holder per bucket, under one "Pool" object.
// Scene objects, UI images and effect parts are pooled in separate queues.
#include <deque>
#include <map>
#include <string>

#include "engine/scene/world.hpp"
#include "game/core/SigleManger.hpp"

class PoolData {
 public:
  PoolData(eng::GameObject* fatherObj, const std::string& name);

  std::deque<eng::Ref<eng::GameObject>> PoolQueue;
  std::deque<eng::Ref<eng::GameObject>> PoolQueue_image;
  std::deque<eng::Ref<eng::GameObject>> PoolQueue_vxf;
  eng::Ref<eng::GameObject> PoolDataObj;  // the bucket's holder, named like the bucket

  void PushObj(eng::GameObject* obj) { park(PoolQueue, obj); }
  void PushObj_image(eng::GameObject* obj) { park(PoolQueue_image, obj); }
  void PushObj_vxf(eng::GameObject* obj) { park(PoolQueue_vxf, obj); }
  eng::GameObject* GetObj(eng::Transform* parent) { return take(PoolQueue, parent, false); }
  eng::GameObject* GetObj_image(eng::Transform* parent) { return take(PoolQueue_image, parent, true); }
  eng::GameObject* Getvxf(eng::Transform* parent) { return take(PoolQueue_vxf, parent, false); }

 private:
  void park(std::deque<eng::Ref<eng::GameObject>>& q, eng::GameObject* obj);
  eng::GameObject* take(std::deque<eng::Ref<eng::GameObject>>& q, eng::Transform* parent,
                        bool reset_local_position);
};

class PoolManager : public SigleManger<PoolManager> {
 public:
  std::map<std::string, PoolData> PoolDic;
  eng::Ref<eng::GameObject> poolObject;

  // A pooled object of bucket `name`, or a new copy of obj (a template or a live object).
  eng::GameObject* spwnObj(const eng::PrefabRef& obj, const std::string& name, eng::Transform* parent);
  eng::GameObject* spwnObj(eng::GameObject* obj, const std::string& name, eng::Transform* parent);
  eng::GameObject* spwnvxf(const eng::PrefabRef& obj, const std::string& name, eng::Transform* parent);
  eng::GameObject* spwnObj_image(const eng::PrefabRef& obj, const std::string& name,
                                 eng::Transform* parent);
  void PushObj(eng::GameObject* obj, const std::string& objName);
  void Pushvxf(eng::GameObject* obj, const std::string& objName);
  void PushObj_Image(eng::GameObject* obj, const std::string& objName);
  void ClearPool() { PoolDic.clear(); }

 private:
  enum class Kind { Object, Image, Vxf };
  eng::GameObject* spawn(Kind kind, const eng::PrefabRef* prefab, eng::GameObject* live,
                         const std::string& name, eng::Transform* parent);
  void push(Kind kind, eng::GameObject* obj, const std::string& objName);
};
