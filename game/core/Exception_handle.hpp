#pragma once
// Errors, failed assertions and uncaught exceptions while the game runs:
// each one is shown on the HUD's bug panel, which freezes the game until the
// player closes it.
//
// A second handler, for desktop builds, appends the report to a log file in
// the folder that holds the content folder, starts a bug-reporter program
// on that file and quits; it is kept here but not registered (there is no
// reporter program).
#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/scene/component.hpp"

class Exception_handle : public eng::Behaviour {
  ENG_COMPONENT(Exception_handle)
 public:
  bool IsHandler = false;            // register the bug-panel handler at creation
  bool IsQuitWhenException = true;   // the file handler quits after reporting
  std::string LogPath;               // folder of the log files
  std::string BugExePath;            // the reporter program
  std::string BugExeName = "Bug.exe";

  void visit_fields(eng::FieldVisitor& v) override;
  void awake() override;
  void on_destroy() override;

  void handler_2(std::string_view logString, std::string_view stackTrace, eng::LogLevel type);
  void Handler(std::string_view logString, std::string_view stackTrace, eng::LogLevel type);

  // The bug panel's text for one entry.
  static std::string Report_text(eng::LogLevel type, std::string_view message,
                                 std::string_view trace);
  // The kinds that are reported: errors, assertions, exceptions.
  static bool Reported(eng::LogLevel type);
  // The folder that holds the given content folder ("" when it has none).
  static std::string Parent_folder(const std::string& data_folder);

 private:
  int listener_ = -1;
  bool reporting_ = false;  // an error logged while the panel opens must not reopen it
};
