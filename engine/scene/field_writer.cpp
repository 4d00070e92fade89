/*
 * Turns a live object tree into JSON. write_tree writes one object's own values, runs each
 * component's visit_fields with a FieldWriter aimed at that component's node, then recurses into
 * the children. The writer keeps a stack of pointers to the node being filled: structs, list
 * elements and call targets push a node, fill it and pop it again. References become id strings
 * such as "#7", which match the "cid" values when those are asked for.
 */
#include "engine/scene/field_writer.hpp"

#include "engine/scene/bound_call.hpp"
#include "engine/scene/fields.hpp"
#include "engine/scene/game_object.hpp"

namespace eng::scene_file {

using json = nlohmann::json;

namespace {

// Writes fields to JSON (cloning live objects, tools).
class FieldWriter final : public FieldVisitor {
 public:
  FieldWriter(json& out, std::vector<PrefabRef>* prefabs) : prefabs_(prefabs) { stack_.push_back(&out); }

  void visit(const char* n, bool& v) override { put(n, v); }
  void visit(const char* n, int& v) override { put(n, v); }
  void visit(const char* n, float& v) override { put(n, v); }
  void visit(const char* n, double& v) override { put(n, v); }
  void visit(const char* n, std::string& v) override { put(n, v); }
  void visit(const char* n, Vec2& v) override { put(n, json::array({v.x, v.y})); }
  void visit(const char* n, Vec3& v) override { put(n, json::array({v.x, v.y, v.z})); }
  void visit(const char* n, Color& v) override { put(n, json::array({v.r, v.g, v.b, v.a})); }
  // With a list, each set reference is appended and written as its index, so the third becomes
  // "$2"; a template met twice gets two entries. Without a list only its name is written.
  void visit(const char* n, PrefabRef& v) override {
    if (!v) return put(n, nullptr);
    if (prefabs_) {
      prefabs_->push_back(v);
      return put(n, "$" + std::to_string(prefabs_->size() - 1));
    }
    put(n, v.name());
  }
  // A component is written as its owner's id and its index in the owner's list: the second one on
  // object 7 is "#7:1". A transform gives the same text as its object, "#7", so the text alone
  // does not tell them apart.
  void visit_ref(const char* n, RefSlot& slot) override {
    Object* o = slot.get();
    if (!o) return put(n, nullptr);
    if (auto* go = dynamic_cast<GameObject*>(o)) return put(n, "#" + std::to_string(go->id()));
    if (auto* t = dynamic_cast<Transform*>(o))
      return put(n, "#" + std::to_string(t->game_object().id()));
    auto* c = dynamic_cast<Component*>(o);
    auto& list = c->game_object().components();
    size_t idx = 0;
    while (idx < list.size() && list[idx].get() != c) ++idx;
    put(n, "#" + std::to_string(c->game_object().id()) + ":" + std::to_string(idx));
  }
  void visit_list(const char* n, ListSlot& list) override {
    json arr = json::array();
    for (size_t i = 0; i < list.size(); ++i) {
      json elem;
      // The element is visited with an empty name, so put() replaces elem as a whole. The stack
      // points at this local, hence the pop before the move.
      stack_.push_back(&elem);
      list.visit_element(i, *this);
      stack_.pop_back();
      arr.push_back(std::move(elem));
    }
    put(n, std::move(arr));
  }
  void visit_struct(const char* n, void (*fn)(void*, FieldVisitor&), void* obj) override {
    json o = json::object();
    stack_.push_back(&o);
    fn(obj, *this);
    stack_.pop_back();
    put(n, std::move(o));
  }
  // Written as the number even when the enum has a name table.
  void visit_enum(const char* n, int& v, const std::vector<std::pair<const char*, int>>*) override {
    put(n, v);
  }
  void visit_calls(const char* n, BoundCallList& list) override {
    json arr = json::array();
    for (BoundCall& call : list.calls()) {
      json e = json::object();
      // visit_ref writes to the top of the stack, so e sits there just for the target.
      stack_.push_back(&e);
      detail::RefSlotImpl<GameObject> target(call.target);
      visit_ref("target", target);
      stack_.pop_back();
      e["method"] = call.method;
      switch (call.arg.type) {
        case ArgType::None: break;
        case ArgType::String: e["arg"] = call.arg.text; break;
        case ArgType::Float: e["arg"] = call.arg.number; break;
        // number is a double; without the cast an argument of 3 would be written as 3.0.
        case ArgType::Int: e["arg"] = static_cast<long long>(call.arg.number); break;
        case ArgType::Bool: e["arg"] = call.arg.flag; break;
      }
      arr.push_back(std::move(e));
    }
    put(n, std::move(arr));
  }

 private:
  template <class V>
  void put(const char* n, V&& v) {
    json& cur = *stack_.back();
    if (!n || !*n) cur = std::forward<V>(v);
    else cur[n] = std::forward<V>(v);
  }
  std::vector<json*> stack_;
  std::vector<PrefabRef>* prefabs_;
};

}  // namespace

json write_tree(GameObject& go, std::vector<PrefabRef>* prefabs, bool with_cid) {
  json o = json::object();
  if (with_cid) o["cid"] = go.id();
  o["name"] = go.name();
  // Values at their default are left out, so a missing key means "Untagged", layer 0 or active.
  if (go.tag() != "Untagged") o["tag"] = go.tag();
  if (go.layer() != 0) o["layer"] = go.layer();
  if (!go.active_self()) o["active"] = false;
  Transform& t = go.transform();
  Vec3 p = t.local_position(), s = t.local_scale();
  Vec3 e = t.local_euler_angles();
  o["position"] = json::array({p.x, p.y, p.z});
  o["rotation"] = json::array({e.x, e.y, e.z});
  o["scale"] = json::array({s.x, s.y, s.z});
  json comps = json::array();
  for (auto& c : go.components()) {
    json cj = json::object();
    cj["type"] = c->type_name();
    if (!c->enabled()) cj["enabled"] = false;
    FieldWriter w(cj, prefabs);
    c->visit_fields(w);
    comps.push_back(std::move(cj));
  }
  o["components"] = std::move(comps);
  json kids = json::array();
  // The same list goes down the whole tree, so "$n" indexes run on from one object to the next.
  for (Transform* ch : t.children()) kids.push_back(write_tree(ch->game_object(), prefabs, with_cid));
  o["children"] = std::move(kids);
  return o;
}

}  // namespace eng::scene_file
