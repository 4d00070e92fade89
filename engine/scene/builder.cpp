/*
 * Builds trees of game objects from JSON. build_object() makes one object, sets its own
 * properties, attaches its components and recurses into its children; a node with a template is
 * built from the template's root by build_instance() and then adjusted. Component fields are not
 * read on the way but queued in pending_, so read_fields() has to run after the trees are built,
 * while the JSON is still alive. Errors leave as DataError with the file and object path.
 */
#include "engine/scene/builder.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/io/json_read.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/prefab_data.hpp"
#include "engine/scene/registry.hpp"
#include "engine/scene/serialize.hpp"
#include "engine/scene/template_overrides.hpp"
#include "engine/scene/world.hpp"

namespace eng {

// Sets the flag alone and notifies nobody, as the tree is still being built.
void GameObject::active_self_for_loader(bool on) { active_self_ = on; }

namespace scene_file {
namespace {

using json_read::type_of;

[[noreturn]] void fail(const std::string& file, const std::string& path, const std::string& field,
                       const std::string& msg) {
  throw DataError(file, path.empty() ? "(root)" : path, field, msg);
}

const std::set<std::string>& object_keys() {
  // Any other key on an object node is an error, so a new key has to be added here as well as read
  // below.
  static const std::set<std::string> k = {"id",         "name",     "tag",      "layer",
                                          "active",     "position", "rotation", "scale",
                                          "components", "children", "template", "overrides",
                                          "cid"};
  return k;
}

std::string child_path(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// For templates A and B open and A met again, this gives "A" -> "B" -> "A".
std::string chain(const std::vector<std::string>& names, const std::string& last) {
  std::string out;
  for (const std::string& n : names) out += "\"" + n + "\" -> ";
  return out + "\"" + last + "\"";
}

}  // namespace

// Without a commit, the trees listed in roots_ are taken out of the world again.
Builder::~Builder() {
  if (!committed_)
    for (GameObject* r : roots_) world_.discard_tree(r);
}

Scope& Builder::new_scope() {
  // Each scope is allocated on its own, so the references and the pointers in pending_ stay good
  // when the vector grows.
  scopes_.push_back(std::make_unique<Scope>());
  return *scopes_.back();
}

GameObject* Builder::build_root(const json& node, Transform* parent, const std::string& file,
                                Scope* shared, const std::string& template_name) {
  Scope& scope = shared ? *shared : new_scope();
  // Marks the template as open, so an instance of it inside its own tree is refused by
  // build_instance().
  if (!template_name.empty()) templates_.push_back(template_name);
  GameObject* go = build(node, parent, scope, {file, "", 0});
  if (!template_name.empty()) templates_.pop_back();
  // build_object() lists only objects without a parent, so a tree hung under an existing parent is
  // added here.
  if (parent && std::find(roots_.begin(), roots_.end(), go) == roots_.end()) roots_.push_back(go);
  return go;
}

void Builder::read_fields() {
  // In queue order: a template's components are queued before the overrides of its instance, so
  // override values are read last and win. An overridden component stands in the queue more than
  // once.
  for (auto& p : pending_) {
    FieldReader::Context ctx{p.file,    p.path,   p.comp->type_name(), p.scope,
                             clone_map_, prefabs_, &world_};
    FieldReader r(*p.node, ctx);
    p.comp->visit_fields(r);
    // These two keys were already handled by build_components() and are not fields of the
    // component.
    r.check_unused({"type", "enabled"});
  }
  // Only now does every component hold its fields: checks may look across objects.
  for (auto& p : pending_) {
    struct Check final : FieldCheck {
      const Pending& p;
      explicit Check(const Pending& pending) : p(pending) {}
      [[noreturn]] void fail(const std::string& field, const std::string& msg) override {
        throw DataError(p.file, p.path.empty() ? "?" : p.path,
                        std::string(p.comp->type_name()) + "." + field, msg);
      }
    } check(p);
    p.comp->check_fields(check);
  }
}

GameObject* Builder::build(const json& node, Transform* parent, Scope& scope, const At& at) {
  // The checked accessors know the place but not the file.
  try {
    return build_object(node, parent, scope, at);
  } catch (const DataError& e) {
    throw e.in_file(at.file);
  }
}

GameObject* Builder::build_object(const json& node, Transform* parent, Scope& scope, const At& at) {
  if (!node.is_object()) fail(at.file, at.path, {}, "expected an object, got " + type_of(node));
  if (at.depth > kMaxObjectDepth)
    fail(at.file, at.path, "children",
         "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  std::string name = json_read::text(node, "name", at.path.empty() ? "(root)" : at.path, false);
  GameObject* go = nullptr;
  At here = at;
  if (node.contains("template")) {
    // The template's root was given its parent, or listed in roots_, by the nested build. Its own
    // name stays unless the node gives one.
    go = build_instance(node, parent, name, at);
    if (!name.empty()) go->set_name(name);
  } else {
    go = world_.new_object(name.empty() ? "GameObject" : name);
    // Roots are remembered at once, so a failure further down frees them.
    if (parent) go->transform().set_parent(parent, false);
    else roots_.push_back(go);
  }
  // Taken after naming, so messages show the name the object really has.
  here.path = child_path(at.path, go->name());
  for (auto& [k, v] : node.items())
    if (!object_keys().count(k)) fail(at.file, here.path, k, "unknown key");
  if (node.contains("id")) {
    const std::string& id = json_read::to_text(node["id"], json_read::failing(here.path, "id"));
    // For an instance this is the scope of the file that uses the template. Ids inside the
    // template live in their own scope, so two instances of one template do not clash.
    if (!scope.emplace(id, go).second)
      fail(at.file, here.path, "id", "\"" + id + "\" is used twice");
  }
  if (node.contains("cid")) {
    if (!node["cid"].is_number_unsigned()) fail(at.file, here.path, "cid", "expected an object id");
    clone_ids_[node["cid"].get<ObjectId>()] = go;
  }
  // For an instance this runs after the template was built, so the node's values replace those of
  // the template's root.
  read_object_props(node, *go, here);
  if (node.contains("template")) {
    apply_overrides(node, *go, scope, here);
    return go;
  }
  build_components(node, *go, scope, here);
  At child = here;
  child.depth = at.depth + 1;
  for (auto& ch : json_read::list(node, "children", here.path))
    build(ch, &go->transform(), scope, child);
  return go;
}

GameObject* Builder::build_instance(const json& node, Transform* parent, const std::string& name,
                                    const At& at) {
  std::string tname = json_read::text(node, "template", at.path.empty() ? "(root)" : at.path, true);
  std::string where = child_path(at.path, name.empty() ? tname : name);
  // templates_ holds only the templates being built right now, so the same one may be used again
  // by a sibling.
  if (std::find(templates_.begin(), templates_.end(), tname) != templates_.end())
    fail(at.file, where, "template", "a template contains itself: " + chain(templates_, tname));
  PrefabRef pr;
  try {
    pr = PrefabLibrary::get(tname);
  } catch (const DataError& e) {
    fail(at.file, where, "template", std::string("template \"") + tname + "\": " + e.what());
  }
  templates_.push_back(tname);
  // The path starts empty and the file is the template's, so messages point into the template. The
  // depth carries on, which keeps the nesting limit in force across templates.
  GameObject* go = build(pr.data()->root, parent, new_scope(), {pr.data()->file, "", at.depth});
  templates_.pop_back();
  return go;
}

void Builder::read_object_props(const json& node, GameObject& go, const At& at) {
  const std::string& path = at.path;
  // Positions and scales end up in the physics world, which needs finite
  // values of a size its float sums can hold.
  auto vec = [&](const char* key, const json& j, float limit) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
      fail(at.file, path, key, "expected [x, y(, z)], got " + type_of(j));
    Vec3 v;
    float* out[3] = {&v.x, &v.y, &v.z};
    for (size_t i = 0; i < j.size(); ++i) {
      *out[i] = json_read::to_float(j[i], json_read::failing(path, key));
      // A value equal to the limit still passes. With two values, z keeps the default of Vec3.
      if (std::fabs(*out[i]) > limit)
        fail(at.file, path, key, "value " + j[i].dump() + " is beyond +-" + json(limit).dump());
    }
    return v;
  };
  if (node.contains("tag")) go.set_tag(json_read::text(node, "tag", path, true));
  if (node.contains("layer")) {
    const json& l = node["layer"];
    int layer = -1;
    if (l.is_string()) layer = Layers::name_to_layer(l.get<std::string>());
    else if (l.is_number_integer()) layer = json_read::to_int(l, json_read::failing(path, "layer"));
    // A value that is neither a string nor an integer leaves layer at -1 and ends here too.
    if (layer < 0 || layer >= Layers::kMax) fail(at.file, path, "layer", "unknown layer " + l.dump());
    go.set_layer(layer);
  }
  if (node.contains("active")) go.active_self_for_loader(json_read::flag(node, "active", true, path));
  Transform& t = go.transform();
  if (node.contains("position")) t.set_local_position(vec("position", node["position"], kMaxCoordinate));
  if (node.contains("rotation")) {
    const json& r = node["rotation"];
    if (r.is_number()) {
      // A single number turns the object around z only; a list gives the angles per axis.
      t.set_local_rotation(Quat::euler_z(json_read::to_float(r, json_read::failing(path, "rotation"))));
    } else {
      // The angles have no size limit of their own; the largest float as limit refuses just
      // infinity.
      Vec3 e = vec("rotation", r, std::numeric_limits<float>::max());
      t.set_local_rotation(Quat::euler(e.x, e.y, e.z));
    }
  }
  if (node.contains("scale")) {
    const json& s = node["scale"];
    if (s.is_number()) {
      // Sent through vec as a list so the same limit applies: 2 gives (2, 2, 2).
      Vec3 v = vec("scale", json::array({s, s, s}), kMaxScale);
      t.set_local_scale(v);
    } else {
      Vec3 v = vec("scale", s, kMaxScale);
      // A flat scale must not squash z: [2, 3] gives (2, 3, 1).
      if (s.size() == 2) v.z = 1;
      t.set_local_scale(v);
    }
  }
}

void Builder::build_components(const json& node, GameObject& go, Scope& scope, const At& at) {
  if (!node.contains("components")) return;
  const json& list = node["components"];
  if (!list.is_array()) fail(at.file, at.path, "components", "expected a list, got " + type_of(list));
  for (auto& cj : list) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      fail(at.file, at.path, "components", "each entry needs a \"type\"");
    std::string type = cj["type"].get<std::string>();
    const ComponentRegistry::Entry* e = ComponentRegistry::instance().find(type);
    if (!e) fail(at.file, at.path, "components", "unknown component \"" + type + "\"");
    // Attached now, with its fields still unread: they may refer to objects further down that do
    // not exist yet.
    Component* c = go.attach(e->make(), e->phases);
    if (cj.contains("enabled")) {
      auto bad = [&](const std::string& msg) { fail(at.file, at.path, type + ".enabled", msg); };
      c->set_enabled(json_read::to_bool(cj["enabled"], bad));
    }
    // Keeps pointers to the JSON node and the scope, so both must stay in place until
    // read_fields() is done.
    pending_.push_back({c, &cj, at.file, at.path, &scope});
  }
}

void Builder::apply_overrides(const json& node, GameObject& go, Scope& scope, const At& at) {
  if (!node.contains("overrides")) return;
  const json& ov = node["overrides"];
  if (!ov.is_object()) fail(at.file, at.path, "overrides", "expected an object, got " + type_of(ov));
  auto child_named = [](GameObject& o, const std::string& name) -> GameObject* {
    // A look-up that ends at the object itself counts as no child.
    Transform* t = o.transform().find(name);
    return t && t != &o.transform() ? &t->game_object() : nullptr;
  };
  auto component_of = [](GameObject& o, const std::string& type) -> Component* {
    // With several components of one type, the first is the one overridden.
    for (auto& c : o.components())
      if (type == c->type_name()) return c.get();
    return nullptr;
  };
  template_overrides::walk(
      ov, go, child_named, component_of,
      [&](const std::string&, Component& c, const json& fields) {
        // Queued with the using file's scope, so ids in an override are looked up there and not
        // inside the template.
        pending_.push_back({&c, &fields, at.file, at.path, &scope});
      },
      [&](const std::string& key, const template_overrides::Target& t, template_overrides::Miss why) {
        using template_overrides::Miss;
        std::string field = "overrides." + key;
        if (why == Miss::no_child) fail(at.file, at.path, field, "no child \"" + t.child_path + "\"");
        if (why == Miss::no_component)
          fail(at.file, at.path, field, "the object has no component \"" + t.type + "\"");
        // What remains after the two cases above is an override whose value has the wrong shape.
        fail(at.file, at.path, field, "expected an object");
      });
}

}  // namespace scene_file
}  // namespace eng
