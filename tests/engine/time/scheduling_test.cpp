// Routines, delayed calls and physics steps against the game clock, at time
// scales 1, 0.3 and 0 (the pause). Headless frames last 1/60 s unless a test
// says otherwise.
#include <gtest/gtest.h>

#include "tests/support/probe.hpp"

using eng::Time;
using testing_support::journal;
using testing_support::journal_of;
using testing_support::TestProbe;
using Lines = std::vector<std::string>;

namespace {

// Frame counts start at 0, so -1 cannot be mistaken for one. It is both the initial "not yet"
// value and the timeout result of frames_until, which lets the frozen cases be compared like the
// others.
constexpr long kNever = -1;

class Scheduling : public testing_support::ProbeTest {
 protected:
  // Here fixed_dt is the length of a frame, not of a physics step, which stays 0.02 s in these
  // tests. The journal is emptied last, so it holds nothing from before or during the restart.
  void use_frame_time(double dt) {
    config.fixed_dt = dt;
    restart();
    journal().clear();
  }
  // Runs frames until done() or the limit; returns the frame at which done() first held.
  template <class F>
  long frames_until(F done, long limit = 400) {
    // A frame runs before each check, so a condition that already holds is still reported one
    // frame later. The default limit is twice the longest expected wait, 200 frames.
    for (long i = 0; i < limit; ++i) {
      frames(1);
      if (done()) return Time::frame_count();
    }
    return kNever;
  }
};

// The routine holds a reference to resumed_at across its wait, so the caller's variable must still
// exist when it resumes.
eng::Routine wait_scaled(float seconds, long& resumed_at) {
  co_await eng::wait_seconds(seconds);
  resumed_at = Time::frame_count();
}

eng::Routine wait_real(float seconds, long& resumed_at) {
  co_await eng::wait_seconds_realtime(seconds);
  resumed_at = Time::frame_count();
}

// Records count + 1 frames: one before each wait and one after the last. With count 3, started at
// frame 0, that gives 0, 1, 2, 3.
eng::Routine log_frames(std::vector<long>& seen, int count) {
  for (int i = 0; i < count; ++i) {
    seen.push_back(Time::frame_count());
    co_await eng::next_frame();
  }
  seen.push_back(Time::frame_count());
}

struct WaitCase {
  float scale;
  float seconds;
  long frame;  // the frame whose routine phase resumes it
};

// The expected frame is seconds / scale x 60: a 0.1 s wait at scale 0.3 gains 0.005 s per frame
// and so ends in frame 20. At scale 0 the clock never gets there.
TEST_F(Scheduling, ScaledWaitsResumeInTheFirstFrameWhoseClockReachesThem) {
  const WaitCase cases[] = {
      {1, 0.1f, 6},     {1, 0.5f, 30},    {1, 1.0f, 60},     {1, 1.3f, 78},
      {0.3f, 0.1f, 20}, {0.3f, 0.3f, 60}, {0.3f, 1.0f, 200}, {0, 0.1f, kNever},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", wait " << c.seconds);
    // Restarting puts the frame count back to 0, so the expected frames are absolute numbers. The
    // scale is set afterwards, for the new run.
    restart();
    Time::set_time_scale(c.scale);
    TestProbe* p = probe("P");
    long resumed = kNever;
    p->start_coroutine(wait_scaled(c.seconds, resumed));
    EXPECT_EQ(frames_until([&] { return resumed != kNever; }), c.frame);
  }
}

TEST_F(Scheduling, AFrozenClockHoldsAWaitAndRealTimeWaitsGoOn) {
  TestProbe* p = probe("P");
  long scaled = kNever, real = kNever;
  p->start_coroutine(wait_scaled(0.5f, scaled));
  frames(10);
  Time::set_time_scale(0);
  p->start_coroutine(wait_real(0.1f, real));
  frames(100);
  EXPECT_EQ(scaled, kNever) << "never resumes while the game is frozen";
  // Started after frame 10, and 0.1 s of real time is 6 frames.
  EXPECT_EQ(real, 16);
  Time::set_time_scale(1);
  // 10 frames had run, 20 more of game time are needed.
  EXPECT_EQ(frames_until([&] { return scaled != kNever; }), 130);
}

TEST_F(Scheduling, ARoutineRunsAtOnceToItsFirstWaitThenOncePerFrame) {
  TestProbe* p = probe("P");
  std::vector<long> seen;
  p->start_coroutine(log_frames(seen, 3));
  EXPECT_EQ(seen, (std::vector<long>{0})) << "the part before the first wait ran inside the call";
  frames(5);
  // Five frames ran but the routine finished in the third, so nothing follows the 3.
  EXPECT_EQ(seen, (std::vector<long>{0, 1, 2, 3}));

  // Started from an update: resumes in the next frame's routine phase, after the updates.
  std::vector<long> later;
  p->on_update = [&](TestProbe& self) {
    if (Time::frame_count() == 7) self.start_coroutine(log_frames(later, 1));
  };
  p->stamp_frames = true;
  journal().clear();
  frames(3);
  // The routine phase of frame 7 comes after the update that started the routine, yet does not
  // resume it: next_frame waits for frame 8.
  EXPECT_EQ(later, (std::vector<long>{7, 8}));
}

TEST_F(Scheduling, ARoutineIsNotStartedOnAnInactiveObject) {
  TestProbe* p = probe("P");
  p->game_object().set_active(false);
  std::vector<long> seen;
  p->start_coroutine(log_frames(seen, 3));
  frames(3);
  EXPECT_TRUE(seen.empty()) << "not even the part before its first wait";
  EXPECT_TRUE(testing_support::log_has("routine not started", eng::LogLevel::Warning));
}

TEST_F(Scheduling, DelayedCallsFireAfterTheUpdatesOfTheFrameThatReachesThem) {
  struct Case {
    float scale, delay;
    long frame;
  } cases[] = {
      {1, 0.5f, 30}, {1, 0.3f, 18}, {0.3f, 0.3f, 60}, {0.3f, 1.0f, 200}, {0, 0.1f, kNever}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", delay " << c.delay);
    restart();
    journal().clear();
    Time::set_time_scale(c.scale);
    TestProbe* p = probe("P");
    p->stamp_frames = true;
    long fired = kNever;
    p->invoke("Recover", c.delay, [&] {
      fired = Time::frame_count();
      journal().push_back("Recover@" + std::to_string(fired));
    });
    EXPECT_TRUE(p->is_invoking("Recover"));
    EXPECT_EQ(frames_until([&] { return fired != kNever; }), c.frame);
    // A call counts as pending until it fires, so in the frozen case it is still pending after all
    // 400 frames.
    EXPECT_EQ(p->is_invoking("Recover"), fired == kNever);
    if (fired != kNever) {
      auto lines = journal_of("P.update@" + std::to_string(fired));
      ASSERT_EQ(lines.size(), 1u);
      // Position in the journal stands for order within the frame: the update line must come
      // before the line the delayed call wrote.
      auto at = [&](const std::string& l) {
        return std::find(journal().begin(), journal().end(), l) - journal().begin();
      };
      EXPECT_LT(at(lines[0]), at("Recover@" + std::to_string(fired)));
    }
  }
}

TEST_F(Scheduling, DelayedCallsCanBeCancelledByName) {
  TestProbe* p = probe("P");
  Lines fired;
  // The inner lambda copies the name pointer, because the parameter is gone once note returns.
  // Only the list is held by reference.
  auto note = [&](const char* name) { return [&fired, name] { fired.push_back(name); }; };
  p->invoke("Unlock", 0.1f, note("Unlock"));
  p->invoke("Recover", 0.1f, note("Recover"));
  p->invoke("Unlock", 0.2f, note("Unlock again"));
  // One cancel removes both calls of that name, the one due at 0.1 s and the one at 0.2 s. The 20
  // frames below run past both times.
  p->cancel_invoke("Unlock");
  EXPECT_FALSE(p->is_invoking("Unlock"));
  EXPECT_TRUE(p->is_invoking("Recover"));
  frames(20);
  EXPECT_EQ(fired, Lines{"Recover"});

  // A call that cancels another due in the same frame wins: the other never fires.
  fired.clear();
  p->invoke("first", 0.1f, [&] {
    fired.push_back("first");
    p->cancel_invoke("second");
  });
  p->invoke("second", 0.1f, note("second"));
  p->invoke("third", 0.1f, note("third"));
  frames(10);
  EXPECT_EQ(fired, (Lines{"first", "third"}));

  fired.clear();
  p->invoke("a", 0.1f, note("a"));
  p->invoke("b", 0.1f, note("b"));
  // Without a name, every pending call of this probe is dropped.
  p->cancel_invoke();
  frames(10);
  EXPECT_TRUE(fired.empty());
}

TEST_F(Scheduling, DelayedCallsRunBeforeRoutinesInAFrame) {
  TestProbe* p = probe("P");
  Lines order;
  // The list is passed as a parameter, not captured: a coroutine keeps its parameters in its own
  // frame, while captures stay in the lambda object.
  auto routine = [](Lines& order) -> eng::Routine {
    co_await eng::wait_seconds(0.1f);
    order.push_back("routine");
  };
  // Both are due in frame 6, and the routine is started first, so the expected order can only come
  // from the order of the phases.
  p->start_coroutine(routine(order));
  p->invoke("call", 0.1f, [&] { order.push_back("call"); });
  frames(6);
  EXPECT_EQ(order, (Lines{"call", "routine"}));
}

TEST_F(Scheduling, ATimeScaleChangeAppliesFromTheNextFrame) {
  TestProbe* pauser = probe("Pause", -900);
  TestProbe* reader = probe("Reader");
  std::vector<float> deltas;
  pauser->on_update = [](TestProbe&) {
    if (Time::frame_count() == 2) Time::set_time_scale(0);
  };
  reader->on_update = [&](TestProbe&) { deltas.push_back(Time::delta_time()); };
  frames(3);
  ASSERT_EQ(deltas.size(), 3u);
  // Index 1 is frame 2, in which the scale was set to 0. Its delta was fixed before the updates
  // ran, so the first zero appears in frame 3.
  EXPECT_FLOAT_EQ(deltas[1], 1.0f / 60) << "the frame that paused keeps its frame time";
  EXPECT_EQ(deltas[2], 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaled_delta_time(), 1.0f / 60);
  EXPECT_EQ(Time::frame_count(), 3) << "frames are counted while frozen";
}

// Each frame adds its scaled time to an accumulator, which pays out steps of 0.02 s and keeps the
// rest. At 1/60 s the first frame holds 0.0167, too little for a step; the second reaches 0.0333,
// runs one and keeps 0.0133.
TEST_F(Scheduling, PhysicsStepsFollowTheAccumulator) {
  struct Case {
    double frame_time;
    float scale;
    int frames;
    std::vector<int> steps;  // per frame
  } cases[] = {
      {1.0 / 60, 1, 6, {0, 1, 1, 1, 1, 1}},
      {1.0 / 30, 1, 3, {1, 2, 2}},
      {1.0 / 120, 1, 6, {0, 0, 1, 0, 1, 0}},
      {1.0 / 60, 0.3f, 12, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}},
      {1.0 / 60, 0, 6, {0, 0, 0, 0, 0, 0}},
      {1.0, 1, 2, {16, 17}},  // a frame counts at most 1/3 s
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame_time << " s, scale " << c.scale);
    use_frame_time(c.frame_time);
    Time::set_time_scale(c.scale);
    int count = 0;
    TestProbe* p = probe("Stepper");
    p->on_fixed = [&](TestProbe&) { ++count; };
    std::vector<int> per_frame;
    for (int i = 0; i < c.frames; ++i) {
      count = 0;
      frames(1);
      per_frame.push_back(count);
    }
    // In the one-second case the first frame adds only 0.3333 s: 16 steps, with 0.0133 left. The
    // second starts from that rest, reaches 0.3467 and runs 17.
    EXPECT_EQ(per_frame, c.steps);
  }
  // Over a second of game time, 50 steps at every frame rate and time scale.
  for (float scale : {1.0f, 0.3f}) {
    use_frame_time(1.0 / 60);
    Time::set_time_scale(scale);
    int count = 0;
    probe("Stepper")->on_fixed = [&](TestProbe&) { ++count; };
    // Adding 0.5 rounds to the nearest frame, since the cast alone would cut a quotient just under
    // 200 down to 199. Both scales then cover one second of game time, or 50 steps of 0.02 s.
    frames(static_cast<int>(60 / scale + 0.5f));
    EXPECT_EQ(count, 50) << scale;
  }
}

// During a step, time() and delta_time() report the step's own time and 0.02 s. The update that
// follows in the same frame sees the frame's values again, here 0.05 for both.
TEST_F(Scheduling, InsideAStepTheClockIsTheStepsOwn) {
  use_frame_time(0.05);  // two steps in the first frame, 0.01 s left over
  std::vector<float> step_times, step_deltas;
  float update_time = 0, update_delta = 0;
  TestProbe* p = probe("P");
  p->on_fixed = [&](TestProbe&) {
    step_times.push_back(Time::time());
    step_deltas.push_back(Time::delta_time());
  };
  p->on_update = [&](TestProbe&) {
    update_time = Time::time();
    update_delta = Time::delta_time();
  };
  frames(1);
  ASSERT_EQ(step_times.size(), 2u);
  EXPECT_NEAR(step_times[0], 0.02f, 1e-6f);
  EXPECT_NEAR(step_times[1], 0.04f, 1e-6f);
  EXPECT_EQ(step_deltas, (std::vector<float>{0.02f, 0.02f}));
  EXPECT_NEAR(update_time, 0.05f, 1e-6f);
  EXPECT_NEAR(update_delta, 0.05f, 1e-6f);
  frames(1);  // 0.06 s in the accumulator: three steps
  ASSERT_EQ(step_times.size(), 5u);
  // The second frame's steps fall at 0.06, 0.08 and 0.10, so step times go on evenly across the
  // frame boundary and the fifth entry is the last.
  EXPECT_NEAR(step_times[4], 0.10f, 1e-6f);
}

}  // namespace
