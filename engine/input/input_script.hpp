#pragma once
// Scripted input for headless runs (--input FILE) and tests: frame-stamped
// events applied at the start of their frame exactly like real ones.
//
//   # comments run to the end of the line; blank lines are ignored
//   FRAME COMMAND ARGUMENTS
//
// FRAME counts from 0, the first frame of the run. Commands:
//   down KEY | up KEY                 a key goes down or up (J, Escape, Left, F11, 0..9)
//   axis Horizontal|Vertical V        a movement axis held at V (-1..1) until set again
//   mouse_move X Y                    the mouse moves to (X, Y)
//   mouse_down [BUTTON] | mouse_up [BUTTON]   left (default), right or middle
//   wheel DY | wheel DX DY            scroll (DY > 0 scrolls away from the user)
//   pointer_down ID X Y | pointer_move ID X Y | pointer_up ID   a touch, ID >= 0
//   pad_connect [PAD] | pad_disconnect [PAD]  a gamepad (PAD defaults to 0)
//   pad_button BUTTON down|up [PAD]   a pad button (a, b, x, y, start, back, dpleft, ...)
//   pad_axis AXIS V [PAD]             leftx, lefty (up is +), rightx, righty: -1..1;
//                                     lefttrigger, righttrigger: 0..1
//   click PATH                        the UI clicks the widget at this scene path
//   focus_lost                        the window loses the keyboard (every key goes up)
//   quit                              ends the run
// Positions are screen pixels with y up from the bottom edge. Events of one
// frame apply in file order; the file need not be sorted by frame.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.hpp"

namespace eng {

// "FILE:LINE: what is wrong".
class InputScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  struct Entry {
    long frame = 0;
    int line = 0;  // for messages
    InputEvent event;
  };

  // Both throw InputScriptError naming the file and the line.
  static InputScript parse(std::string_view text, const std::string& file_name);
  static InputScript load(const std::string& path);

  // Moves the events due at or before this frame, in order, onto out.
  void take_due(long frame, std::vector<InputEvent>& out);
  const std::vector<Entry>& entries() const { return entries_; }
  // One script line (no newline) that parses back to this event at this
  // frame; numbers are written so they read back to the same float.
  static std::string format(long frame, const InputEvent& e);
  bool finished() const { return next_ >= entries_.size(); }

 private:
  std::vector<Entry> entries_;  // sorted by frame, file order within a frame
  size_t next_ = 0;
};

}  // namespace eng
