#pragma once
// Reads editor fields from a JSON node into a component or a record: the
// FieldVisitor side of scene, template and record files. Private to the
// scene loaders.
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/fields.hpp"
#include "engine/scene/prefab.hpp"

namespace eng {

class World;
struct BoundCall;

namespace scene_file {

using json = nlohmann::json;
using Scope = std::map<std::string, GameObject*>;  // "@id" names of one file

class FieldReader final : public FieldVisitor {
 public:
  struct Context {
    std::string file;
    std::string object_path;
    std::string owner;  // component type
    const Scope* scope = nullptr;
    const std::unordered_map<ObjectId, GameObject*>* clone_map = nullptr;
    const std::vector<PrefabRef>* prefabs = nullptr;  // clone side table
    World* world = nullptr;
  };

  FieldReader(const json& node, Context ctx);

  // Fields of the current node that nothing read and allowed does not list
  // are an error (a misspelt field would silently keep its default).
  void check_unused(std::initializer_list<const char*> allowed);

  void visit(const char* name, bool& v) override;
  void visit(const char* name, int& v) override;
  void visit(const char* name, float& v) override;
  void visit(const char* name, double& v) override;
  void visit(const char* name, std::string& v) override;
  void visit(const char* name, Vec2& v) override;
  void visit(const char* name, Vec3& v) override;
  void visit(const char* name, Color& v) override;
  void visit(const char* name, PrefabRef& v) override;
  void visit_ref(const char* name, RefSlot& slot) override;
  void visit_list(const char* name, ListSlot& list) override;
  void visit_struct(const char* name, void (*fn)(void*, FieldVisitor&), void* obj) override;
  void visit_enum(const char* name, int& v,
                  const std::vector<std::pair<const char*, int>>* names) override;
  void visit_calls(const char* name, BoundCallList& list) override;
  void visit_content_path(const char* name, std::string& path) override;

 private:
  struct Frame {
    const json* node;
    std::set<std::string> used;
    std::string label;
  };

  std::string label(const char* name) const;
  const json* take(const char* name);
  [[noreturn]] void fail(const char* name, const std::string& msg) const;
  auto failing(const char* name) const {
    return [this, name](const std::string& msg) { fail(name, msg); };
  }
  Vec3 as_vec(const char* name, const json& j, int dims) const;
  Color as_color(const char* name, const json& j) const;
  void read_call(const BoundCallList& list, BoundCall& call);
  void resolve_clone_ref(const char* name, const std::string& s, RefSlot& slot) const;

  Context ctx_;
  std::vector<Frame> frames_;
};

}  // namespace scene_file
}  // namespace eng
