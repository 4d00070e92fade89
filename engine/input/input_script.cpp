/*
 * Reads a text script of timed input events, hands them out frame by frame, and writes events back
 * as script lines. parse cuts the text into lines, takes the frame number off each and lets
 * LineParser turn the remaining words into one InputEvent. Entries are then sorted by frame, which
 * take_due relies on as it moves next_ forward through them. A malformed line stops the whole load
 * with an InputScriptError giving file and line. The words are views into the script text, so that
 * text must stay alive until parse returns.
 */
#include "engine/core/numbers.hpp"
#include "engine/input/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/io/files.hpp"

namespace eng {
namespace {

// Runs of blanks count as one separator, so no word is ever empty. The words point into line
// rather than copying it, and InputScript::parse uses that to work out where the second word ends.
std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The carriage return is cut only at the end, where files with Windows line endings leave one.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Why a line was refused (the caller adds the file and line).
struct BadLine {
  // Stays inside this code: InputScript::parse catches it and throws an InputScriptError in its
  // place.
  std::string why;
};

// Parses one line's words; throws BadLine.
class LineParser {
 public:
  // Word 0 is the frame number, word 1 the command, and arguments start at index 2. The caller
  // must pass at least two words, as parse reads w_[1] unchecked.
  explicit LineParser(std::vector<std::string_view> words) : w_(std::move(words)) {}

  // Each branch checks the number of words before it reads an argument, because the helpers index
  // w_ without a bounds check. A new command has to do the same.
  InputEvent parse(std::string_view rest_after_command) {
    std::string_view cmd = w_[1];
    if (cmd == "down" || cmd == "up") {
      count(3, 3);
      Key k = key(2);
      return cmd == "down" ? InputEvent::key_down(k) : InputEvent::key_up(k);
    }
    if (cmd == "axis") {
      count(4, 4);
      auto a = axis_from_name(w_[2]);
      if (!a) fail("unknown axis \"" + std::string(w_[2]) + "\" (Horizontal or Vertical)");
      return InputEvent::axis(*a, number(3, -1, 1));
    }
    if (cmd == "mouse_move") {
      count(4, 4);
      return InputEvent::mouse_move(position(2));
    }
    if (cmd == "mouse_down" || cmd == "mouse_up") {
      count(2, 3);
      // The button may be left out and is then the left one.
      MouseButton b = MouseButton::Left;
      if (w_.size() == 3) {
        auto m = mouse_button_from_name(w_[2]);
        if (!m) fail("unknown mouse button \"" + std::string(w_[2]) + "\" (left, right, middle)");
        b = *m;
      }
      return cmd == "mouse_down" ? InputEvent::mouse_down(b) : InputEvent::mouse_up(b);
    }
    if (cmd == "wheel") {
      count(3, 4);
      // A single number is the vertical movement: "5 wheel -1" scrolls by (0, -1). With two
      // numbers the horizontal one comes first.
      if (w_.size() == 3) return InputEvent::wheel({0, number(2)});
      return InputEvent::wheel({number(2), number(3)});
    }
    if (cmd == "pointer_down" || cmd == "pointer_move") {
      count(5, 5);
      int id = whole(2, "pointer id");
      Vec2 p = position(3);
      return cmd == "pointer_down" ? InputEvent::touch_down(id, p) : InputEvent::touch_move(id, p);
    }
    if (cmd == "pointer_up") {
      count(3, 3);
      return InputEvent::touch_up(whole(2, "pointer id"));
    }
    if (cmd == "pad_connect" || cmd == "pad_disconnect") {
      count(2, 3);
      // Scripts with one gamepad can leave the number out and get pad 0.
      int pad = w_.size() == 3 ? whole(2, "pad number") : 0;
      return cmd == "pad_connect" ? InputEvent::pad_added(pad) : InputEvent::pad_removed(pad);
    }
    if (cmd == "pad_button") {
      count(4, 5);
      auto b = pad_button_from_name(w_[2]);
      if (!b) fail("unknown pad button \"" + std::string(w_[2]) + "\"");
      // The optional pad number comes last, so the earlier arguments keep their places: "30
      // pad_button x down 1" has five words and the pad is w_[4].
      int pad = w_.size() == 5 ? whole(4, "pad number") : 0;
      if (w_[3] == "down") return InputEvent::pad_button_down(pad, *b);
      if (w_[3] == "up") return InputEvent::pad_button_up(pad, *b);
      fail("pad_button needs down or up, not \"" + std::string(w_[3]) + "\"");
    }
    if (cmd == "pad_axis") {
      count(4, 5);
      auto a = pad_axis_from_name(w_[2]);
      if (!a) fail("unknown pad axis \"" + std::string(w_[2]) + "\"");
      // Triggers go from 0 to 1, the other axes from -1 to 1, so a negative trigger value is
      // refused.
      bool trigger = *a == PadAxis::LeftTrigger || *a == PadAxis::RightTrigger;
      float v = number(3, trigger ? 0 : -1, 1);
      int pad = w_.size() == 5 ? whole(4, "pad number") : 0;
      return InputEvent::pad_axis(pad, *a, v);
    }
    if (cmd == "click") {
      if (w_.size() < 3) fail("click needs a widget path");
      // Takes the rest of the line and not w_[2], so a path with blanks in it stays whole.
      return InputEvent::click(std::string(rest_after_command));
    }
    if (cmd == "focus_lost") {
      count(2, 2);
      return InputEvent::focus_lost();
    }
    if (cmd == "app") {
      count(3, 3);
      static const std::pair<const char*, AppEvent> kNames[] = {
          {"focus_lost", AppEvent::FocusLost}, {"focus_gained", AppEvent::FocusGained},
          {"background", AppEvent::Background}, {"foreground", AppEvent::Foreground},
          {"back", AppEvent::Back}};
      for (auto& [name, a] : kNames)
        if (w_[2] == name) return InputEvent::app(a);
      fail("unknown app event \"" + std::string(w_[2]) + "\"");
    }
    if (cmd == "quit") {
      count(2, 2);
      return InputEvent::quit();
    }
    fail("unknown command \"" + std::string(cmd) + "\"");
  }

 private:
  // Being noreturn, it lets callers use an optional right after the check, and lets parse end
  // without a return value.
  [[noreturn]] void fail(const std::string& why) { throw BadLine{why}; }

  // Limits count all words, while the message leaves out the frame and the command: count(4, 5)
  // reports "takes 2 to 3 argument(s)".
  void count(size_t lo, size_t hi) {
    if (w_.size() < lo || w_.size() > hi)
      fail(std::string(w_[1]) + " takes " +
           (lo == hi ? std::to_string(lo - 2)
                     : std::to_string(lo - 2) + " to " + std::to_string(hi - 2)) +
           " argument(s), got " + std::to_string(w_.size() - 2));
  }

  Key key(size_t i) {
    auto k = key_from_name(w_[i]);
    if (!k) fail("unknown key \"" + std::string(w_[i]) + "\"");
    return *k;
  }

  float number(size_t i, float lo = -1e9f, float hi = 1e9f) {
    std::string_view s = w_[i];
    float v = 0;
    // parse_number also accepts inf and nan. A nan would pass the range test below, since every
    // comparison with it is false, so it is refused here.
    if (!parse_number(s, v) || !std::isfinite(v))
      fail(quoted(s) + " is not a number");
    if (v < lo || v > hi)
      fail(std::string(s) + " is outside " + trim_float(lo) + ".." + trim_float(hi));
    return v;
  }

  static std::string quoted(std::string_view s) {
    std::string q(1, '"');
    q.append(s);
    q.push_back('"');
    return q;
  }

  // Shortens a limit for messages: 1 becomes "1.000000", then "1." and at last "1". The decimal
  // point stops the loop, so the zeros of 1000000000 are kept.
  static std::string trim_float(float f) {
    std::string s = std::to_string(f);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
  }

  int whole(size_t i, const char* what) {
    std::string_view s = w_[i];
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars reads "-1" happily, so the sign needs its own test; a number too big for int
    // fails through ec.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < 0)
      fail(std::string(what) + " \"" + std::string(s) + "\" is not a whole number, 0 or more");
    return v;
  }

  Vec2 position(size_t i) { return {number(i), number(i + 1)}; }

  std::vector<std::string_view> w_;
};

}  // namespace

InputScript InputScript::parse(std::string_view text, const std::string& file_name) {
  InputScript script;
  int line_no = 0;
  size_t pos = 0;
  // The <= lets an empty text, or one ending in a newline, give one last empty line, which is
  // skipped.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank lines are skipped, so that errors give the line number an editor shows.
    ++line_no;
    // The comment goes before trimming, so a line holding only a comment ends up empty. No command
    // can carry a '#', click paths included.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trim(line);
    if (line.empty()) continue;
    auto fail = [&](const std::string& why) {
      throw InputScriptError(file_name + ":" + std::to_string(line_no) + ": " + why);
    };
    std::vector<std::string_view> words = split_words(line);
    long frame = 0;
    auto r = std::from_chars(words[0].data(), words[0].data() + words[0].size(), frame);
    // The whole first word must be the number: "12a" is refused, and so is a line that starts with
    // its command.
    if (r.ec != std::errc() || r.ptr != words[0].data() + words[0].size() || frame < 0)
      fail("a line starts with its frame number (0 or more), not \"" + std::string(words[0]) +
           "\"");
    if (words.size() < 2) fail("frame " + std::to_string(frame) + " has no command");
    // What follows the command word, for commands that take free text.
    std::string_view rest = trim(line.substr(words[1].data() + words[1].size() - line.data()));
    try {
      script.entries_.push_back({frame, line_no, LineParser(words).parse(rest)});
    } catch (const BadLine& bad) {
      // Puts the place in front of the reason, as in "run.txt:7: unknown key".
      fail(bad.why);
    }
    if (end == text.size()) break;
  }
  // Lines may be written in any frame order. The sort has to be stable: a down and an up in the
  // same frame must keep their order in the file.
  std::stable_sort(script.entries_.begin(), script.entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.frame < b.frame; });
  return script;
}

InputScript InputScript::load(const std::string& path) {
  std::string error;
  auto text = files::read_all(path, &error);
  // Here error comes from the file reader; parse makes its own messages with a line number.
  if (!text) throw InputScriptError("input script " + error);
  return parse(*text, path);
}

// Call with frames that do not go backwards: next_ only moves on, so each event is handed out
// once. The <= also delivers events of frames that were skipped. New events are added after what
// out already holds.
void InputScript::take_due(long frame, std::vector<InputEvent>& out) {
  while (next_ < entries_.size() && entries_[next_].frame <= frame)
    out.push_back(entries_[next_++].event);
}

}  // namespace eng

namespace eng {
namespace {
std::string num(float v) {
  char buf[32];
  // Nine significant digits are enough to get exactly the same float back when the line is read
  // again.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}
}  // namespace

// Uses the words LineParser understands, so a recorded event can be replayed. A command added or
// renamed in one place needs the same change in the other.
std::string InputScript::format(long frame, const InputEvent& e) {
  using T = InputEvent::Type;
  std::string s = std::to_string(frame) + " ";
  auto pos = [&](Vec2 p) { return num(p.x) + " " + num(p.y); };
  switch (e.type) {
    case T::KeyDown: return s + "down " + std::string(key_name(static_cast<Key>(e.code)));
    case T::KeyUp: return s + "up " + std::string(key_name(static_cast<Key>(e.code)));
    case T::AxisSet:
      return s + "axis " + std::string(axis_name(static_cast<Axis>(e.code))) + " " + num(e.value);
    case T::MouseMove: return s + "mouse_move " + pos(e.position);
    case T::MouseDown:
    case T::MouseUp:
      // The button is always written out, although the parser would take a missing one as left.
      return s + (e.type == T::MouseDown ? "mouse_down " : "mouse_up ") +
             std::string(mouse_button_name(static_cast<MouseButton>(e.code)));
    case T::Wheel: return s + "wheel " + pos(e.position);
    case T::TouchDown: return s + "pointer_down " + std::to_string(e.id) + " " + pos(e.position);
    case T::TouchMove: return s + "pointer_move " + std::to_string(e.id) + " " + pos(e.position);
    case T::TouchUp: return s + "pointer_up " + std::to_string(e.id);
    case T::PadAdded: return s + "pad_connect " + std::to_string(e.id);
    case T::PadRemoved: return s + "pad_disconnect " + std::to_string(e.id);
    case T::PadButtonDown:
    case T::PadButtonUp:
      // The pad number goes last, where the parser expects it, and is written even for pad 0.
      return s + "pad_button " + std::string(pad_button_name(static_cast<PadButton>(e.code))) +
             (e.type == T::PadButtonDown ? " down " : " up ") + std::to_string(e.id);
    case T::PadAxisMove:
      return s + "pad_axis " + std::string(pad_axis_name(static_cast<PadAxis>(e.code))) + " " +
             num(e.value) + " " + std::to_string(e.id);
    case T::Click: return s + "click " + e.path;
    case T::FocusLost: return s + "focus_lost";
    case T::Quit: return s + "quit";
  }
  return s + "# unknown event";
}

}  // namespace eng
