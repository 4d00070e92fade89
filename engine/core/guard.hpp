#pragma once
// The callback guard: every engine callback into game code runs through it, so
// anything thrown becomes an Exception entry in the log (with where it came
// from) and the frame goes on with the next callback.
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/log.hpp"

namespace eng {

// Thrown when a handle to a destroyed or never-set object is dereferenced.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void report_exception(std::string_view where, std::exception_ptr e);

template <class F>
bool guarded(std::string_view where, F&& f) {
  try {
    f();
    return true;
  } catch (...) {
    report_exception(where, std::current_exception());
    return false;
  }
}

}  // namespace eng
