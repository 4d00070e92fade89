/*
 * Recycles objects through named buckets with one queue per kind. A push parks the object inactive
 * under the bucket's holder; a spawn takes from the front of the matching queue, or instantiates a
 * copy when that queue is empty. Buckets hold checked references, so they can outlast the objects
 * and holders of a scene, and push rebuilds a holder that is gone.
 */
#include "game/core/PoolManager.hpp"

#include "engine/core/log.hpp"

using eng::GameObject;
using eng::Ref;
using eng::Transform;

PoolData::PoolData(GameObject* fatherObj, const std::string& name) {
  GameObject* holder = eng::world().create(name, fatherObj ? &fatherObj->transform() : nullptr);
  PoolDataObj = holder;
}

// The caller's object leaves its old parent here, so it no longer follows or dies with it.
void PoolData::park(std::deque<Ref<GameObject>>& q, GameObject* obj) {
  q.push_back(obj);
  if (PoolDataObj) obj->transform().set_parent(&PoolDataObj->transform());
  obj->set_active(false);
}

// Null comes back for an empty queue and for a front entry whose object has been destroyed, so
// callers must check the result.
GameObject* PoolData::take(std::deque<Ref<GameObject>>& q, Transform* parent,
                           bool reset_local_position) {
  if (q.empty()) return nullptr;
  Ref<GameObject> ref = q.front();
  q.pop_front();
  if (!ref) {
    eng::Log::info("miss");
    return nullptr;
  }
  GameObject* obj = ref.get();
  // The count is taken after the pop: a queue of 3 leaves 2 and gets no copies, while a queue of 2
  // leaves 1 and grows to 3.
  if (q.size() <= 1) {
    // Running low: two fresh copies of the one just taken wait in the queue.
    for (int i = 0; i < 2; ++i) {
      // Copied while the source is still parked, before it gets its new parent and is switched on.
      GameObject* copy = eng::world().instantiate(*obj, PoolDataObj ? &PoolDataObj->transform() : nullptr);
      copy->set_name(obj->name());
      park(q, copy);
    }
  }
  obj->transform().set_parent(parent);
  // Local position is relative to the parent, so it is cleared after the reparenting; only images
  // ask for this.
  if (reset_local_position) obj->transform().set_local_position({0, 0, 0});
  obj->set_active(true);
  return obj;
}

GameObject* PoolManager::spawn(Kind kind, const eng::PrefabRef* prefab, GameObject* live,
                               const std::string& name, Transform* parent) {
  auto it = PoolDic.find(name);
  if (it != PoolDic.end()) {
    PoolData& d = it->second;
    auto& q = kind == Kind::Object ? d.PoolQueue : kind == Kind::Image ? d.PoolQueue_image : d.PoolQueue_vxf;
    // Only the queue of the requested kind counts: a bucket holding parked effects but no images
    // still leads to a new image copy.
    if (!q.empty()) {
      switch (kind) {
        case Kind::Object: return d.GetObj(parent);
        case Kind::Image: return d.GetObj_image(parent);
        case Kind::Vxf: return d.Getvxf(parent);
      }
    }
  }
  // No bucket, or an empty queue: a new copy (a request never makes a bucket).
  GameObject* copy = prefab ? eng::world().instantiate(*prefab, parent)
                            : live ? eng::world().instantiate(*live, parent) : nullptr;
  if (copy) copy->set_name(name);
  return copy;
}

GameObject* PoolManager::spwnObj(const eng::PrefabRef& obj, const std::string& name, Transform* parent) {
  return spawn(Kind::Object, &obj, nullptr, name, parent);
}
GameObject* PoolManager::spwnObj(GameObject* obj, const std::string& name, Transform* parent) {
  return spawn(Kind::Object, nullptr, obj, name, parent);
}
GameObject* PoolManager::spwnvxf(const eng::PrefabRef& obj, const std::string& name, Transform* parent) {
  return spawn(Kind::Vxf, &obj, nullptr, name, parent);
}
GameObject* PoolManager::spwnObj_image(const eng::PrefabRef& obj, const std::string& name,
                                       Transform* parent) {
  return spawn(Kind::Image, &obj, nullptr, name, parent);
}

void PoolManager::push(Kind kind, GameObject* obj, const std::string& objName) {
  // The active flag is what marks an object as in use, so one that its owner has already
  // deactivated is not pooled.
  if (!obj || !obj->active_self()) return;  // parked already: never twice
  // The reference also tests false once the root has been destroyed, so a new root is made then
  // too.
  if (!poolObject) poolObject = eng::world().create("Pool");
  auto it = PoolDic.find(objName);
  if (it == PoolDic.end()) {
    it = PoolDic.emplace(objName, PoolData(poolObject.get(), objName)).first;
  } else if (!it->second.PoolDataObj) {
    // Its holder went with an earlier scene: parked objects must hang under a live one.
    it->second.PoolDataObj = eng::world().create(objName, &poolObject->transform());
  }
  // The kind must match the one used to spawn, since each spawn looks in its own queue only.
  switch (kind) {
    case Kind::Object: it->second.PushObj(obj); break;
    case Kind::Image: it->second.PushObj_image(obj); break;
    case Kind::Vxf: it->second.PushObj_vxf(obj); break;
  }
}

void PoolManager::PushObj(GameObject* obj, const std::string& objName) { push(Kind::Object, obj, objName); }
void PoolManager::Pushvxf(GameObject* obj, const std::string& objName) { push(Kind::Vxf, obj, objName); }
void PoolManager::PushObj_Image(GameObject* obj, const std::string& objName) {
  push(Kind::Image, obj, objName);
}
