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

/// Where a running routine waits; owned by the behaviour that runs it. A routine awaiting
/// another shares its state with it: the wait is the innermost one's.
struct RoutineState {
  std::coroutine_handle<> leaf;  // the innermost routine awaited: the one to resume
  WaitKind wait = WaitKind::None;
  double resumeAt = 0;      // game time, for Seconds
  long long readyFrame = 0;  // first frame in which it may resume
  bool running = false;      // inside resume(); it can't be destroyed now
  bool hop = false;          // the leaf changed (a child started or ended): resume it at once
  bool stopRequested = false;
  bool done = false;
  std::string name;
};

/// A routine may await another (`co_await Child(...)`): the child starts at once, in the same
/// frame, and the awaiting one goes on in the frame the child ends, right where it ends.
class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<promise_type> awaiting;  // the routine waiting for this one to end
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
      bool await_ready() const noexcept { return false; }
      // The one resuming the routine goes on with the awaiting one. No symmetric transfer: it
      // needs tail calls, which the browser's WebAssembly may not have.
      void await_suspend(std::coroutine_handle<promise_type> h) const noexcept {
        promise_type& p = h.promise();
        if (!p.awaiting || !p.state) return;
        p.state->leaf = p.awaiting;
        p.state->hop = true;
      }
      void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    // Kept for whoever resumed it: the behaviour logs a missing reference and ends the routine.
    void unhandled_exception() { error = std::current_exception(); }

    struct Awaiter {
      WaitKind kind;
      float seconds;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> h) const noexcept;
      void await_resume() const noexcept {}
    };
    // Owns the child's frame; it lives in the awaiting routine's frame, so stopping that one
    // ends the child too.
    struct ChildAwaiter {
      std::coroutine_handle<promise_type> child;
      explicit ChildAwaiter(std::coroutine_handle<promise_type> h) : child(h) {}
      ChildAwaiter(const ChildAwaiter&) = delete;
      ChildAwaiter& operator=(const ChildAwaiter&) = delete;
      ~ChildAwaiter() {
        if (child) child.destroy();
      }
      bool await_ready() const noexcept { return !child; }
      bool await_suspend(std::coroutine_handle<promise_type> parent) const noexcept {
        promise_type& c = child.promise();
        c.state = parent.promise().state;
        c.awaiting = parent;
        if (!c.state) {
          auto h = child;  // the browser's experimental handle has no const resume()
          h.resume();      // not run by a behaviour: nothing else would start it
          return !h.done();
        }
        c.state->leaf = child;
        c.state->hop = true;
        return true;
      }
      void await_resume() const {
        if (child && child.promise().error) std::rethrow_exception(child.promise().error);
      }
    };
    Awaiter await_transform(WaitForSeconds w) { return {WaitKind::Seconds, w.seconds}; }
    Awaiter await_transform(WaitForEndOfFrame) { return {WaitKind::EndOfFrame, 0}; }
    Awaiter await_transform(NextFrame) { return {WaitKind::NextFrame, 0}; }
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter(child.Release()); }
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
