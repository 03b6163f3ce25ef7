#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Messages.h"
#include "platform/core/Routine.h"

namespace sc {

/// Identifies one started routine, for StopCoroutine.
struct RoutineId {
  uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
};

/// A component with game logic: timed routines, messages by name and delayed calls.
/// Routines belong to the behaviour that started them; they end when it is destroyed or
/// its object is deactivated (not when the behaviour is merely disabled).
class Behaviour : public Component {
 public:
  Behaviour() = default;
  /// Copies start with no routines and no pending calls.
  Behaviour(const Behaviour& other) : Component(other) {}
  ~Behaviour() override;

  /// The handlers and routines this behaviour answers by name. Override with a static table.
  virtual const MessageTable& Messages() const;

  /// Runs the routine at once up to its first wait.
  RoutineId StartCoroutine(Routine routine);
  /// Starts the routine of that name from the message table.
  RoutineId StartCoroutine(std::string_view name, MessageArg arg = {});
  void StopCoroutine(std::string_view name);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  /// Routines not yet finished or stopped.
  int RunningRoutineCount() const;
  bool IsRoutineRunning(std::string_view name) const;

  /// Calls the handler `name` after `delay` seconds of game time.
  void Invoke(std::string name, float delay);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  /// Calls the handler of that name; false when this behaviour has none (or the argument doesn't fit).
  bool ReceiveMessage(std::string_view name, const MessageArg& arg);

  // Engine side.
  enum class ResumeStage { Routines, EndOfFrame };
  void ResumeRoutines(ResumeStage stage, long long frame, double time);
  void RunDueInvokes(double time);
  bool HasScheduledWork() const { return !routines_.empty() || !invokes_.empty(); }

 private:
  struct Entry {
    Routine::Handle handle;
    std::unique_ptr<RoutineState> state;
    uint64_t id = 0;
  };
  struct PendingInvoke {
    std::string name;
    double at;
  };
  RoutineId Launch(Routine routine, std::string name);
  void Step(Entry& e);
  void Finish(Entry& e);
  void Compact();
  void RegisterWithScheduler();

  std::vector<std::unique_ptr<Entry>> routines_;
  std::vector<PendingInvoke> invokes_;
  bool registered_ = false;
  friend class Engine;
};

template <class B>
template <class C>
  requires std::derived_from<B, C>
MessageTable::Of<B>& MessageTable::Of<B>::Routine(std::string name, sc::Routine (C::*fn)()) {
  starts_[name] = [fn](Behaviour& b, const MessageArg&, sc::Routine& out) {
    out = (static_cast<B&>(b).*fn)();
    return true;
  };
  // A routine can also be invoked like a handler (started, result ignored).
  calls_.try_emplace(std::move(name), [fn](Behaviour& b, const MessageArg&) {
    b.StartCoroutine((static_cast<B&>(b).*fn)());
    return true;
  });
  return *this;
}

template <class B>
template <class C, class P>
  requires std::derived_from<B, C>
MessageTable::Of<B>& MessageTable::Of<B>::Routine(std::string name, sc::Routine (C::*fn)(P)) {
  starts_[name] = [fn](Behaviour& b, const MessageArg& arg, sc::Routine& out) {
    std::remove_cvref_t<P> value{};
    if (!detail::ConvertArg(arg, value)) return false;
    out = (static_cast<B&>(b).*fn)(value);
    return true;
  };
  return *this;
}

}  // namespace sc
