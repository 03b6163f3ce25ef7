#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace sc {
class GameObject;
}

/// The built-in player of --autoplay: makes a candy, decorates it, eats it and goes home
/// through the same pointer events a finger makes, finding what to touch where the screen
/// shows it. Home again, it ends the run (exit 0) with one summary line on standard output; a
/// step that does not finish in time ends it with exit 3 and the step's name.
class AutoPlayer : public sc::Behaviour {
 public:
  /// Game seconds any one step may take; the slowest, gathering, needs about 12.
  static constexpr float kStepLimit = 60;
  /// The exit code of a run whose player got stuck.
  static constexpr int kStuckExitCode = 3;

  void Start() override;
  void Update() override;
  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine Play();
  /// From now on the player is doing `name`; it has `limit` game seconds for it.
  void Begin(const std::string& name, float limit = kStepLimit);
  /// Ends the run: the player cannot go on with the current step.
  void GiveUp(const std::string& why);
  /// Queues a down and an up on the middle of what the screen shows of the object: a quick
  /// tap in the next frame. Gives up when there is no such object or it is off the screen.
  bool Tap(const std::string& path);
  bool TapObject(sc::GameObject& obj, const std::string& what);
  /// Input is free and the object is on the screen, where it was for the last few frames
  /// (call once a frame; `Unsteady` starts the count again).
  bool Steady(const std::string& path);
  void Unsteady() { steadyFrames_ = 0; }

  std::string step_;
  float stepStarted_ = 0, stepLimit_ = kStepLimit;
  bool over_ = false;
  sc::Rect lastSeen_;
  int steadyFrames_ = 0;
  int bites_ = 0;
  std::string choices_;
};
