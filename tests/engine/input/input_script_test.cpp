// The input script: its format, its errors, and a run driven by it.
#include <cstdio>
#include <fstream>

#include "engine/app/engine.hpp"
#include "tests/engine/input/input_fixture.hpp"
#include "tests/support/run_game.hpp"

using eng::InputEvent;
using eng::InputScript;
using eng::Key;
using T = eng::InputEvent::Type;

TEST(InputScript, ParsesEveryCommand) {
  // The layout is under test as well: a comment line, a blank line, repeated spaces, a trailing
  // comment, a lower-case key, one line ending in CRLF and a last line without a newline. The
  // frames are out of order on purpose, with 120 and 130 ahead of 5.
  const char* text =
      "# a comment\n"
      "\n"
      "120 down J\n"
      "130   up   j   # keys ignore case\n"
      "5 axis Horizontal -1\n"
      "5 mouse_move 10 20.5\n"
      "5 mouse_down\n"
      "6 mouse_up right\n"
      "6 wheel -1\n"
      "6 wheel 0.5 2\n"
      "210 pointer_down 0 960 540\n"
      "215 pointer_move 0 970 530\n"
      "220 pointer_up 0\n"
      "300 pad_button a down\n"
      "301 pad_button start up 2\n"
      "302 pad_axis lefty 0.5\n"
      "302 pad_axis righttrigger 1 1\n"
      "303 pad_connect\n"
      "304 pad_disconnect 1\n"
      "400 click Canvas/Pause Panel/Close\r\n"
      "401 focus_lost\n"
      "500 quit";
  InputScript s = InputScript::parse(text, "t.txt");
  const auto& e = s.entries();
  ASSERT_EQ(e.size(), 20u);
  // Sorted by frame, file order kept within a frame.
  EXPECT_EQ(e[0].frame, 5);
  EXPECT_EQ(e[0].event.type, T::AxisSet);
  EXPECT_EQ(e[0].event.value, -1);
  EXPECT_EQ(e[1].event.position, eng::Vec2(10, 20.5f));
  // mouse_down without a button name means the left one.
  EXPECT_EQ(e[2].event.code, static_cast<int>(eng::MouseButton::Left));
  EXPECT_EQ(e[3].event.code, static_cast<int>(eng::MouseButton::Right));
  // A single wheel number is the vertical amount; with two numbers the horizontal one comes first.
  EXPECT_EQ(e[4].event.position, eng::Vec2(0, -1));
  EXPECT_EQ(e[5].event.position, eng::Vec2(0.5f, 2));
  EXPECT_EQ(e[6].frame, 120);
  EXPECT_EQ(e[6].line, 3);
  EXPECT_EQ(e[7].event.type, T::KeyUp);
  EXPECT_EQ(e[7].event.code, static_cast<int>(Key::J));
  EXPECT_EQ(e[8].event.type, T::TouchDown);
  EXPECT_EQ(e[8].event.position, eng::Vec2(960, 540));
  EXPECT_EQ(e[10].event.type, T::TouchUp);
  EXPECT_EQ(e[11].event.code, static_cast<int>(eng::PadButton::A));
  EXPECT_EQ(e[12].event.type, T::PadButtonUp);
  // The optional last number of a pad command is the pad's id, here 2 for the start button.
  EXPECT_EQ(e[12].event.id, 2);
  EXPECT_EQ(e[13].event.value, 0.5f);
  EXPECT_EQ(e[14].event.id, 1);
  EXPECT_EQ(e[15].event.type, T::PadAdded);
  EXPECT_EQ(e[16].event.type, T::PadRemoved);
  // The path keeps its inner spaces up to the end of the line, and the carriage return before the
  // newline is dropped.
  EXPECT_EQ(e[17].event.path, "Canvas/Pause Panel/Close");
  EXPECT_EQ(e[18].event.type, T::FocusLost);
  EXPECT_EQ(e[19].event.type, T::Quit);
  EXPECT_EQ(e[19].frame, 500);
}

TEST(InputScript, BadLinesNameTheFileAndLine) {
  struct Case {
    const char* text;
    // Searched for inside the error text, so a row may give just the start of a longer message.
    const char* message;
  } cases[] = {
      {"J down", "s.txt:1: a line starts with its frame number (0 or more), not \"J\""},
      {"-4 down J", "s.txt:1: a line starts with its frame number"},
      {"10", "s.txt:1: frame 10 has no command"},
      {"# ok\n10 down Q1", "s.txt:2: unknown key \"Q1\""},
      {"10 down", "s.txt:1: down takes 1 argument(s), got 0"},
      {"10 down J K", "s.txt:1: down takes 1 argument(s), got 2"},
      {"10 jump", "s.txt:1: unknown command \"jump\""},
      {"10 axis Sideways 1", "s.txt:1: unknown axis \"Sideways\""},
      {"10 axis Horizontal 2", "s.txt:1: 2 is outside -1..1"},
      {"10 axis Horizontal fast", "s.txt:1: \"fast\" is not a number"},
      {"10 pointer_down -1 5 5", "s.txt:1: pointer id \"-1\" is not a whole number"},
      {"10 pointer_down 0 5", "s.txt:1: pointer_down takes 3 argument(s)"},
      {"10 pad_button a press", "s.txt:1: pad_button needs down or up"},
      {"10 pad_button turbo down", "s.txt:1: unknown pad button \"turbo\""},
      {"10 pad_axis lefttrigger -0.5", "s.txt:1: -0.5 is outside 0..1"},
      {"10 mouse_down thumb", "s.txt:1: unknown mouse button \"thumb\""},
      {"10 click", "s.txt:1: click needs a widget path"},
      {"10 quit now", "s.txt:1: quit takes 0 argument(s), got 1"},
  };
  for (const auto& c : cases) {
    try {
      InputScript::parse(c.text, "s.txt");
      // Reached when parse returns normally; without it, a bad line that was accepted would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const eng::InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.text << "\n  got: " << e.what();
    }
  }
}

// Runs a whole engine on a script file. A test writes the script into the temporary folder, sets
// any other config fields it needs, then calls start, which replaces the fixture's engine.
class InputScriptRun : public testing_support::WorldTest {
 protected:
  // The stream is a temporary, so the file is flushed and closed before the path is returned and
  // can be read at once.
  std::string write(const std::string& name, const std::string& text) {
    std::string path = temp_dir() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // A fresh engine for this run configuration, with the platform installed.
  bool start(const std::string& script) {
    // Destroys the old engine before the new one is constructed; the assignment below alone would
    // have both alive for a moment.
    engine.reset();
    // config belongs to the fixture, so fields set before start, such as record_file, reach the
    // new engine too.
    config.input_script = script;
    engine = std::make_unique<eng::Engine>(config);
    // False when the script is missing or has a bad line, or when the record file cannot be
    // opened.
    return eng::install_platform(*engine);
  }
};

TEST_F(InputScriptRun, DrivesTheRunFrameByFrame) {
  ASSERT_TRUE(start(write("walk.txt",
                          "0 down D\n"
                          "2 down J\n"
                          "2 up J\n"
                          "3 up D\n"
                          "4 pointer_down 0 960 540\n"
                          "6 quit\n")));
  // What the game reads during each frame's update.
  std::vector<std::string> seen;
  // The quit at frame 6 ends the loop after seven passes; the limit of 8 stops it if that event is
  // never delivered.
  for (int f = 0; f < 8 && !engine->quit_requested(); ++f) {
    frames(1);
    // to_string writes six decimals, so three characters give "1.0" or "0.0".
    std::string s = std::to_string(eng::Input::get_axis_raw("Horizontal")).substr(0, 3);
    if (eng::Input::get_key_down(Key::J)) s += " J-down";
    if (eng::Input::get_key_up(Key::J)) s += " J-up";
    if (eng::Input::touch_count()) s += " touch";
    seen.push_back(s);
  }
  // D is held from frame 0 and goes up in frame 3, so the axis reads 1 for three frames. J goes
  // down and up within frame 2 and shows both edges there. The touch begins in frame 4 and has no
  // pointer_up, so it lasts to the end.
  std::vector<std::string> want = {"1.0",       "1.0",       "1.0 J-down J-up", "0.0",
                                   "0.0 touch", "0.0 touch", "0.0 touch"};
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(engine->quit_requested());
}

TEST_F(InputScriptRun, BadOrMissingScriptStopsTheStart) {
  std::string bad = write("bad.txt", "0 down J\n\n15 down Jay\n");
  EXPECT_FALSE(start(bad));
  EXPECT_TRUE(eng::Log::contains(bad + ":3: unknown key \"Jay\""));
  EXPECT_FALSE(start(temp_dir() + "/missing.txt"));
}

TEST_F(InputScriptRun, GameExitsWithAnErrorOnABadScript) {
  std::string bad = write("bad.txt", "1 down J\n2 hold J\n");
  testing_support::Outcome run = testing_support::run_game(
      {"--headless", "--frames", "5", "--data-dir", temp_dir(), "--input", bad});
  const std::string& out = run.output;
  // Any non-zero exit code will do, but the output must name the file and line just as the
  // parser's own error does.
  EXPECT_NE(run.code, 0) << out;
  EXPECT_NE(out.find(bad + ":2: unknown command \"hold\""), std::string::npos) << out;
}

// Every kind of event written by the recorder reads back as the same event at
// the same frame, including values that need all of a float's digits.
TEST(InputScript, RecordedLinesReadBackAsTheSameEvents) {
  using eng::MouseButton;
  using eng::PadAxis;
  using eng::PadButton;
  // Some values are picked to expose lost precision: 1e-7f would become 0 if written with six
  // fixed decimals, and -0.333333343f would come back as a different float.
  std::vector<InputEvent> events = {
      InputEvent::key_down(Key::F11),
      InputEvent::key_up(Key::Num7),
      InputEvent::axis(eng::Axis::Vertical, -0.333333343f),
      InputEvent::mouse_move({1919.75f, 0.1f}),
      InputEvent::mouse_down(MouseButton::Right),
      InputEvent::mouse_up(MouseButton::Middle),
      InputEvent::wheel({-1.5f, 3}),
      InputEvent::touch_down(2, {10.125f, 700}),
      InputEvent::touch_move(2, {11, 1e-7f}),
      InputEvent::touch_up(2),
      InputEvent::pad_added(1),
      InputEvent::pad_button_down(1, PadButton::DpadLeft),
      InputEvent::pad_button_up(0, PadButton::Start),
      InputEvent::pad_axis(1, PadAxis::RightTrigger, 0.7f),
      InputEvent::pad_axis(0, PadAxis::LeftY, -1),
      InputEvent::pad_removed(1),
      InputEvent::click("Canvas/Main menu/Start button"),
      InputEvent::focus_lost(),
      InputEvent::quit(),
  };
  std::string text;
  // Frames rise by 3 per event (0, 3, 6 and so on), so sorting by frame keeps the order and entry
  // i can be compared with event i.
  for (size_t i = 0; i < events.size(); ++i)
    text += InputScript::format(static_cast<long>(i * 3), events[i]) + "\n";
  InputScript back = InputScript::parse(text, "rec.txt");
  ASSERT_EQ(back.entries().size(), events.size()) << text;
  for (size_t i = 0; i < events.size(); ++i) {
    const auto& got = back.entries()[i];
    const InputEvent& want = events[i];
    SCOPED_TRACE(text.substr(0, 0) + InputScript::format(0, want));
    EXPECT_EQ(got.frame, static_cast<long>(i * 3));
    // The same fields are compared for each kind of event, even those it does not use, so parse
    // has to leave them as the InputEvent factories do. Floats are compared exactly, with no
    // tolerance.
    EXPECT_EQ(got.event.type, want.type);
    EXPECT_EQ(got.event.code, want.code);
    EXPECT_EQ(got.event.id, want.id);
    EXPECT_EQ(got.event.position.x, want.position.x);
    EXPECT_EQ(got.event.position.y, want.position.y);
    EXPECT_EQ(got.event.value, want.value);
    EXPECT_EQ(got.event.path, want.path);
  }
}

TEST_F(InputScriptRun, RecordWritesScriptedAndInjectedEventsFrameByFrame) {
  std::string rec = temp_dir() + "/rec.txt";
  config.record_file = rec;
  ASSERT_TRUE(start(write("in.txt", "0 down D\n3 axis Horizontal 0.5\n3 up D\n")));
  frames(2);
  // Frames 0 and 1 have run, so this key belongs to frame 2. The three frames that follow are 2, 3
  // and 4, which takes in the script's events at frame 3.
  eng::Input::inject(InputEvent::key_down(Key::J));
  frames(3);
  engine.reset();  // closes the record
  InputScript back = InputScript::load(rec);
  std::string lines;
  // Entries come back sorted by frame, so the comparison below shows the recorded order only
  // within a frame, as with the two events of frame 3.
  for (auto& e : back.entries()) lines += InputScript::format(e.frame, e.event) + "\n";
  EXPECT_EQ(lines, "0 down D\n2 down J\n3 axis Horizontal 0.5\n3 up D\n");
}

TEST_F(InputScriptRun, AnUnwritableRecordStopsTheStart) {
  // The parent folders do not exist, so the file cannot be created.
  config.record_file = temp_dir() + "/no/such/folder/rec.txt";
  EXPECT_FALSE(start(""));
  // The message ties the refusal to the record file, since start returns false for a bad script as
  // well.
  EXPECT_TRUE(eng::Log::contains("input: cannot write the record file " + config.record_file));
}
