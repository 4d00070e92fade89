/*
 * Sends each log entry to stderr, an open file, the in-memory capture and then the listeners, all
 * driven by one shared state. The sinks come first, so an entry is already written when a listener
 * reacts to it. Only stderr filters by level.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace eng {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Listener>> listeners;
  int next_id = 1;
  bool stderr_on = true;
  LogLevel stderr_level = LogLevel::Warning;
  std::FILE* file = nullptr;
  bool capture = false;
  std::vector<LogEntry> captured;
  int depth = 0;  // guards against a listener that logs recursively without end
};

// Built on first use, so code that logs during static initialisation finds it ready.
LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

const char* to_string(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "Log";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
    case LogLevel::Assert: return "Assert";
    case LogLevel::Exception: return "Exception";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view message, std::string_view where) {
  LogState& s = state();
  LogEntry e{level, std::string(message), std::string(where)};
  if (s.stderr_on && level >= s.stderr_level) {
    std::fprintf(stderr, "[%s] %s%s%s\n", to_string(level), e.message.c_str(),
                 e.where.empty() ? "" : "  at ", e.where.c_str());
  }
  if (s.file) {
    std::fprintf(s.file, "[%s] %s%s%s\n", to_string(level), e.message.c_str(),
                 e.where.empty() ? "" : "  at ", e.where.c_str());
    // Flushed per entry so that the last lines survive a crash.
    std::fflush(s.file);
  }
  if (s.capture) s.captured.push_back(e);
  // Entries nested too deep still reach the sinks above but no listener. Depth runs from 0 to 4
  // for entries that are delivered, so a listener that logs on every call is cut off at the sixth
  // nested write.
  if (s.depth > 4) return;
  ++s.depth;
  // Snapshot: a listener may add or remove listeners while we call them.
  auto listeners = s.listeners;
  // A listener removed by an earlier one still gets this entry, and one added now first hears the
  // next.
  for (auto& [id, fn] : listeners) {
    try {
      fn(e);
    } catch (...) {
      // A failing listener must never take the log down with it.
    }
  }
  --s.depth;
}

// Ids start at 1 and are not reused, so a stale id removes nothing.
int Log::add_listener(Listener listener) {
  LogState& s = state();
  s.listeners.emplace_back(s.next_id, std::move(listener));
  return s.next_id++;
}

void Log::remove_listener(int id) {
  auto& l = state().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [id](auto& p) { return p.first == id; }), l.end());
}

void Log::set_stderr_level(LogLevel min_level) { state().stderr_level = min_level; }
void Log::set_stderr_enabled(bool on) { state().stderr_on = on; }

// The previous file is closed even if the new one fails to open, and an existing file at the path
// is emptied.
bool Log::open_file(const std::string& path) {
  close_file();
  state().file = std::fopen(path.c_str(), "w");
  return state().file != nullptr;
}

void Log::close_file() {
  if (state().file) std::fclose(state().file);
  state().file = nullptr;
}

void Log::set_capture(bool on) { state().capture = on; }
const std::vector<LogEntry>& Log::captured() { return state().captured; }
void Log::clear_captured() { state().captured.clear(); }

bool Log::contains(std::string_view message) {
  for (auto& e : state().captured)
    if (e.message == message) return true;
  return false;
}

}  // namespace eng
