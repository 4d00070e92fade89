#pragma once
// The content check: every name the game asks the data for (skeleton
// animations and their keys, skins, bones, animator states, sounds and sound
// groups, head icons, table rows, layers, scenes, the characters of the font
// subset) exists, and every file a data file names is on disk. The names live
// in data/content/requirements.json; docs/content-check.md describes both.
// `./play --check-content` runs it; it needs no game class and no world.
#include <cstdio>
#include <string>
#include <vector>

// One gap: the file it was looked for in and what is missing there.
struct Content_Issue {
  std::string file;     // as a content author finds it: "data/skeletons/player.json"
  std::string message;  // "animation \"普攻_2\" missing (needed by the player's second combo step)"
  std::string line() const { return file + ": " + message; }
};

struct Content_Report {
  std::vector<Content_Issue> issues;   // what fails the check
  std::vector<Content_Issue> pending;  // gaps in requirement groups marked as still being made
  // Requirement groups marked pending that have no gap left: the mark can go.
  std::vector<std::string> pending_but_complete;
  int checked = 0;  // names, files and texts looked at, for the summary line

  int count() const { return static_cast<int>(issues.size()); }
  bool complete() const { return issues.empty(); }
  // The issues with one line each, then the pending ones, then a summary line.
  std::string text() const;
  // Whether some issue line contains the text (tests).
  bool mentions(const std::string& text) const;
};

class Content_Check {
 public:
  struct Options {
    std::string content_dir;   // the data/ folder to check
    std::string root_dir;      // where "assets/..." paths start; empty: content_dir's parent
    std::string requirements;  // empty: content_dir/content/requirements.json
  };

  static Content_Report run(const Options& options);
  // Runs the check on options and prints the report to out; 0 when complete, 1 otherwise.
  static int run_and_print(const Options& options, std::FILE* out);
};
