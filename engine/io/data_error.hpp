#pragma once
// The one way a loader reports a bad content file. An error knows the file,
// the object path inside it ("Root/Kid", "bones[2]"), the field
// ("Man_Control.Speed", "length") and what is wrong; what() joins the parts
// that are set with ": ". Code that reads a JSON tree without knowing its
// file throws with the file left empty, and the loader that opened the file
// fills it in (in_file), so every message that leaves a loader names it.
#include <stdexcept>
#include <string>

namespace eng {

class DataError : public std::runtime_error {
 public:
  DataError(std::string file, std::string object_path, std::string field, std::string message);

  const std::string& file() const { return file_; }
  const std::string& object_path() const { return object_path_; }
  const std::string& field() const { return field_; }
  const std::string& message() const { return message_; }

  // The message without the file: for reports that list errors under their file.
  std::string located() const;
  // This error with the file set, when it has none yet.
  DataError in_file(const std::string& file) const;

 private:
  std::string file_;
  std::string object_path_;
  std::string field_;
  std::string message_;
};

}  // namespace eng
