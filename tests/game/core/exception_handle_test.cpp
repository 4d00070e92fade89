// The file handler of the exception log on this platform: the log lands in
// the folder that holds the content folder, under the time's name, and the
// reporter is started directly with that path as its one argument (spaces
// kept, no quotes added, no shell in between).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/io/files.hpp"
#include "game/core/Exception_handle.hpp"
#include "tests/support/test_world.hpp"

namespace {

namespace fs = std::filesystem;

class ExceptionLog : public testing_support::WorldTest {
 protected:
  void TearDown() override {
    eng::files::set_data_path(testing_support::content_dir());
    WorldTest::TearDown();
  }
};

TEST_F(ExceptionLog, TheFileHandlerWritesTheLogBesideTheDataFolderAndStartsTheReporter) {
  fs::path base = fs::path(temp_dir()) / "t x";
  fs::create_directories(base / "Data");
  fs::path args = base / "args.txt";
  testing_support::write_file((base / "Bug.exe").string(),
                              "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + args.string() + "\"\n");
  fs::permissions(base / "Bug.exe", fs::perms::owner_all);
  eng::files::set_data_path((base / "Data").string());

  auto* h = world().create("Log")->add_component<Exception_handle>();
  EXPECT_EQ(fs::path(h->LogPath), base);
  EXPECT_EQ(fs::path(h->BugExePath), base / "Bug.exe");
  h->IsQuitWhenException = false;
  h->Handler("bad clip", "Audio_Play.update", eng::LogLevel::Error);
  h->Handler("just a note", "", eng::LogLevel::Warning);  // not reported

  fs::path log;
  for (auto& e : fs::directory_iterator(base))
    if (e.path().extension() == ".log") log = e.path();
  ASSERT_FALSE(log.empty()) << "a log file named by the time";
  EXPECT_EQ(log.filename().string().size(), std::string("2025_01_31 14_05_09.log").size());
  std::string text = eng::files::read_all(log.string()).value_or("");
  EXPECT_EQ(text.find("[time]:"), 0u);
  EXPECT_NE(text.find("\r\n[type]:Error\r\n[exception message]:bad clip\r\n[stack trace]:Audio_Play.update\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("just a note"), std::string::npos);

  std::string got;
  for (int i = 0; i < 200 && got.empty(); ++i) {  // the reporter runs on its own
    got = eng::files::read_all(args.string()).value_or("");
    if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(got, "1|" + log.string()) << "one argument, the path as it is";
}

TEST_F(ExceptionLog, OnlyFailuresAreReportedAndTheLogFolderIsTheDataFoldersParent) {
  EXPECT_TRUE(Exception_handle::Reported(eng::LogLevel::Error));
  EXPECT_TRUE(Exception_handle::Reported(eng::LogLevel::Assert));
  EXPECT_TRUE(Exception_handle::Reported(eng::LogLevel::Exception));
  EXPECT_FALSE(Exception_handle::Reported(eng::LogLevel::Warning));
  EXPECT_FALSE(Exception_handle::Reported(eng::LogLevel::Log));
  EXPECT_EQ(Exception_handle::Parent_folder("/a/b/Data"), "/a/b");
  EXPECT_EQ(Exception_handle::Parent_folder("/a/b/Data/"), "/a/b");
  EXPECT_EQ(Exception_handle::Parent_folder("Data"), "") << "a folder with no parent";
}

}  // namespace
