#pragma once
// Frame animator controllers: named states, each a clip of keyed properties
// on the animator's object and its children (by relative path) plus named
// events. The file format is described in docs/animation.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/io/data_error.hpp"
#include "engine/anim/animated_property.hpp"
#include "engine/anim/skeleton_data.hpp"

namespace eng {

struct ClipTrack {
  std::string path;      // child path from the animator's object; empty: the object itself
  std::string property;  // an AnimatedProperties name
  const AnimatedPropertyType* type = nullptr;
  Timeline keys;         // channels per key as the property wants
};

struct AnimatorState {
  std::string name;
  float length = 0;  // clip seconds
  bool loop = false;
  float speed = 1;   // this state's play rate
  std::vector<ClipTrack> tracks;
  std::vector<EventKey> events;  // ascending time; string/float/int arguments
};

class AnimatorController {
 public:
  // Throws DataError naming source when the text is bad.
  static std::shared_ptr<const AnimatorController> parse(const std::string& text,
                                                         const std::string& source);
  const std::string& source() const { return source_; }
  const std::string& default_state() const { return default_state_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const AnimatorState* find(const std::string& name) const;

 private:
  friend class ControllerLoader;
  std::string source_;
  std::string default_state_;
  std::vector<AnimatorState> states_;  // in name order
};

// Controllers by path relative to the content folder, loaded once.
class AnimatorLibrary {
 public:
  static std::shared_ptr<const AnimatorController> get(const std::string& path);
  static void clear();
};

}  // namespace eng
