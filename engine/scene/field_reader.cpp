/*
 * Fills typed fields from a JSON tree as a visitor names them. A stack of frames tracks the
 * current node, the keys taken from it and its label; lists, calls and structs push a frame, read
 * inside it and pop it. Lookups go through take(), which marks the key as used, so unknown keys
 * can be found only after all reads of that frame. Errors go through fail(), which throws with
 * file, object path and field label. References resolve at once against the scope, so the objects
 * they name must already be built.
 */
#include "engine/scene/field_reader.hpp"

#include "engine/io/content_files.hpp"
#include "engine/io/json_read.hpp"
#include "engine/scene/bound_call.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/world.hpp"

namespace eng::scene_file {

using json_read::type_of;

// The root frame has an empty label, so messages start at the field name. The node is held by
// pointer and must outlive the reader.
FieldReader::FieldReader(const json& node, Context ctx) : ctx_(std::move(ctx)) {
  frames_.push_back({&node, {}, ""});
}

// Looks at the innermost frame only, so it has to run after that frame's reads and before its pop.
void FieldReader::check_unused(std::initializer_list<const char*> allowed) {
  Frame& f = frames_.back();
  if (!f.node->is_object()) return;
  for (auto& [k, v] : f.node->items()) {
    if (f.used.count(k)) continue;
    bool ok = false;
    for (const char* a : allowed) ok = ok || k == a;
    if (!ok) fail(k.c_str(), "unknown field");
  }
}

// The converter gets failing(name) as its error callback, which throws with this field's label; v
// is assigned only once conversion has returned.
void FieldReader::visit(const char* name, bool& v) {
  if (const json* j = take(name)) v = json_read::to_bool(*j, failing(name));
}
void FieldReader::visit(const char* name, int& v) {
  if (const json* j = take(name)) v = json_read::to_int(*j, failing(name));
}
void FieldReader::visit(const char* name, float& v) {
  if (const json* j = take(name)) v = json_read::to_float(*j, failing(name));
}
void FieldReader::visit(const char* name, double& v) {
  if (const json* j = take(name)) v = json_read::to_double(*j, failing(name));
}
void FieldReader::visit(const char* name, std::string& v) {
  if (const json* j = take(name)) v = json_read::to_text(*j, failing(name));
}
void FieldReader::visit(const char* name, Vec2& v) {
  if (const json* j = take(name)) {
    // Asking for 2 dimensions makes a third number an error instead of dropping it.
    Vec3 t = as_vec(name, *j, 2);
    v = {t.x, t.y};
  }
}
void FieldReader::visit(const char* name, Vec3& v) {
  if (const json* j = take(name)) v = as_vec(name, *j, 3);
}
void FieldReader::visit(const char* name, Color& v) {
  if (const json* j = take(name)) v = as_color(name, *j);
}

void FieldReader::visit(const char* name, PrefabRef& v) {
  const json* j = take(name);
  if (!j) return;
  // An explicit null empties the field, unlike an absent key, which leaves it as it was.
  if (j->is_null()) {
    v = {};
    return;
  }
  if (!j->is_string()) fail(name, "expected a template name, got " + type_of(*j));
  std::string s = j->get<std::string>();
  // In a copy, "$3" means entry 3 of the prefab side table. Without that table the text is looked
  // up as a template name.
  if (ctx_.prefabs && s.size() > 1 && s[0] == '$') {
    v = ctx_.prefabs->at(std::stoul(s.substr(1)));
    return;
  }
  // Rethrown through fail() so the error names the field that refers to the template as well as
  // the template's own problem.
  try {
    v = PrefabLibrary::get(s);
  } catch (const DataError& e) {
    fail(name, std::string("template \"") + s + "\": " + e.what());
  }
}

void FieldReader::visit_ref(const char* name, RefSlot& slot) {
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
    // The scope yields an object; the slot takes from it what its type needs and refuses if there
    // is nothing suitable.
    if (!slot.set_from(it->second)) fail(name, "object " + s + " has no " + slot.type_name());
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

void FieldReader::visit_list(const char* name, ListSlot& list) {
  const json* j = take(name);
  if (!j) return;
  if (!j->is_array()) fail(name, "expected a list, got " + type_of(*j));
  list.resize(j->size());
  for (size_t i = 0; i < j->size(); ++i) {
    // The element itself becomes the current node, so a visit with an empty name reads it whole.
    // Labels nest, as in "waves[1].points[0]".
    frames_.push_back({&(*j)[i], {}, label(name) + "[" + std::to_string(i) + "]"});
    list.visit_element(i, *this);
    frames_.pop_back();
  }
}

void FieldReader::visit_struct(const char* name, void (*fn)(void*, FieldVisitor&), void* obj) {
  const json* j = take(name);
  if (!j) return;
  if (!j->is_object()) fail(name, "expected an object, got " + type_of(*j));
  frames_.push_back({j, {}, label(name)});
  fn(obj, *this);
  // Must precede the pop, since it checks the struct's own frame.
  check_unused({});
  frames_.pop_back();
}

void FieldReader::visit_enum(const char* name, int& v,
                             const std::vector<std::pair<const char*, int>>* names) {
  const json* j = take(name);
  if (!j) return;
  // Names match exactly, case included; anything that is not a string, or any value when names is
  // null, is read as an integer.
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
  v = json_read::to_int(*j, failing(name));
}

void FieldReader::visit_calls(const char* name, BoundCallList& list) {
  const json* j = take(name);
  if (!j) return;
  if (!j->is_array()) fail(name, "expected a list of calls, got " + type_of(*j));
  std::vector<BoundCall>& calls = list.calls();
  // Each call starts from a fresh default, so nothing of an earlier target or argument survives
  // when a key is absent.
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

void FieldReader::visit_content_path(const char* name, std::string& path) {
  const json* j = take(name);
  if (!j) return;
  std::string p = json_read::to_text(*j, failing(name));
  // Empty is "none"; anything else must stay inside the content folder.
  if (std::string why = p.empty() ? "" : files::content_path_problem(p); !why.empty())
    fail(name, "\"" + p + "\" is " + why);
  // Assigned last, so a refused path leaves the old one in place.
  path = std::move(p);
}

// With the frame at "waves[1]", "count" gives "waves[1].count"; an empty name gives the frame's
// own label.
std::string FieldReader::label(const char* name) const {
  std::string base = frames_.back().label;
  if (!name || !*name) return base;
  return base.empty() ? name : base + "." + name;
}

const json* FieldReader::take(const char* name) {
  Frame& f = frames_.back();
  // An empty name stands for the node itself and marks no key as used.
  if (!name || !*name) return f.node;
  if (!f.node->is_object()) return nullptr;
  auto it = f.node->find(name);
  if (it == f.node->end()) return nullptr;  // absent: keeps its default
  f.used.insert(name);
  return &*it;
}

void FieldReader::fail(const char* name, const std::string& msg) const {
  std::string field = label(name);
  // The owner goes in front: owner "Door" and label "points[2]" give "Door.points[2]".
  if (!ctx_.owner.empty()) field = field.empty() ? ctx_.owner : ctx_.owner + "." + field;
  throw DataError(ctx_.file, ctx_.object_path.empty() ? "?" : ctx_.object_path, field, msg);
}

Vec3 FieldReader::as_vec(const char* name, const json& j, int dims) const {
  // Two dimensions need exactly two numbers; three accept two as well, and z then keeps the
  // default of Vec3.
  if (j.is_array() && (j.size() == 2 || (dims == 3 && j.size() == 3))) {
    Vec3 v;
    float* out[3] = {&v.x, &v.y, &v.z};
    for (size_t i = 0; i < j.size(); ++i) *out[i] = json_read::to_float(j[i], failing(name));
    return v;
  }
  fail(name, "expected [x, y" + std::string(dims == 3 ? "(, z)" : "") + "], got " + type_of(j));
}

Color FieldReader::as_color(const char* name, const json& j) const {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The length and digit checks ensure stoul gets 6 or 8 hex digits, so it can neither throw nor
    // exceed 32 bits.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      unsigned long v = std::stoul(s.substr(1), nullptr, 16);
      // Six digits get an opaque alpha: "#ff8000" becomes 0xff8000ff, giving 1, about 0.5, 0 and
      // 1.
      if (s.size() == 7) v = (v << 8) | 0xFF;
      return {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f,
              ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f};
    }
    fail(name, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    Color c;
    // With three numbers alpha keeps the default of Color.
    float* out[4] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < j.size(); ++i) *out[i] = json_read::to_float(j[i], failing(name));
    return c;
  }
  fail(name, "expected a colour [r, g, b(, a)] or \"#rrggbb\", got " + type_of(j));
}

// Works on the frame pushed by visit_calls(). Target, method and argument are read first, because
// resolve() needs the filled call.
void FieldReader::read_call(const BoundCallList& list, BoundCall& call) {
  detail::RefSlotImpl<GameObject> target(call.target);
  visit_ref("target", target);
  visit("method", call.method);
  // Numbers are held as double under the Float type; a null argument counts as none.
  if (const json* a = take("arg")) {
    if (a->is_string()) call.arg = CallArg::of(a->get<std::string>());
    else if (a->is_boolean()) call.arg = CallArg::of(a->get<bool>());
    else if (a->is_number()) call.arg = {ArgType::Float, {}, json_read::to_double(*a, failing("arg")), false};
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

// "12" names an object, "12:3" the component at index 3 of that object. Without a colon, substr()
// takes the whole text as the id.
void FieldReader::resolve_clone_ref(const char* name, const std::string& s, RefSlot& slot) const {
  size_t colon = s.find(':');
  ObjectId oid = std::stoull(s.substr(0, colon));
  GameObject* go = nullptr;
  if (ctx_.clone_map) {
    auto it = ctx_.clone_map->find(oid);
    if (it != ctx_.clone_map->end()) go = it->second;
  }
  // Ids outside the clone map are looked up among the world's live objects, so a copy can keep
  // pointing at something that was not copied with it.
  if (!go && ctx_.world) go = dynamic_cast<GameObject*>(ctx_.world->lookup(oid));
  if (!go) {
    slot.clear();  // the original pointed at something already gone
    return;
  }
  if (colon == std::string::npos) {
    if (!slot.set_from(go)) fail(name, "the copy has no " + std::string(slot.type_name()));
    return;
  }
  size_t index = std::stoul(s.substr(colon + 1));
  Object* target = index < go->components().size() ? go->components()[index].get() : nullptr;
  // The exact component is tried first, which matters when an object has several of one type; a
  // bad index gives null, and the slot then falls back to whatever fits on the object.
  if (!slot.set_exact(target)) slot.set_from(go);
}

}  // namespace eng::scene_file
