/*
 * Runs a behaviour's coroutines, its delayed calls and its messages by name. Launch stores a
 * coroutine with its state and steps it to its first wait; the awaiter writes into that state what
 * to wait for, and ResumeRoutines steps it again once that is met. Finished entries are only
 * marked, and Compact removes them after a resume pass, so loops over the list stay valid.
 * Starting a routine or a delayed call registers the behaviour with the engine, which drives the
 * rest each frame.
 */
#include "platform/core/Behaviour.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sc {
namespace {
// Starts at 1 because an id of 0 means that no routine was started.
uint64_t g_nextRoutineId = 1;
}

// Records when the routine may go on: readyFrame is the earliest frame, and a wait in seconds must
// also reach resumeAt. A wait of 0 seconds begun in frame 10 therefore goes on in frame 11 at the
// earliest, while an end-of-frame wait begun in that frame's Update stage goes on at the end of
// frame 10.
void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<promise_type> h) const noexcept {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->wait = kind;
  const long long frame = Time::frameCount();
  switch (kind) {
    case WaitKind::Seconds:
      s->resumeAt = Time::timeAsDouble() + seconds;
      s->readyFrame = frame + 1;
      break;
    case WaitKind::EndOfFrame:
      // Asked for during the end-of-frame stage itself: the end of the next frame.
      s->readyFrame = (Engine::InFrame() && Engine::currentStage() >= FrameStage::EndOfFrame) ? frame + 1 : frame;
      if (!Engine::InFrame()) s->readyFrame = frame + 1;
      break;
    default:
      s->readyFrame = frame + 1;
      break;
  }
}

Behaviour::~Behaviour() {
  // Finish clears the handle of a routine that ended, so only unfinished ones are destroyed here.
  for (auto& e : routines_)
    if (e->handle) e->handle.destroy();
}

const MessageTable& Behaviour::Messages() const {
  static const MessageTable empty;
  return empty;
}

void Behaviour::RegisterWithScheduler() {
  if (registered_) return;
  registered_ = true;
  Engine::RegisterRoutineOwner(this);
}

RoutineId Behaviour::StartCoroutine(Routine routine) { return Launch(std::move(routine), {}); }

RoutineId Behaviour::StartCoroutine(std::string_view name, MessageArg arg) {
  const auto* start = Messages().FindRoutine(name);
  if (!start) {
    Log::Error(Log::Format("StartCoroutine: \"", name, "\" is not a routine of a behaviour on \"",
                           gameObject().Path(), "\""));
    return {};
  }
  Routine r;
  if (!(*start)(*this, arg, r)) {
    Log::Error(Log::Format("StartCoroutine: \"", name, "\" got an argument it can't take"));
    return {};
  }
  return Launch(std::move(r), std::string(name));
}

RoutineId Behaviour::Launch(Routine routine, std::string name) {
  if (!routine.valid()) return {};
  if (!gameObject().activeInHierarchy()) {
    Log::Error(Log::Format("Routine ", name.empty() ? std::string("(unnamed)") : name,
                           " can't start: \"", gameObject().Path(), "\" is inactive"));
    return {};
  }
  auto e = std::make_unique<Entry>();
  e->handle = routine.Release();
  e->state = std::make_unique<RoutineState>();
  e->state->name = std::move(name);
  e->id = g_nextRoutineId++;
  // The promise must point to the state before the first step, as the awaiter records nothing
  // without it.
  e->handle.promise().state = e->state.get();
  e->state->leaf = e->handle;
  Entry& ref = *e;
  routines_.push_back(std::move(e));
  RegisterWithScheduler();
  // The id is taken before the step, which may already finish the routine; the caller then gets
  // the id of a routine that is done.
  const RoutineId id{ref.id};
  Step(ref);
  return id;
}

void Behaviour::Step(Entry& e) {
  // The entry may move inside routines_ while the routine runs; keep the state pointer.
  RoutineState* s = e.state.get();
  auto h = e.handle;
  s->wait = WaitKind::None;
  // While this is set, Finish only notes a stop request, so a routine that stops itself doesn't
  // destroy the coroutine frame it is running in.
  s->running = true;
  // The innermost awaited routine goes on; when a child starts or ends, the next one goes on at
  // once, in the same step.
  do {
    s->hop = false;
    s->leaf.resume();
  } while (s->hop);
  s->running = false;
  if (h.done() && h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const MissingReference& missing) {
      const std::string what = "routine " + (s->name.empty() ? std::string("(unnamed)") : s->name);
      ReportMissingReference(this, what, missing);
    }
  }
  // Find the entry again by its state: routines_ may have grown.
  for (auto& p : routines_)
    if (p->state.get() == s) {
      // Carries out a stop that was requested during the step, now that the coroutine is
      // suspended.
      if (h.done() || s->stopRequested) Finish(*p);
      return;
    }
}

void Behaviour::Finish(Entry& e) {
  if (e.state->running) {
    e.state->stopRequested = true;
    return;
  }
  if (e.handle) e.handle.destroy();
  e.handle = {};
  // The entry stays in the list until Compact, so callers looping over routines_ can go on.
  e.state->done = true;
}

void Behaviour::StopCoroutine(std::string_view name) {
  for (auto& e : routines_)
    if (!e->state->done && e->state->name == name) Finish(*e);
}

void Behaviour::StopCoroutine(RoutineId id) {
  for (auto& e : routines_)
    if (!e->state->done && e->id == id.value) Finish(*e);
}

void Behaviour::StopAllCoroutines() {
  for (auto& e : routines_)
    if (!e->state->done) Finish(*e);
}

int Behaviour::RunningRoutineCount() const {
  int n = 0;
  for (auto& e : routines_)
    if (!e->state->done && !e->state->stopRequested) ++n;
  return n;
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
  for (auto& e : routines_)
    if (!e->state->done && !e->state->stopRequested && e->state->name == name) return true;
  return false;
}

void Behaviour::ResumeRoutines(ResumeStage stage, long long frame, double time) {
  // Only routines that were waiting when the stage began; new ones wait their turn.
  std::vector<RoutineState*> due;
  for (auto& e : routines_) {
    RoutineState* s = e->state.get();
    if (s->done || s->stopRequested || s->running || frame < s->readyFrame) continue;
    // The small tolerance absorbs rounding in summed frame times: a wait due at 2.0 goes on at
    // 1.9999995 instead of a frame later.
    const bool ready = stage == ResumeStage::EndOfFrame
                           ? s->wait == WaitKind::EndOfFrame
                           : (s->wait == WaitKind::NextFrame ||
                              (s->wait == WaitKind::Seconds && time + 1e-6 >= s->resumeAt));
    if (ready) due.push_back(s);
  }
  for (RoutineState* s : due) {
    for (auto& e : routines_)
      if (e->state.get() == s) {
        // Tested again because a routine stepped earlier in this pass may have stopped this one.
        if (!s->done && !s->stopRequested) Step(*e);
        break;
      }
  }
  Compact();
}

void Behaviour::Compact() {
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](auto& e) { return e->state->done && !e->state->running; }),
                  routines_.end());
}

void Behaviour::Invoke(std::string name, float delay) {
  // The name is checked now, so a wrong one is reported at the call and not after the delay.
  if (!Messages().FindHandler(name)) {
    Log::Error(Log::Format("Invoke: \"", name, "\" is not a handler of a behaviour on \"", gameObject().Path(), "\""));
    return;
  }
  invokes_.push_back({std::move(name), Time::timeAsDouble() + delay});
  RegisterWithScheduler();
}

void Behaviour::CancelInvoke(std::string_view name) {
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [&](auto& i) { return i.name == name; }),
                 invokes_.end());
}

void Behaviour::CancelInvoke() { invokes_.clear(); }

bool Behaviour::IsInvoking(std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](auto& i) { return i.name == name; });
}

// Takes the due names out of the list before calling any handler, so a handler may use Invoke or
// CancelInvoke without upsetting the loop. A repeat it asks for with no delay waits for the next
// pass. Calls due together run in the order they were asked for, not by due time.
void Behaviour::RunDueInvokes(double time) {
  std::vector<std::string> due;
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (time + 1e-6 >= it->at) {
      due.push_back(std::move(it->name));
      it = invokes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& name : due) ReceiveMessage(name, {});
}

bool Behaviour::ReceiveMessage(std::string_view name, const MessageArg& arg) {
  const auto* call = Messages().FindHandler(name);
  if (!call) return false;
  bool fits = true;
  // True means that a fitting handler was called, even if Guarded caught a failure in it, since
  // fits then keeps its initial value.
  Guarded(this, name, [&] { fits = (*call)(*this, arg); });
  if (!fits) {
    Log::Error(Log::Format("Message ", name, " got an argument its handler can't take"));
    return false;
  }
  return true;
}

}  // namespace sc
