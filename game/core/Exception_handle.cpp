/*
 * Turns error entries of the log into reports. With IsHandler set, awake subscribes to the log and
 * entries pass to handler_2, which filters them by level and opens the bug panel with the
 * formatted text; on_destroy ends the subscription. Handler is a separate route behind the same
 * filter: it appends to a file, starts the reporter and may ask the engine to quit, relying on the
 * paths awake worked out.
 */
#include "game/core/Exception_handle.hpp"

#include <ctime>
#include <filesystem>

#include "engine/app/engine.hpp"
#include "engine/app/process.hpp"
#include "engine/io/files.hpp"
#include "engine/scene/registry.hpp"
#include "game/ui/UI_Manager.hpp"

ENG_REGISTER_COMPONENT(Exception_handle);

namespace {

// The expanded text must fit in 64 bytes with its terminator; the longest format used here gives
// 19 characters.
std::string local_time(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
#if defined(_WIN32)
  // The Windows call takes its two arguments in the opposite order to the POSIX one.
  localtime_s(&tm, &now);
#else
  localtime_r(&now, &tm);
#endif
  char buf[64];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

}  // namespace

void Exception_handle::visit_fields(eng::FieldVisitor& v) {
  v.field("IsHandler", IsHandler);
  v.field("IsQuitWhenException", IsQuitWhenException);
  v.field("LogPath", LogPath);
  v.field("BugExePath", BugExePath);
  v.field("BugExeName", BugExeName);
}

// "a/Data" and "a/Data/" both give "a", while a bare "Data" gives an empty string.
std::string Exception_handle::Parent_folder(const std::string& data_folder) {
  std::filesystem::path p(data_folder);
  if (p.has_filename() == false) p = p.parent_path();  // "a/Data/" is the folder a/Data
  return p.parent_path().string();
}

void Exception_handle::awake() {
  LogPath = Parent_folder(eng::files::data_path());
  // No folder above the content: no reporter either (never one found
  // relative to wherever the game was started from).
  BugExePath = LogPath.empty() ? std::string() : eng::files::join(LogPath, BugExeName);
  // Read only here, so changing IsHandler later neither adds nor removes the listener.
  if (!IsHandler) return;
  // The callback holds a checked reference rather than a bare this, so an entry arriving after the
  // component is destroyed is ignored.
  eng::Ref<Exception_handle> self(this);
  listener_ = eng::Log::add_listener([self](const eng::LogEntry& e) {
    if (self) self->handler_2(e.message, e.where, e.level);
  });
}

void Exception_handle::on_destroy() {
  if (listener_ >= 0) eng::Log::remove_listener(listener_);
  listener_ = -1;
}

bool Exception_handle::Reported(eng::LogLevel type) {
  return type == eng::LogLevel::Error || type == eng::LogLevel::Assert ||
         type == eng::LogLevel::Exception;
}

std::string Exception_handle::Report_text(eng::LogLevel type, std::string_view message,
                                          std::string_view trace) {
  std::string s = "LogType:";
  s += eng::to_string(type);
  s += "\n[exception message]:";
  s += message;
  s += "\n[stack trace]：";  // a full-width colon, as the report has always had
  s += trace;
  return s;
}

void Exception_handle::handler_2(std::string_view logString, std::string_view stackTrace,
                                 eng::LogLevel type) {
  // Opening the panel can itself log an error, which comes back through the listener; reporting_
  // stops that second entry here.
  if (!Reported(type) || reporting_) return;
  UI_Manager* ui = UI_Manager::Instance.get();
  if (!ui) return;
  reporting_ = true;
  ui->Open_Bug_panel(Report_text(type, logString, stackTrace));
  reporting_ = false;
}

void Exception_handle::Handler(std::string_view logString, std::string_view stackTrace,
                               eng::LogLevel type) {
  if (!Reported(type)) return;
  // Underscores replace the colons, which Windows file names can't contain. Names resolve to one
  // second, so reports within the same second share a file.
  std::string file = eng::files::join(LogPath, local_time("%Y_%m_%d %H_%M_%S") + ".log");
  std::error_code ec;
  if (!LogPath.empty() && std::filesystem::is_directory(LogPath, ec)) {
    eng::files::append(file, "[time]:" + local_time("%Y/%m/%d %H:%M:%S") + "\r\n");
    eng::files::append(file, "[type]:" + std::string(eng::to_string(type)) + "\r\n");
    eng::files::append(file, "[exception message]:" + std::string(logString) + "\r\n");
    eng::files::append(file, "[stack trace]:" + std::string(stackTrace) + "\r\n");
  }
  if (!BugExePath.empty() && eng::files::exists(BugExePath)) eng::start_process(BugExePath, file);
  if (IsQuitWhenException)
    if (eng::Engine* e = eng::Engine::current()) e->request_quit();
}
