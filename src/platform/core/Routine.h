#pragma once
// Timed routines: C++20 coroutines that a behaviour runs across frames.
#include "platform/core/Coroutine.h"
#include <exception>
#include <string>
#include <utility>

namespace sc {

/// Waits the given seconds of scaled game time.
struct WaitForSeconds {
  float seconds;
};
/// Waits until the frame has been rendered.
struct WaitForEndOfFrame {};
/// Waits until the routines stage of the next frame.
struct NextFrame {};

enum class WaitKind { None, Seconds, EndOfFrame, NextFrame };

/// Where a running routine waits; owned by the behaviour that runs it.
struct RoutineState {
  WaitKind wait = WaitKind::None;
  double resumeAt = 0;      // game time, for Seconds
  long long readyFrame = 0;  // first frame in which it may resume
  bool running = false;      // inside resume(); it can't be destroyed now
  bool stopRequested = false;
  bool done = false;
  std::string name;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      WaitKind kind;
      float seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) const noexcept;
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds w) { return {WaitKind::Seconds, w.seconds}; }
    Awaiter await_transform(WaitForEndOfFrame) { return {WaitKind::EndOfFrame, 0}; }
    Awaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0}; }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace sc
