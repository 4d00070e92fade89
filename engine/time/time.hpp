#pragma once
// The clocks of a run. Values are kept in double and handed out as float, the
// precision the game's fields use.

namespace eng {

class Time {
 public:
  static constexpr double kFixedDeltaTime = 0.02;   // one physics step
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // cap on one frame
  // A due time counts as reached this close to it: frame times summed in
  // double (30 frames of 1/60 give 0.49999999999999994) and waits given in
  // float (0.3f is 0.30000001) would otherwise land a whole frame late.
  static constexpr double kDueSlack = 1e-5;

  static float time() { return static_cast<float>(s_.time); }
  static double time_d() { return s_.time; }
  static float delta_time() { return static_cast<float>(s_.delta); }
  static float unscaled_delta_time() { return static_cast<float>(s_.unscaled_delta); }
  static float realtime_since_startup() { return static_cast<float>(s_.realtime); }
  static double realtime_d() { return s_.realtime; }
  static float fixed_delta_time() { return static_cast<float>(kFixedDeltaTime); }
  static float time_scale() { return static_cast<float>(s_.time_scale); }
  // A change applies from the next frame's frame time.
  static void set_time_scale(float scale) { s_.time_scale = scale < 0 ? 0 : scale; }
  // The game clock holds still for the next n frames (a hit-stop): their
  // frame time is 0 whatever the time scale, and the real clock runs on. A
  // hold asked while one runs lasts to the later of the two ends.
  static void hold_frames(int n) { s_.hold_frames = n > s_.hold_frames ? n : s_.hold_frames; }
  static int held_frames_left() { return s_.hold_frames; }
  static long frame_count() { return s_.frame_count; }
  static bool in_fixed_step() { return s_.in_fixed; }
  // Whether the game clock (or the real clock) has reached a due time.
  static bool reached(double due) { return s_.time + kDueSlack >= due; }
  static bool reached_realtime(double due) { return s_.realtime + kDueSlack >= due; }

  // Target frame rate (headless runs use 1/target as their fixed frame time).
  static int target_frame_rate() { return s_.target_fps; }
  static void set_target_frame_rate(int fps) { s_.target_fps = fps > 0 ? fps : 60; }

  // Engine side: advance clocks at the start of a frame, enter and leave a step.
  static void begin_frame(double unscaled_dt);
  // step_time is the game time at the end of the step; without it the
  // clock keeps the frame's value.
  static void begin_fixed_step(double step_time);
  static void begin_fixed_step() { begin_fixed_step(s_.time); }
  static void end_fixed_step();
  static void reset();
  static double delta_time_d_for_engine() { return s_.delta; }

 private:
  struct State {
    double time = 0, delta = 0, unscaled_delta = 0, realtime = 0, time_scale = 1;
    long frame_count = 0;
    bool in_fixed = false;
    double frame_time = 0, frame_delta = 0;  // saved while a fixed step overrides them
    int target_fps = 60;
    int hold_frames = 0;
  };
  static State s_;
};

}  // namespace eng
