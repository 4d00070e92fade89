#pragma once
// Timed routines as C++20 coroutines. Calling a routine function only makes
// the routine; start_coroutine() runs it synchronously up to its first wait
// (or not at all when the owner is inactive), and the scheduler resumes it in
// the routine phase of a later frame.
//
//   eng::Routine delay_panel() {
//     co_await eng::wait_seconds(1.3f);
//     open_panel();
//   }
//   start_coroutine(delay_panel());
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

// What a suspended routine waits for.
struct WaitSpec {
  enum class Kind { None, NextFrame, Scaled, Realtime } kind = Kind::None;
  double until = 0;   // clock value at which it may resume
  long after_frame = 0;  // a "next frame" wait resumes in a frame after this one
};

class Routine {
 public:
  struct promise_type {
    WaitSpec wait;
    std::exception_ptr error;
    bool done = false;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // Nothing runs before start(): a routine refused by an inactive owner never ran.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() {
      error = std::current_exception();
      done = true;
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { destroy(); }

  bool done() const { return !h_ || h_.promise().done; }
  Handle handle() const { return h_; }
  // Runs the body up to its first wait; rethrows what it threw.
  void start();
  // Resumes once if its wait is over; rethrows what the body threw.
  void resume_if_due();
  bool due() const;
  void rethrow_if_failed();

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

struct WaitAwaiter {
  WaitSpec spec;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = spec; }
  void await_resume() const noexcept {}
};

WaitAwaiter next_frame();
WaitAwaiter wait_seconds(float seconds);           // scaled game time
WaitAwaiter wait_seconds_realtime(float seconds);  // unscaled real time

}  // namespace eng
