/*
 * Turns JSON into live objects and back, for scene files, templates, copies of live objects and
 * plain records. Builder works in passes: it creates the object tree and queues each component
 * with its JSON node, then reads the queued fields through JsonReader, then runs the components'
 * own checks, so references can point forward in a file. Unless commit() follows, its destructor
 * discards the roots it recorded. JsonWriter goes the other way, and cloning feeds its output to a
 * Builder, with special notations for references and templates. PrefabLibrary caches templates
 * loaded by name and trial-builds new ones.
 */
#include "engine/scene/serialize.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/scene/bound_call.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/world.hpp"

namespace eng {

using json = nlohmann::json;

struct PrefabData {
  std::string name;
  std::string file;  // what errors name
  // A copy of the parsed node, so the document it came from can go.
  json root;         // the template's object node
};

namespace {

// ------------------------------------------------------------ helpers

std::string type_of(const json& j) {
  // The phrases carry their own article because they follow "got " in messages. A string also
  // shows its text.
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string \"" + j.get<std::string>() + "\"";
  if (j.is_array()) return "an array";
  return "an object";
}

// An unreadable file and malformed JSON both come out as DataError with the path in front.
json parse_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return json::parse(ss.str());
  } catch (const json::parse_error& e) {
    throw DataError(path + ": malformed JSON: " + e.what());
  }
}

using Scope = std::map<std::string, GameObject*>;  // "@id" names of one file

// Reads fields from a JSON node into a component (or a nested record).
class JsonReader final : public FieldVisitor {
 public:
  // What a read needs besides the node. A null pointer switches a notation off: without scope no
  // "@id" resolves, without clone_map no "#id", and without prefabs "$n" is an ordinary template
  // name. Records are read with none of the three, so a reference in a record can only be null.
  struct Context {
    std::string file;
    std::string object_path;
    std::string owner;  // component type
    const Scope* scope = nullptr;
    const std::unordered_map<ObjectId, GameObject*>* clone_map = nullptr;
    const std::vector<PrefabRef>* prefabs = nullptr;  // clone side table
    World* world = nullptr;
  };

  // The bottom frame has an empty label, so top-level fields get no prefix. Only the node's
  // address is kept, so node must outlive the reader.
  JsonReader(const json& node, Context ctx) : ctx_(std::move(ctx)) {
    frames_.push_back({&node, {}, ""});
  }

  // Catches misspelt keys: a key that take() has not marked in the current frame and that allowed
  // does not list is an error. Run it after the fields were visited and before the frame is
  // popped. A node that is not an object has no keys and passes.
  void check_unused(std::initializer_list<const char*> allowed) {
    Frame& f = frames_.back();
    if (!f.node->is_object()) return;
    for (auto& [k, v] : f.node->items()) {
      if (f.used.count(k)) continue;
      bool ok = false;
      for (const char* a : allowed) ok = ok || k == a;
      if (!ok) fail(k.c_str(), "unknown field");
    }
  }

  // The pattern for the simple visits: an absent key leaves v as it was, and a value of the wrong
  // type throws. Nothing is converted, so 1 or "true" is refused here.
  void visit(const char* name, bool& v) override {
    if (const json* j = take(name)) {
      if (!j->is_boolean()) fail(name, "expected true or false, got " + type_of(*j));
      v = j->get<bool>();
    }
  }
  void visit(const char* name, int& v) override {
    if (const json* j = take(name)) v = as_int(name, *j);
  }
  void visit(const char* name, float& v) override {
    if (const json* j = take(name)) v = static_cast<float>(as_number(name, *j));
  }
  void visit(const char* name, double& v) override {
    if (const json* j = take(name)) v = as_number(name, *j);
  }
  void visit(const char* name, std::string& v) override {
    if (const json* j = take(name)) {
      if (!j->is_string()) fail(name, "expected a string, got " + type_of(*j));
      v = j->get<std::string>();
    }
  }
  void visit(const char* name, Vec2& v) override {
    if (const json* j = take(name)) {
      Vec3 t = as_vec(name, *j, 2);
      v = {t.x, t.y};
    }
  }
  void visit(const char* name, Vec3& v) override {
    if (const json* j = take(name)) v = as_vec(name, *j, 3);
  }
  void visit(const char* name, Color& v) override {
    if (const json* j = take(name)) v = as_color(name, *j);
  }
  // Null means no template. During a copy the string is "$n", an index into the table JsonWriter
  // filled, so even a template made by from_json_text(), which get() cannot find by name, survives
  // the copy. Otherwise the string is a name, and looking it up may load and trial-build that
  // template.
  void visit(const char* name, PrefabRef& v) override {
    const json* j = take(name);
    if (!j) return;
    if (j->is_null()) {
      v = {};
      return;
    }
    if (!j->is_string()) fail(name, "expected a template name, got " + type_of(*j));
    std::string s = j->get<std::string>();
    if (ctx_.prefabs && s.size() > 1 && s[0] == '$') {
      v = ctx_.prefabs->at(std::stoul(s.substr(1)));
      return;
    }
    // Wrapping keeps the inner message and adds the object and field that asked for the template.
    try {
      v = PrefabLibrary::get(s);
    } catch (const DataError& e) {
      fail(name, std::string("template \"") + s + "\": " + e.what());
    }
  }
  // "@id" must be found in the file's scope, while "#id" belongs to copies and may end up as a
  // cleared slot. The slot can still refuse the object found, when it has nothing of the wanted
  // type.
  void visit_ref(const char* name, RefSlot& slot) override {
    const json* j = take(name);
    if (!j) return;
    if (j->is_null()) {
      slot.clear();
      return;
    }
    if (!j->is_string()) fail(name, "expected a reference \"@id\", got " + type_of(*j));
    std::string s = j->get<std::string>();
    if (s.size() > 1 && s[0] == '@' && ctx_.scope) {
      auto it = ctx_.scope->find(s.substr(1));
      if (it == ctx_.scope->end())
        fail(name, "dangling reference " + s + ": no object with that id in this file");
      if (!slot.set_from(it->second))
        fail(name, "object " + s + " has no " + slot.type_name());
      return;
    }
    // "#id" is the copy's own notation; in a file it would bind to whatever
    // live object happens to have that id.
    if (s.size() > 1 && s[0] == '#' && ctx_.clone_map) {
      resolve_clone_ref(name, s.substr(1), slot);
      return;
    }
    fail(name, "bad reference \"" + s + "\" (write \"@id\")");
  }
  // The list takes the JSON's length, and each element is read in a frame of its own, labelled
  // like "waves[2]". Inside that frame an empty name means the element itself, so plain values
  // need no key.
  void visit_list(const char* name, ListSlot& list) override {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_array()) fail(name, "expected a list, got " + type_of(*j));
    list.resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      frames_.push_back({&(*j)[i], {}, label(name) + "[" + std::to_string(i) + "]"});
      list.visit_element(i, *this);
      frames_.pop_back();
    }
  }
  void visit_struct(const char* name, void (*fn)(void*, FieldVisitor&), void* obj) override {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_object()) fail(name, "expected an object, got " + type_of(*j));
    frames_.push_back({j, {}, label(name)});
    fn(obj, *this);
    // Has to run before the pop, while the frame still knows which keys fn took.
    check_unused({});
    frames_.pop_back();
  }
  void visit_enum(const char* name, int& v,
                  const std::vector<std::pair<const char*, int>>* names) override {
    const json* j = take(name);
    if (!j) return;
    // A string must match one of the names exactly. Numbers go on to as_int(), and that is the
    // form JsonWriter puts out. If there are no names, a string also ends up in as_int() and is
    // refused there.
    if (j->is_string() && names) {
      std::string s = j->get<std::string>();
      for (auto& [n, val] : *names)
        if (s == n) {
          v = val;
          return;
        }
      std::string known;
      for (auto& [n, val] : *names) known += std::string(known.empty() ? "" : ", ") + n;
      fail(name, "unknown value \"" + s + "\" (one of: " + known + ")");
    }
    v = as_int(name, *j);
  }
  void visit_calls(const char* name, BoundCallList& list) override {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_array()) fail(name, "expected a list of calls, got " + type_of(*j));
    std::vector<BoundCall>& calls = list.calls();
    // Resets every entry first, so nothing of the former list, such as an old argument, remains in
    // a call that leaves it out.
    calls.assign(j->size(), BoundCall{});
    for (size_t i = 0; i < j->size(); ++i) {
      const json& e = (*j)[i];
      frames_.push_back({&e, {}, label(name) + "[" + std::to_string(i) + "]"});
      if (!e.is_object())
        fail("", "expected {\"target\": \"@id\", \"method\": name}, got " + type_of(e));
      read_call(list, calls[i]);
      frames_.pop_back();
    }
  }

 private:
  // One level of nesting. used collects the keys take() found, and label is the path from the
  // component down to this node.
  struct Frame {
    const json* node;
    std::set<std::string> used;
    std::string label;
  };

  // In a frame labelled "waves[2]" the name "count" gives "waves[2].count", and an empty name
  // gives "waves[2]".
  std::string label(const char* name) const {
    std::string base = frames_.back().label;
    if (!name || !*name) return base;
    return base.empty() ? name : base + "." + name;
  }

  // Fields are reached through here, and this is where a key is marked as used. An empty name
  // returns the frame's node and marks nothing. Null means that the key is absent or the node is
  // not an object. A key whose value is JSON null is present, so it does come back and the caller
  // must deal with it.
  const json* take(const char* name) {
    Frame& f = frames_.back();
    if (!name || !*name) return f.node;
    if (!f.node->is_object()) return nullptr;
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;  // absent: keeps its default
    f.used.insert(name);
    return &*it;
  }

  // Gives messages such as "a.json: Player/Gun: Weapon.rate: expected a number, got null". Without
  // an owner, as for records, the dot is left out too.
  [[noreturn]] void fail(const char* name, const std::string& msg) const {
    std::string field = label(name);
    std::string sep = ctx_.owner.empty() ? "" : ".";
    throw DataError(ctx_.file + ": " + (ctx_.object_path.empty() ? "?" : ctx_.object_path) +
                    ": " + ctx_.owner + (field.empty() ? "" : sep + field) + ": " + msg);
  }

  double as_number(const char* name, const json& j) const {
    if (!j.is_number()) fail(name, "expected a number, got " + type_of(j));
    return j.get<double>();
  }
  int as_int(const char* name, const json& j) const {
    if (!j.is_number()) fail(name, "expected an integer, got " + type_of(j));
    double d = j.get<double>();
    // Range first: converting an out-of-range double to an integer is undefined.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
      fail(name, "integer out of range: " + j.dump());
    // 3.0 passes and gives 3, while 3.5 is refused.
    if (d != std::floor(d)) fail(name, "expected an integer, got " + j.dump());
    return static_cast<int>(d);
  }
  // With dims 3 a two-number array is accepted as well. v starts fresh, so the z left out becomes
  // Vec3's default, not the z the field held before.
  Vec3 as_vec(const char* name, const json& j, int dims) const {
    if (j.is_array() && (j.size() == 2 || (dims == 3 && j.size() == 3))) {
      Vec3 v;
      float* out[3] = {&v.x, &v.y, &v.z};
      for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) fail(name, "expected numbers in the vector, got " + type_of(j[i]));
        *out[i] = j[i].get<float>();
      }
      return v;
    }
    fail(name, "expected [x, y" + std::string(dims == 3 ? "(, z)" : "") + "], got " + type_of(j));
  }
  Color as_color(const char* name, const json& j) const {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      if (s.size() == 7 || s.size() == 9) {
        if (s[0] == '#') {
          try {
            // Both lengths are brought to the order red, green, blue, alpha, so one set of shifts
            // serves them. "#ff8000" parses to 0xff8000, becomes 0xff8000ff with full alpha, and
            // gives 1, 128/255, 0 and 1. A conversion that throws drops through to the error
            // below.
            unsigned long v = std::stoul(s.substr(1), nullptr, 16);
            if (s.size() == 7) v = (v << 8) | 0xFF;
            return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f,
                    ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
          } catch (...) {
          }
        }
      }
      fail(name, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
    }
    // The list form takes the numbers as they are, without dividing by 255. With three of them
    // alpha keeps Color's default.
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
      Color c;
      float* out[4] = {&c.r, &c.g, &c.b, &c.a};
      for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) fail(name, "expected numbers in the colour");
        *out[i] = j[i].get<float>();
      }
      return c;
    }
    fail(name, "expected a colour [r, g, b(, a)] or \"#rrggbb\", got " + type_of(j));
  }
  // Fills one call from the current frame. target, method and arg must be taken before
  // check_unused(), or they would count as unknown, and the call must be filled in before
  // list.resolve() judges it. That returns an error text, empty on success.
  void read_call(const BoundCallList& list, BoundCall& call) {
    detail::RefSlotImpl<GameObject> target(call.target);
    visit_ref("target", target);
    visit("method", call.method);
    // An absent or null arg leaves the default argument. Each number is stored as Float, whole or
    // not, so 3 reaches resolve() as 3.0.
    if (const json* a = take("arg")) {
      if (a->is_string()) call.arg = CallArg::of(a->get<std::string>());
      else if (a->is_boolean()) call.arg = CallArg::of(a->get<bool>());
      else if (a->is_number()) call.arg = {ArgType::Float, {}, a->get<double>(), false};
      else if (!a->is_null()) fail("arg", "expected a string, a number or a boolean, got " + type_of(*a));
    }
    check_unused({});
    if (call.method.empty()) fail("method", "a bound call needs a method name");
    // A copy whose original pointed at something since destroyed keeps a dead
    // call; invoking it reports the missing target.
    if (!call.target && ctx_.clone_map) return;
    if (!call.target) fail("target", "a bound call needs a target \"@id\"");
    std::string err = list.resolve(call);
    if (!err.empty()) fail("method", err);
  }

  // s is "17" for an object or its transform and "17:2" for the component at index 2 of object 17,
  // where 17 is the id in the original. An object inside the copied tree is found in clone_map and
  // gives its copy. One outside it falls back to the live object in the world, so copy and
  // original refer to the same thing.
  void resolve_clone_ref(const char* name, const std::string& s, RefSlot& slot) const {
    size_t colon = s.find(':');
    ObjectId oid = std::stoull(s.substr(0, colon));
    GameObject* go = nullptr;
    if (ctx_.clone_map) {
      auto it = ctx_.clone_map->find(oid);
      if (it != ctx_.clone_map->end()) go = it->second;
    }
    if (!go && ctx_.world) go = dynamic_cast<GameObject*>(ctx_.world->lookup(oid));
    if (!go) {
      slot.clear();  // the original pointed at something already gone
      return;
    }
    if (colon == std::string::npos) {
      if (!slot.set_from(go)) fail(name, "the copy has no " + std::string(slot.type_name()));
      return;
    }
    // The index tells two components of one type apart. It relies on the copy holding its
    // components in the same order as the original. When set_exact() refuses, set_from() tries the
    // object as a whole.
    size_t index = std::stoul(s.substr(colon + 1));
    Object* target = index < go->components().size() ? go->components()[index].get() : nullptr;
    if (!slot.set_exact(target)) slot.set_from(go);
  }

  Context ctx_;
  std::vector<Frame> frames_;
};

// Writes fields to JSON (cloning live objects, tools).
class JsonWriter final : public FieldVisitor {
 public:
  // With a prefabs table, template references are stored there and the JSON holds only "$n"; with
  // null they are written by name. The stack keeps the address of out, so out must outlive the
  // writer.
  JsonWriter(json& out, std::vector<PrefabRef>* prefabs) : prefabs_(prefabs) { stack_.push_back(&out); }

  void visit(const char* n, bool& v) override { put(n, v); }
  void visit(const char* n, int& v) override { put(n, v); }
  void visit(const char* n, float& v) override { put(n, v); }
  void visit(const char* n, double& v) override { put(n, v); }
  void visit(const char* n, std::string& v) override { put(n, v); }
  void visit(const char* n, Vec2& v) override { put(n, json::array({v.x, v.y})); }
  void visit(const char* n, Vec3& v) override { put(n, json::array({v.x, v.y, v.z})); }
  void visit(const char* n, Color& v) override { put(n, json::array({v.r, v.g, v.b, v.a})); }
  void visit(const char* n, PrefabRef& v) override {
    if (!v) return put(n, nullptr);
    if (prefabs_) {
      // One table serves the whole tree, so the numbers run on across components and children: the
      // first reference is "$0", the next "$1", even for the same template.
      prefabs_->push_back(v);
      return put(n, "$" + std::to_string(prefabs_->size() - 1));
    }
    put(n, v.name());
  }
  // Writes the id of the live object; resolve_clone_ref() maps it to the copy later. A transform
  // is reduced to its object, as in "#17", while other components add their place in components(),
  // as in "#17:2".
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
      // Starts as null and takes the shape the element writes. The pop must come before the final
      // put(), which has to reach the enclosing node.
      json elem;
      stack_.push_back(&elem);
      list.visit_element(i, *this);
      stack_.pop_back();
      arr.push_back(std::move(elem));
    }
    put(n, std::move(arr));
  }
  void visit_struct(const char* n, void (*fn)(void*, FieldVisitor&), void* obj) override {
    // Filled as a local and stored after the pop, so that put() writes to the enclosing node and
    // not into the object itself.
    json o = json::object();
    stack_.push_back(&o);
    fn(obj, *this);
    stack_.pop_back();
    put(n, std::move(o));
  }
  void visit_enum(const char* n, int& v, const std::vector<std::pair<const char*, int>>*) override {
    // The number alone is enough, since the reader accepts it without the names.
    put(n, v);
  }
  void visit_calls(const char* n, BoundCallList& list) override {
    json arr = json::array();
    for (BoundCall& call : list.calls()) {
      json e = json::object();
      // Only the target needs the stack, because visit_ref() writes to its top; the other keys are
      // set on e directly.
      stack_.push_back(&e);
      detail::RefSlotImpl<GameObject> target(call.target);
      visit_ref("target", target);
      stack_.pop_back();
      e["method"] = call.method;
      switch (call.arg.type) {
        case ArgType::None: break;
        case ArgType::String: e["arg"] = call.arg.text; break;
        case ArgType::Float: e["arg"] = call.arg.number; break;
        // number is a double, so without the cast 3 would be written as 3.0.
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
    // An empty name replaces the current node. A key on a null node first turns it into an object,
    // as operator[] does in nlohmann::json.
    json& cur = *stack_.back();
    if (!n || !*n) cur = std::forward<V>(v);
    else cur[n] = std::forward<V>(v);
  }
  std::vector<json*> stack_;
  std::vector<PrefabRef>* prefabs_;
};

// ------------------------------------------------------------ building trees

class Builder {
 public:
  explicit Builder(World& w) : world_(w) {}
  // Runs on a throw and also on a normal exit without commit(), which is how a trial build is
  // cleaned up. commit() therefore belongs after the last step that can throw.
  ~Builder() {
    if (!committed_)
      for (GameObject* r : roots_) world_.discard_tree(r);
  }

  // Builds one tree; roots of one scene file share a scope so they can refer
  // to each other.
  GameObject* build_root(const json& node, Transform* parent, const std::string& file,
                         Scope* shared = nullptr) {
    // Without a shared scope the tree gets ids of its own, so separate trees may use the same id.
    Scope& scope = shared ? *shared : new_scope();
    GameObject* go = build(node, parent, scope, file, "");
    if (parent && std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
    return go;
  }
  // Makes a new scope on each call, so keep the reference and pass it for every root that should
  // share ids.
  Scope& file_scope() { return new_scope(); }

  // Call this once all roots are built, since a field may name an object that comes later. Entries
  // are read in the order they were queued, and a template's own entries come before the overrides
  // on them: with speed 2 in the template and 5 in the override, 5 is written last. Fields the
  // override leaves out keep the template's value.
  void read_fields() {
    for (auto& p : pending_) {
      JsonReader::Context ctx{p.file, p.path, p.comp->type_name(), p.scope, clone_map_, prefabs_,
                              &world_};
      JsonReader r(*p.node, ctx);
      p.comp->visit_fields(r);
      // build_components() has already dealt with these two, and they are not fields, so they are
      // listed here as known keys.
      r.check_unused({"type", "enabled"});
    }
    // Only now does every component hold its fields: checks may look across objects.
    for (auto& p : pending_) {
      // Gives check errors the same shape as read errors. A component with overrides is queued
      // more than once, so its checks run more than once too.
      struct Check final : FieldCheck {
        const Pending& p;
        explicit Check(const Pending& pending) : p(pending) {}
        [[noreturn]] void fail(const std::string& field, const std::string& msg) override {
          throw DataError(p.file + ": " + (p.path.empty() ? "?" : p.path) + ": " +
                          p.comp->type_name() + "." + field + ": " + msg);
        }
      } check(p);
      p.comp->check_fields(check);
    }
  }

  // Must come before read_fields(). Both arguments are kept as pointers and have to live until it
  // has finished.
  void set_clone_context(const std::unordered_map<ObjectId, GameObject*>* map,
                         const std::vector<PrefabRef>* prefabs) {
    clone_map_ = map;
    prefabs_ = prefabs;
  }
  std::unordered_map<ObjectId, GameObject*>& clone_ids() { return clone_ids_; }
  void commit() { committed_ = true; }
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  // A component whose fields are still to be read. node points into the caller's JSON or a
  // template's, which must stay alive and unchanged until read_fields() ends. scope decides which
  // "@id" names the fields can see.
  struct Pending {
    Component* comp;
    const json* node;
    std::string file, path;
    const Scope* scope;
  };

  // Each scope has its own allocation, so references to it, also held in pending_, stay good when
  // the vector grows.
  Scope& new_scope() {
    scopes_.push_back(std::make_unique<Scope>());
    return *scopes_.back();
  }

  [[noreturn]] static void fail(const std::string& file, const std::string& path,
                                const std::string& msg) {
    throw DataError(file + ": " + (path.empty() ? "(root)" : path) + ": " + msg);
  }

  // A new object key has to be added here as well as read, or build() rejects the files that use
  // it.
  static const std::set<std::string>& object_keys() {
    static const std::set<std::string> k = {"id",       "name",     "tag",        "layer",
                                            "active",   "position", "rotation",   "scale",
                                            "components", "children", "template", "overrides",
                                            "cid"};
    return k;
  }

  // Creates one object and what lies below it, but leaves component fields to read_fields(). For a
  // template node the template's tree is built first, then the node's name, properties and
  // overrides are laid on top, so the node's values win.
  GameObject* build(const json& node, Transform* parent, Scope& scope, const std::string& file,
                    const std::string& parent_path) {
    if (!node.is_object()) fail(file, parent_path, "expected an object, got " + type_of(node));
    if (node.contains("name") && !node["name"].is_string())
      fail(file, parent_path, "name: expected a string, got " + type_of(node["name"]));
    std::string name = node.value("name", std::string());
    GameObject* go = nullptr;
    std::string path;
    if (node.contains("template")) {
      if (!node["template"].is_string()) fail(file, parent_path, "template: expected a name");
      std::string tname = node["template"].get<std::string>();
      PrefabRef pr;
      try {
        pr = PrefabLibrary::get(tname);
      } catch (const DataError& e) {
        // There is no object to name yet, so the path ends in the node's name or, failing that,
        // the template's.
        fail(file, parent_path + (parent_path.empty() ? "" : "/") + (name.empty() ? tname : name),
             std::string("template \"") + tname + "\": " + e.what());
      }
      // Keeps the template's ids apart from this file's, so one template can be used twice without
      // a clash. The node's own "id" goes into the outer scope further down and stands for the
      // template's root there.
      Scope& inner = new_scope();
      go = build(pr.data()->root, parent, inner, pr.data()->file, "");
      if (!name.empty()) go->set_name(name);
      path = parent_path.empty() ? go->name() : parent_path + "/" + go->name();
    } else {
      go = world_.new_object(name.empty() ? "GameObject" : name);
      // Roots are remembered at once, so a failure further down frees them.
      if (parent) go->transform().set_parent(parent, false);
      else roots_.push_back(go);
      path = parent_path.empty() ? go->name() : parent_path + "/" + go->name();
    }
    // Done once the object has its name, so that the message can give its path.
    for (auto& [k, v] : node.items())
      if (!object_keys().count(k)) fail(file, path, "unknown key \"" + k + "\"");
    if (node.contains("id")) {
      if (!node["id"].is_string()) fail(file, path, "id: expected a string");
      std::string id = node["id"].get<std::string>();
      if (!scope.emplace(id, go).second) fail(file, path, "id \"" + id + "\" is used twice");
    }
    // Put there by write_tree() for a copy: the id of the original object, such as 17, which the
    // map leads to the new object.
    if (node.contains("cid")) {
      if (!node["cid"].is_number_unsigned()) fail(file, path, "cid: expected an object id");
      clone_ids_[node["cid"].get<ObjectId>()] = go;
    }
    read_object_props(node, *go, file, path);
    if (node.contains("template")) {
      apply_overrides(node, *go, scope, file, path);
    } else {
      build_components(node, *go, scope, file, path);
      if (node.contains("children")) {
        if (!node["children"].is_array()) fail(file, path, "children: expected a list");
        // Children use the same scope, so an id must be unique in the whole tree and not just
        // among siblings.
        for (auto& ch : node["children"]) build(ch, &go->transform(), scope, file, path);
      }
    }
    return go;
  }

  // Touches only what the node mentions. On a template node it works on the finished template
  // root, so the rest stays as the template set it.
  void read_object_props(const json& node, GameObject& go, const std::string& file,
                         const std::string& path) {
    auto vec = [&](const char* key, int dims) {
      const json& j = node[key];
      if (!j.is_array() || j.size() < 2 || j.size() > static_cast<size_t>(dims))
        fail(file, path, std::string(key) + ": expected [x, y(, z)]");
      // Starts fresh, so a position of [3, 4] gets Vec3's default z and not the one a template had
      // set.
      Vec3 v;
      float* out[3] = {&v.x, &v.y, &v.z};
      for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) fail(file, path, std::string(key) + ": expected numbers");
        *out[i] = j[i].get<float>();
      }
      return v;
    };
    if (node.contains("tag")) {
      if (!node["tag"].is_string()) fail(file, path, "tag: expected a string");
      go.set_tag(node["tag"].get<std::string>());
    }
    if (node.contains("layer")) {
      const json& l = node["layer"];
      // Stays -1 for a value that is neither a string nor an integer, so that meets the same error
      // as a number out of range.
      int layer = -1;
      if (l.is_string()) layer = Layers::name_to_layer(l.get<std::string>());
      else if (l.is_number_integer()) layer = l.get<int>();
      if (layer < 0 || layer >= Layers::kMax)
        fail(file, path, "layer: unknown layer " + l.dump());
      go.set_layer(layer);
    }
    if (node.contains("active")) {
      if (!node["active"].is_boolean()) fail(file, path, "active: expected true or false");
      // Assigns the flag and does nothing more, so loading an inactive object sets off no reaction
      // here.
      go.active_self_for_loader(node["active"].get<bool>());
    }
    Transform& t = go.transform();
    if (node.contains("position")) t.set_local_position(vec("position", 3));
    if (node.contains("rotation")) {
      const json& r = node["rotation"];
      // A plain number turns about z only; a list gives angles about x, y and, if present, z.
      if (r.is_number()) t.set_local_rotation(Quat::euler_z(r.get<float>()));
      else {
        Vec3 e = vec("rotation", 3);
        t.set_local_rotation(Quat::euler(e.x, e.y, e.z));
      }
    }
    if (node.contains("scale")) {
      const json& s = node["scale"];
      if (s.is_number()) {
        float f = s.get<float>();
        t.set_local_scale({f, f, f});
      } else {
        Vec3 v = vec("scale", 3);
        // Overrides the default z, so that [2, 3] means (2, 3, 1).
        if (s.size() == 2) v.z = 1;
        t.set_local_scale(v);
      }
    }
  }

  // Attaches the components in list order and queues their JSON entries. The fields wait, because
  // the objects they refer to may not exist yet.
  void build_components(const json& node, GameObject& go, Scope& scope, const std::string& file,
                        const std::string& path) {
    if (!node.contains("components")) return;
    const json& list = node["components"];
    if (!list.is_array()) fail(file, path, "components: expected a list");
    for (auto& cj : list) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        fail(file, path, "components: each entry needs a \"type\"");
      std::string type = cj["type"].get<std::string>();
      const ComponentRegistry::Entry* e = ComponentRegistry::instance().find(type);
      if (!e) fail(file, path, "unknown component \"" + type + "\"");
      Component* c = go.attach(e->make(), e->phases);
      if (cj.contains("enabled")) {
        if (!cj["enabled"].is_boolean()) fail(file, path, type + ".enabled: expected true or false");
        c->set_enabled(cj["enabled"].get<bool>());
      }
      // cj has to be a reference in the loop above: the address queued here must point into the
      // tree, not at a copy that ends with the iteration.
      pending_.push_back({c, &cj, file, path, &scope});
    }
  }

  // Queues further reads on components the template has made; it adds no components. The key
  // "Gun/Barrel:Light" means type "Light" on the child "Gun/Barrel", and "Light" alone means the
  // root. The outer scope is passed, so "@id" in an override names an object of the file that uses
  // the template.
  void apply_overrides(const json& node, GameObject& go, Scope& scope, const std::string& file,
                       const std::string& path) {
    if (!node.contains("overrides")) return;
    const json& ov = node["overrides"];
    if (!ov.is_object()) fail(file, path, "overrides: expected an object");
    for (auto& [key, fields] : ov.items()) {
      // "Type" on the root, or "Child/Path:Type" on a child.
      size_t colon = key.find(':');
      GameObject* target = &go;
      std::string type = key;
      if (colon != std::string::npos) {
        Transform* t = go.transform().find(key.substr(0, colon));
        if (!t) fail(file, path, "overrides: no child \"" + key.substr(0, colon) + "\"");
        target = &t->game_object();
        type = key.substr(colon + 1);
      }
      Component* found = nullptr;
      // If the object has several components of this type, the first one gets the override.
      for (auto& c : target->components())
        if (type == c->type_name()) {
          found = c.get();
          break;
        }
      if (!found) fail(file, path, "overrides: the object has no component \"" + type + "\"");
      if (!fields.is_object()) fail(file, path, "overrides." + key + ": expected an object");
      pending_.push_back({found, &fields, file, path, &scope});
    }
  }

 private:
  World& world_;
  std::vector<std::unique_ptr<Scope>> scopes_;
  std::vector<Pending> pending_;
  std::vector<GameObject*> roots_;
  std::unordered_map<ObjectId, GameObject*> clone_ids_;
  const std::unordered_map<ObjectId, GameObject*>* clone_map_ = nullptr;
  const std::vector<PrefabRef>* prefabs_ = nullptr;
  bool committed_ = false;
};

// ------------------------------------------------------------ writing trees

json write_tree(GameObject& go, std::vector<PrefabRef>* prefabs, bool with_cid) {
  json o = json::object();
  // build() collects these into clone_ids_; write_object_json() leaves them out.
  if (with_cid) o["cid"] = go.id();
  o["name"] = go.name();
  // Tag, layer and active state appear only when they differ from "Untagged", 0 and true.
  if (go.tag() != "Untagged") o["tag"] = go.tag();
  if (go.layer() != 0) o["layer"] = go.layer();
  if (!go.active_self()) o["active"] = false;
  Transform& t = go.transform();
  Vec3 p = t.local_position(), s = t.local_scale();
  // Goes out as three angles, which read_object_props() turns back into a rotation with
  // Quat::euler().
  Vec3 e = t.local_euler_angles();
  o["position"] = json::array({p.x, p.y, p.z});
  o["rotation"] = json::array({e.x, e.y, e.z});
  o["scale"] = json::array({s.x, s.y, s.z});
  json comps = json::array();
  for (auto& c : go.components()) {
    json cj = json::object();
    cj["type"] = c->type_name();
    if (!c->enabled()) cj["enabled"] = false;
    JsonWriter w(cj, prefabs);
    c->visit_fields(w);
    comps.push_back(std::move(cj));
  }
  o["components"] = std::move(comps);
  json kids = json::array();
  for (Transform* ch : t.children()) kids.push_back(write_tree(ch->game_object(), prefabs, with_cid));
  o["children"] = std::move(kids);
  return o;
}

struct LibraryState {
  std::string folder;
  // Keyed by the name as references spell it: relative to folder and without ".json".
  std::map<std::string, std::shared_ptr<PrefabData>> cache;
  std::set<std::string> checking;
};

LibraryState& library() {
  // Made on the first call, so it can be used even while other files' statics are being set up.
  static LibraryState s;
  return s;
}

// A template is checked once by building it without running any hook.
void check_prefab(const PrefabRef& ref) {
  // Uses the current world if there is one, else a temporary one. scratch must be declared before
  // b: locals are destroyed in reverse order, so the world is still there when the builder
  // discards its tree.
  World* w = World::current_or_null();
  std::unique_ptr<World> scratch;
  if (!w) {
    scratch = std::make_unique<World>();
    w = scratch.get();
  }
  Builder b(*w);
  b.build_root(ref.data()->root, nullptr, ref.data()->file);
  b.read_fields();
  // b's destructor discards the trial tree
}

}  // namespace

// ------------------------------------------------------------ public API

void GameObject::active_self_for_loader(bool on) { active_self_ = on; }

std::vector<GameObject*> build_scene_file(World& world, const std::string& path) {
  // The builder queues pointers into doc, so doc must stay alive and unchanged until read_fields()
  // is done.
  json doc = parse_file(path);
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    throw DataError(path + ": a scene file needs an \"objects\" list");
  for (auto& [k, v] : doc.items())
    if (k != "objects" && k != "comment") throw DataError(path + ": unknown key \"" + k + "\"");
  Builder b(world);
  // All roots share one id scope, so objects may refer to each other.
  Scope& scope = b.file_scope();
  std::vector<GameObject*> roots;
  for (auto& o : doc["objects"]) roots.push_back(b.build_root(o, nullptr, path, &scope));
  b.read_fields();
  // From here on the objects stay in the world; a throw before this point discards the roots built
  // so far.
  b.commit();
  return roots;
}

// prefab must not be empty. Each instance is read straight from the shared template JSON, so
// nothing here may change it.
GameObject* build_from_prefab(World& world, const PrefabRef& prefab, Transform* parent) {
  Builder b(world);
  GameObject* root = b.build_root(prefab.data()->root, parent, prefab.data()->file);
  b.read_fields();
  b.commit();
  return root;
}

// Copies by writing the original to JSON and building that, so a copy carries over what
// write_tree() and visit_fields() cover. Links within the tree lead into the copy, links out of it
// to the same objects as before. The builder points into tree and prefabs, so both must outlive
// read_fields().
GameObject* clone_object(World& world, GameObject& original, Transform* parent) {
  std::vector<PrefabRef> prefabs;
  json tree = write_tree(original, &prefabs, true);
  Builder b(world);
  // Build the structure first so refs into the copy can be remapped.
  GameObject* root = b.build_root(tree, parent, "(copy of " + original.name() + ")");
  b.set_clone_context(&b.clone_ids(), &prefabs);
  b.read_fields();
  b.commit();
  return root;
}

// Fields missing from the text keep what record already holds, so defaults can be set before the
// call. A throw partway leaves the fields read so far changed.
void read_record_json(const std::string& label, const std::string& text, const char* type_name,
                      void (*fn)(void*, FieldVisitor&), void* record) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    throw DataError(label + ": malformed JSON: " + e.what());
  }
  if (!root.is_object())
    throw DataError(label + ": " + type_name + ": expected an object, got " + type_of(root));
  JsonReader::Context ctx;
  ctx.file = label;
  // Stands in for the object path in messages, since a record belongs to no object.
  ctx.object_path = type_name;
  JsonReader reader(root, ctx);
  fn(record, reader);
  reader.check_unused({});
}

void read_record_file(const std::string& path, const char* type_name,
                      void (*fn)(void*, FieldVisitor&), void* record) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  read_record_json(path, ss.str(), type_name, fn, record);
}

// Without a table templates are written by name. Object references still come out as "#id", a form
// the reader takes only while making a copy.
std::string write_object_json(GameObject& go) { return write_tree(go, nullptr, false).dump(2); }

// The same name may mean another file in the new folder, so the cache has to go as well.
void PrefabLibrary::set_folder(const std::string& folder) {
  library().folder = folder;
  library().cache.clear();
}

const std::string& PrefabLibrary::folder() { return library().folder; }

// A cached name returns at once. Otherwise the file is read, cached and trial-built, so a broken
// template is reported on first use.
PrefabRef PrefabLibrary::get(const std::string& name) {
  LibraryState& lib = library();
  auto it = lib.cache.find(name);
  if (it != lib.cache.end()) return PrefabRef(name, it->second);
  // ".." is refused anywhere in the name, as is a leading slash. A name like "enemies/bat" is fine
  // and leads to enemies/bat.json under the folder.
  if (name.empty() || name.find("..") != std::string::npos || name.find('/') == 0)
    throw DataError("bad template name \"" + name + "\"");
  std::string file = (std::filesystem::path(lib.folder) / (name + ".json")).string();
  // An empty folder counts as not found, even if the bare relative path happens to exist.
  if (lib.folder.empty() || !std::filesystem::exists(file))
    throw DataError("no template named \"" + name + "\" (looked for " + file + ")");
  json doc = parse_file(file);
  if (!doc.is_object() || !doc.contains("object"))
    throw DataError(file + ": a template file needs an \"object\"");
  auto data = std::make_shared<PrefabData>(PrefabData{name, file, doc["object"]});
  lib.cache[name] = data;  // before checking: a template may refer to itself
  PrefabRef ref(name, data);
  try {
    check_prefab(ref);
  } catch (...) {
    // Without this the next get() would find the failed template in the cache and return it
    // unchecked.
    lib.cache.erase(name);
    throw;
  }
  return ref;
}

// The name also stands in for the file in messages. The result is checked but not cached, so get()
// does not find it and the caller has to keep the reference.
PrefabRef PrefabLibrary::from_json_text(const std::string& name, const std::string& text) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    throw DataError(name + ": malformed JSON: " + e.what());
  }
  if (!doc.is_object() || !doc.contains("object"))
    throw DataError(name + ": a template needs an \"object\"");
  PrefabRef ref(name, std::make_shared<PrefabData>(PrefabData{name, name, doc["object"]}));
  check_prefab(ref);
  return ref;
}

// The next get() reads and checks the file again.
void PrefabLibrary::clear() { library().cache.clear(); }

void load_layers_file(const std::string& path) {
  json doc = parse_file(path);
  if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array())
    throw DataError(path + ": needs a \"layers\" list");
  const json& l = doc["layers"];
  // Checked before the loop, which writes into an array of fixed size.
  if (l.size() > Layers::kMax)
    throw DataError(path + ": layers: at most " + std::to_string(Layers::kMax) + " layers");
  std::array<std::string, Layers::kMax> names;
  for (size_t i = 0; i < l.size(); ++i) {
    // A null skips a number without naming it: in ["Default", null, "Water"] Water stays layer 2
    // and layer 1 has an empty name.
    if (l[i].is_null()) continue;
    if (!l[i].is_string()) throw DataError(path + ": layers[" + std::to_string(i) + "]: expected a name");
    names[i] = l[i].get<std::string>();
  }
  // Done last, so a bad entry leaves the former names in place.
  Layers::set_names(names);
}

}  // namespace eng
