// Recorded replays: a run's --record file, played back with --input and the
// same seed, gives the same digests; and the committed replay of a bot run
// of "Game" still ends on its expected digest (re-recorded on purpose with
// scripts/record-replay when a change is meant to alter the play).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/run_game.hpp"
#include "tests/support/test_world.hpp"

namespace {

using testing_support::read_file;

std::vector<std::string> lines_starting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
  return out;
}

class Replay : public testing_support::WorldTest {};

TEST_F(Replay, ARecordedBotRunPlaysBackToTheSameDigests) {
  std::string rec = temp_dir() + "/rec.txt";
  std::vector<std::string> common = {"--headless", "--scene", "Game", "--frames", "2400",
                                     "--seed",     "5",       "--digest"};
  auto with = [&](std::vector<std::string> extra, const std::string& data) {
    std::vector<std::string> a = common;
    a.insert(a.end(), extra.begin(), extra.end());
    a.insert(a.end(), {"--data-dir", temp_dir() + "/" + data});
    return testing_support::run_game(a);
  };
  auto played = with({"--bot", "--record", rec}, "a");
  ASSERT_EQ(played.code, 0) << played.output;
  std::string script = read_file(rec);
  ASSERT_GT(lines_starting(script, "1").size() + lines_starting(script, "2").size(), 10u)
      << "the bot's keys were recorded:\n" << script;
  auto replayed = with({"--input", rec}, "b");
  ASSERT_EQ(replayed.code, 0) << replayed.output;
  auto want = lines_starting(played.output, "digest ");
  // One each second of game time: 40 in 2400 frames at 60 a second, down to
  // 20 once the bot's phone has switched the frame rate to 120.
  ASSERT_GE(want.size(), 20u);
  ASSERT_LE(want.size(), 40u);
  EXPECT_EQ(lines_starting(replayed.output, "digest "), want);
  EXPECT_EQ(lines_starting(replayed.output, "result: "), lines_starting(played.output, "result: "));
  // A different seed is a different run: the digests do see the game.
  auto other = testing_support::run_game({"--headless", "--scene", "Game", "--frames", "2400",
                                          "--seed", "6", "--digest", "--input", rec,
                                          "--data-dir", temp_dir() + "/c"});
  EXPECT_NE(lines_starting(other.output, "digest ").back(), want.back());
}

TEST_F(Replay, TheCommittedBotReplayEndsOnItsExpectedDigest) {
  std::string dir = std::string(GAME_SOURCE_DIR) + "/tests/replays/";
  std::istringstream expected(read_file(dir + "game_bot.expected"));
  std::string header, digest, result;
  ASSERT_TRUE(std::getline(expected, header) && std::getline(expected, digest) &&
              std::getline(expected, result));
  // header: seed=S frames=N [--scene NAME]
  std::istringstream h(header);
  std::string seed, frames, extra;
  h >> seed >> frames;
  std::vector<std::string> args = {"--headless", "--digest", "--seed", seed.substr(5),
                                   "--frames", frames.substr(7), "--input",
                                   dir + "game_bot.input", "--data-dir", temp_dir() + "/d"};
  while (h >> extra) args.push_back(extra);
  auto run = testing_support::run_game(args);
  ASSERT_EQ(run.code, 0) << run.output;
  auto digests = lines_starting(run.output, "digest ");
  ASSERT_FALSE(digests.empty());
  EXPECT_EQ(digests.back(), digest)
      << "the game plays differently from the committed replay; if that is meant, "
         "re-record it with scripts/record-replay";
  EXPECT_EQ(lines_starting(run.output, "result: ").back(), result);
}

}  // namespace
