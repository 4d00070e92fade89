/*
 * Turns a caught exception into an Exception log entry, with a fixed message for types outside
 * std::exception.
 */
#include "engine/core/guard.hpp"

namespace eng {

void report_exception(std::string_view where, std::exception_ptr e) {
  std::string message = "unknown exception";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    message = ex.what();
  } catch (...) {
  }
  Log::write(LogLevel::Exception, message, where);
}

}  // namespace eng
