#pragma once
// The two singleton bases. Scene managers are components placed once in a
// scene and reached through the static Instance; process-wide helpers (the
// event bus, the pool) are created on first use and live for the process.
#include "engine/scene/world.hpp"

template <class T>
class SigleManger_Mono : public eng::Behaviour {
 public:
  static inline eng::Ref<T> _instance;
  static inline eng::Ref<T> Instance;

  // Managers wake before everything else, so Instance is valid when others read it.
  int execution_order() const override { return -900; }

  void awake() override {
    T* self = static_cast<T*>(this);
    if (_instance && _instance.get() != self) {
      // A second manager of this type: only its component goes, its object stays.
      eng::world().destroy(this);
      Instance = _instance;
      duplicate_ = true;
      return;
    }
    _instance = game_object().world().template find_object_of_type<T>();
    if (!_instance) _instance = self;  // not yet searchable (inactive parent): take itself
    Instance = _instance;
  }

  // True for a duplicate destroyed in its creation hook; its own start-up
  // steps are skipped.
  bool is_duplicate() const { return duplicate_; }

 private:
  bool duplicate_ = false;
};

template <class T>
class SigleManger {
 public:
  static T& instatnce() {
    if (!_instance) _instance = new T();
    return *_instance;
  }
  // Test support: forget the process-wide object (a fresh one is made on next use).
  static void reset_for_tests() {
    delete _instance;
    _instance = nullptr;
  }

 protected:
  static inline T* _instance = nullptr;
};
