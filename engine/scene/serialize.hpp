#pragma once
// Scene and template files. A file is JSON:
//   { "objects": [ { "id": "player", "name": "Player", "tag": "Player",
//                    "layer": "Player", "active": true,
//                    "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//                    "components": [ { "type": "Some_Component", "field": 1,
//                                      "target": "@enemy" } ],
//                    "children": [ ... ] },
//                  { "template": "Brawler", "id": "b1", "position": [4, 0],
//                    "overrides": { "Man_Control": { "Speed": 2 } } } ] }
// A template file holds one object under "object". "@id" refers to an object
// of the same file (a component or transform field takes it from that object).
// Every error is a DataError naming the file, the object path and the field.
// The code is one file per part: the builder (builder.cpp), the field reader
// and writer (field_reader.cpp, field_writer.cpp), the template library
// (prefab_library.cpp), records (record_file.cpp) and layers (layers_file.cpp).
#include <memory>
#include <string>
#include <vector>

#include "engine/io/data_error.hpp"
#include "engine/scene/prefab.hpp"

namespace eng {

class World;
class GameObject;
class Transform;

// Limits on what a file may build. Deeper nesting than any scene needs is a
// mistake (or a template that contains itself), and would exhaust the stack
// of every walk over the tree; positions and scales must stay finite in the
// physics world's float sums.
inline constexpr int kMaxObjectDepth = 64;
inline constexpr float kMaxCoordinate = 1e6f;
inline constexpr float kMaxScale = 1e4f;

// Builds a scene's root objects without running any hook; throws DataError.
std::vector<GameObject*> build_scene_file(World& world, const std::string& path);
// Builds a template's tree under parent (not yet committed to the world).
GameObject* build_from_prefab(World& world, const PrefabRef& prefab, Transform* parent);
// Copies a live object's tree (not yet committed); inside refs are remapped.
GameObject* clone_object(World& world, GameObject& original, Transform* parent);

// Templates by name from the template folder, parsed and checked once.
class PrefabLibrary {
 public:
  static void set_folder(const std::string& folder);
  static const std::string& folder();
  // Throws DataError when the template is missing or bad.
  static PrefabRef get(const std::string& name);
  // A template from text (tests); name is what errors show.
  static PrefabRef from_json_text(const std::string& name, const std::string& text);
  static void clear();
};

// Data assets: a plain record (anything with visit_fields) read from a JSON
// object with the field names and value rules of scene files. Unknown keys
// and wrong types throw DataError naming the file, the record type and the
// field; absent keys keep their defaults.
class FieldVisitor;
void read_record_json(const std::string& label, const std::string& text, const char* type_name,
                      void (*fn)(void*, FieldVisitor&), void* record);
void read_record_file(const std::string& path, const char* type_name,
                      void (*fn)(void*, FieldVisitor&), void* record);
template <class T>
void read_record_file(const std::string& path, const char* type_name, T& record) {
  read_record_file(
      path, type_name, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->visit_fields(v); },
      &record);
}
template <class T>
void read_record_json(const std::string& label, const std::string& text, const char* type_name,
                      T& record) {
  read_record_json(
      label, text, type_name, [](void* p, FieldVisitor& v) { static_cast<T*>(p)->visit_fields(v); },
      &record);
}

// Writes one object tree as JSON text in the file format (for tools and tests).
std::string write_object_json(GameObject& go);

// Layer names and tags shared by every scene, from the project's layers file.
void load_layers_file(const std::string& path);

}  // namespace eng
