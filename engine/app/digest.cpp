#include "engine/app/digest.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/io/files.hpp"
#include "engine/scene/prefab.hpp"
#include "engine/scene/world.hpp"
#include "engine/time/time.hpp"

namespace eng {
namespace {

// What the digest covers, walked in one order for the hash and the dump.
class StateVisitor : public FieldVisitor {
 public:
  // Paths are seen from the content's own folder on, so a run's digest is
  // the same in every checkout and on every machine (a replay's expected
  // digest is committed).
  std::string root;
  std::string_view relative(const std::string& s) const {
    bool under = !root.empty() && s.compare(0, root.size(), root) == 0 &&
                 (s.size() == root.size() || s[root.size()] == '/');
    return std::string_view(s).substr(under ? root.size() : 0);
  }
  // A reference is seen as the place of its target in the world's order,
  // not as its id: ids count every object ever made, so a helper outside the
  // game (the bot) would shift them. 0: none; all ones: not in the digest.
  std::unordered_map<ObjectId, uint64_t> place;
  uint64_t place_of(const RefSlot& s) const {
    Object* o = s.get();
    if (!o) return 0;
    auto it = place.find(o->id());
    return it == place.end() ? ~uint64_t{0} : it->second;
  }

  virtual void world_header(float time_scale, const std::string& scene) = 0;
  virtual void object(uint64_t at, const std::string& name, bool active, const Vec3& position) = 0;
  virtual void component(const char* type) = 0;
};

void walk(const World& world, StateVisitor& v) {
  if (!files::data_path().empty())
    v.root = std::filesystem::path(files::data_path()).parent_path().string();
  v.world_header(Time::time_scale(), world.active_scene());
  auto tracked = [](const GameObject* go) {
    return go->constructed() && !go->compare_tag(kUntrackedTag);
  };
  uint64_t n = 0;
  for (GameObject* go : world.objects()) {
    if (!tracked(go)) continue;
    v.place[go->id()] = ++n;
    v.place[go->transform().id()] = ++n;
    for (auto& c : go->components()) v.place[c->id()] = ++n;
  }
  for (GameObject* go : world.objects()) {
    if (!tracked(go)) continue;
    v.object(v.place[go->id()], go->name(), go->active_in_hierarchy(), go->transform().position());
    for (auto& c : go->components()) {
      v.component(c->type_name());
      c->visit_fields(v);
    }
  }
}

class Hasher final : public StateVisitor {
 public:
  uint64_t h = 1469598103934665603ULL;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ULL;
    }
  }
  void str(const std::string& s) {
    std::string_view r = relative(s);
    bytes(r.data(), r.size());
  }
  template <class T>
  void pod(const T& v) {
    bytes(&v, sizeof(v));
  }
  void world_header(float time_scale, const std::string& scene) override {
    pod(time_scale);
    str(scene);
  }
  void object(uint64_t, const std::string& name, bool active, const Vec3& position) override {
    str(name);
    pod(active);
    pod(position);
  }
  void component(const char* type) override { str(type); }
  void visit(const char*, bool& v) override { pod(v); }
  void visit(const char*, int& v) override { pod(v); }
  void visit(const char*, float& v) override { pod(v); }
  void visit(const char*, double& v) override { pod(v); }
  void visit(const char*, std::string& v) override { str(v); }
  void visit(const char*, Vec2& v) override { pod(v); }
  void visit(const char*, Vec3& v) override { pod(v); }
  void visit(const char*, Color& v) override { pod(v); }
  void visit(const char*, PrefabRef& v) override { str(v.name()); }
  void visit_ref(const char*, RefSlot& s) override { pod(place_of(s)); }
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

// Floats as their shortest exact text ("%.9g" reads back to the same float),
// so two values print alike only when they hash alike (0 and -0 differ).
std::string num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
  return b;
}
std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.17g", v);
  return b;
}
std::string num(uint64_t v) { return std::to_string(v); }
std::string num(int v) { return std::to_string(v); }

// Text from pieces, appended in place.
template <class... P>
std::string cat(const P&... pieces) {
  std::string s;
  (s.append(pieces), ...);
  return s;
}

class Dumper final : public StateVisitor {
 public:
  explicit Dumper(const std::function<void(const std::string&)>& out) : out_(out) {}

  void world_header(float time_scale, const std::string& scene) override {
    out_(cat("time_scale=", num(time_scale)));
    out_(cat("scene=", scene));
  }
  void object(uint64_t at, const std::string& name, bool active, const Vec3& p) override {
    object_ = cat("#", num(at), " ", name);
    out_(cat(object_, " active=", active ? "1" : "0", " position=", vec(p)));
  }
  void component(const char* type) override {
    path_ = type;
    out_(cat(object_, " ", path_));
  }
  void visit(const char* n, bool& v) override { put(n, v ? "true" : "false"); }
  void visit(const char* n, int& v) override { put(n, num(v)); }
  void visit(const char* n, float& v) override { put(n, num(v)); }
  void visit(const char* n, double& v) override { put(n, num(v)); }
  void visit(const char* n, std::string& v) override { put(n, quoted(relative(v))); }
  void visit(const char* n, Vec2& v) override { put(n, cat("(", num(v.x), ", ", num(v.y), ")")); }
  void visit(const char* n, Vec3& v) override { put(n, vec(v)); }
  void visit(const char* n, Color& v) override {
    put(n, cat("rgba(", num(v.r), ", ", num(v.g), ", ", num(v.b), ", ", num(v.a), ")"));
  }
  void visit(const char* n, PrefabRef& v) override { put(n, cat("prefab ", quoted(v.name()))); }
  void visit_ref(const char* n, RefSlot& s) override {
    uint64_t at = place_of(s);
    put(n, at == 0 ? "none" : at == ~uint64_t{0} ? "untracked" : cat("#", num(at)));
  }
  void visit_list(const char* n, ListSlot& l) override {
    size_t count = l.size();
    put(n, cat("[", num(uint64_t{count}), "]"));
    std::string outer = path_;
    for (size_t i = 0; i < count; ++i) {
      path_ = cat(join(outer, n), "[", num(uint64_t{i}), "]");
      l.visit_element(i, *this);
    }
    path_ = outer;
  }
  void visit_struct(const char* n, void (*fn)(void*, FieldVisitor&), void* obj) override {
    std::string outer = path_;
    path_ = join(outer, n);
    fn(obj, *this);
    path_ = outer;
  }
  void visit_enum(const char* n, int& v,
                  const std::vector<std::pair<const char*, int>>* names) override {
    std::string text = num(v);
    if (names)
      for (auto& [name, value] : *names)
        if (value == v) text.append(cat(" (", name, ")"));
    put(n, text);
  }

 private:
  // One value a line, whatever the text holds.
  static std::string quoted(std::string_view text) {
    std::string q = "\"";
    for (char ch : text) {
      if (ch == '\n')
        q += "\\n";
      else if (ch == '\r')
        q += "\\r";
      else if (ch == '"' || ch == '\\')
        q.append({'\\', ch});
      else
        q += ch;
    }
    return q + "\"";
  }
  static std::string vec(const Vec3& p) {
    return cat("(", num(p.x), ", ", num(p.y), ", ", num(p.z), ")");
  }
  // List elements come with an empty name: they are the path itself.
  static std::string join(const std::string& path, const char* name) {
    return *name ? cat(path, ".", name) : path;
  }
  void put(const char* name, const std::string& value) {
    out_(cat(object_, " ", join(path_, name), "=", value));
  }

  const std::function<void(const std::string&)>& out_;
  std::string object_;  // "#place name" of the object being listed
  std::string path_;    // "Component.field[i].sub" down to the current value
};

}  // namespace

uint64_t digest_world(const World& world) {
  Hasher h;
  walk(world, h);
  return h.h;
}

void dump_world(const World& world, const std::function<void(const std::string&)>& line) {
  Dumper d(line);
  walk(world, d);
}

}  // namespace eng
