#pragma once
// The debug log: levelled messages, listeners (the bug panel subscribes) and
// sinks (stderr, a file, or memory for tests).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Log, Warning, Error, Assert, Exception };
const char* to_string(LogLevel level);

struct LogEntry {
  LogLevel level = LogLevel::Log;
  std::string message;
  std::string where;  // "Class.callback" for guarded callbacks, else empty
};

class Log {
 public:
  using Listener = std::function<void(const LogEntry&)>;

  static void write(LogLevel level, std::string_view message, std::string_view where = {});
  static void info(std::string_view m) { write(LogLevel::Log, m); }
  static void warning(std::string_view m) { write(LogLevel::Warning, m); }
  static void error(std::string_view m) { write(LogLevel::Error, m); }

  // Listeners get every entry; the id returned removes it again.
  static int add_listener(Listener listener);
  static void remove_listener(int id);

  // Where entries go besides listeners. stderr is on for warnings and worse by default.
  static void set_stderr_level(LogLevel min_level);
  static void set_stderr_enabled(bool on);
  static bool open_file(const std::string& path);  // false when it cannot be opened
  static void close_file();

  // In-memory capture for tests and for the bug panel's history.
  static void set_capture(bool on);
  static const std::vector<LogEntry>& captured();
  static void clear_captured();
  static bool contains(std::string_view message);  // exact message in the capture
};

}  // namespace eng
