/*
 * Builds an error's message from its parts and keeps each part separately, so a copy can be made
 * later with the file filled in.
 */
#include "engine/io/data_error.hpp"

namespace eng {
namespace {

// Empty parts leave no separator behind: "a.json", "", "length", "missing" gives "a.json: length:
// missing".
std::string joined(std::initializer_list<const std::string*> parts) {
  std::string out;
  for (const std::string* p : parts) {
    if (p->empty()) continue;
    if (!out.empty()) out += ": ";
    out += *p;
  }
  return out;
}

}  // namespace

DataError::DataError(std::string file, std::string object_path, std::string field,
                     std::string message)
    : std::runtime_error(joined({&file, &object_path, &field, &message})),
      file_(std::move(file)),
      object_path_(std::move(object_path)),
      field_(std::move(field)),
      message_(std::move(message)) {}

std::string DataError::located() const { return joined({&object_path_, &field_, &message_}); }

DataError DataError::in_file(const std::string& file) const {
  // A file already set wins, so an outer loader cannot relabel an inner file's error.
  if (!file_.empty()) return *this;
  return DataError(file, object_path_, field_, message_);
}

}  // namespace eng
