#include "engine/app/digest.hpp"

#include <cstring>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/io/files.hpp"
#include "engine/scene/prefab.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {

class Hasher final : public FieldVisitor {
 public:
  uint64_t h = 1469598103934665603ULL;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ULL;
    }
  }
  // Paths are hashed from the content's own folder on, so a run's digest is
  // the same in every checkout and on every machine (a replay's expected
  // digest is committed).
  std::string root;
  void str(const std::string& s) {
    bool under = !root.empty() && s.compare(0, root.size(), root) == 0 &&
                 (s.size() == root.size() || s[root.size()] == '/');
    if (under)
      bytes(s.data() + root.size(), s.size() - root.size());
    else
      bytes(s.data(), s.size());
  }
  template <class T>
  void pod(const T& v) {
    bytes(&v, sizeof(v));
  }
  void visit(const char*, bool& v) override { pod(v); }
  void visit(const char*, int& v) override { pod(v); }
  void visit(const char*, float& v) override { pod(v); }
  void visit(const char*, double& v) override { pod(v); }
  void visit(const char*, std::string& v) override { str(v); }
  void visit(const char*, Vec2& v) override { pod(v); }
  void visit(const char*, Vec3& v) override { pod(v); }
  void visit(const char*, Color& v) override { pod(v); }
  void visit(const char*, PrefabRef& v) override { str(v.name()); }
  // A reference is hashed as the place of its target in the world's order,
  // not as its id: ids count every object ever made, so a helper outside the
  // game (the bot) would shift them.
  std::unordered_map<ObjectId, uint64_t> place;
  void visit_ref(const char*, RefSlot& s) override {
    Object* o = s.get();
    uint64_t at = 0;
    if (o) {
      auto it = place.find(o->id());
      at = it == place.end() ? ~uint64_t{0} : it->second;
    }
    pod(at);
  }
  void visit_list(const char*, ListSlot& l) override {
    size_t n = l.size();
    pod(n);
    for (size_t i = 0; i < n; ++i) l.visit_element(i, *this);
  }
  void visit_struct(const char*, void (*fn)(void*, FieldVisitor&), void* obj) override {
    fn(obj, *this);
  }
  void visit_enum(const char*, int& v, const std::vector<std::pair<const char*, int>>*) override {
    pod(v);
  }
};

}  // namespace

uint64_t digest_world(const World& world) {
  Hasher h;
  if (!files::data_path().empty())
    h.root = std::filesystem::path(files::data_path()).parent_path().string();
  float scale = Time::time_scale();
  h.pod(scale);
  h.str(world.active_scene());
  auto tracked = [](const GameObject* go) {
    return go->constructed() && !go->compare_tag(kUntrackedTag);
  };
  uint64_t n = 0;
  for (GameObject* go : world.objects()) {
    if (!tracked(go)) continue;
    h.place[go->id()] = ++n;
    h.place[go->transform().id()] = ++n;
    for (auto& c : go->components()) h.place[c->id()] = ++n;
  }
  for (GameObject* go : world.objects()) {
    if (!tracked(go)) continue;
    h.str(go->name());
    bool active = go->active_in_hierarchy();
    h.pod(active);
    Vec3 p = go->transform().position();
    h.pod(p);
    for (auto& c : go->components()) {
      h.str(c->type_name());
      c->visit_fields(h);
    }
  }
  return h.h;
}

}  // namespace eng
