// Data records read with the field visitor (serialize.hpp).
#include "engine/io/content_files.hpp"
#include "engine/io/json_read.hpp"
#include "engine/scene/field_reader.hpp"
#include "engine/scene/serialize.hpp"

namespace eng {

// fn receives record as a bare pointer, so it must be the function for the record's real type;
// type_name is not checked against it.
void read_record_json(const std::string& label, const std::string& text, const char* type_name,
                      void (*fn)(void*, FieldVisitor&), void* record) {
  nlohmann::json root = json_read::parse(text, label);
  if (!root.is_object())
    throw DataError(label, type_name, {}, "expected an object, got " + json_read::type_of(root));
  scene_file::FieldReader::Context ctx;
  ctx.file = label;
  ctx.object_path = type_name;
  scene_file::FieldReader reader(root, ctx);
  fn(record, reader);
  // Comes after fn, which is what visits the fields; the empty list names no extra keys to allow.
  reader.check_unused({});
}

void read_record_file(const std::string& path, const char* type_name,
                      void (*fn)(void*, FieldVisitor&), void* record) {
  // path doubles as the label.
  read_record_json(path, files::read_content(path), type_name, fn, record);
}

}  // namespace eng
