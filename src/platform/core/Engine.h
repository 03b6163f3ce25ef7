#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace sc {

class Component;
class Behaviour;
class GameObject;

/// The parts of one frame, in the order they run.
enum class FrameStage {
  Input,       // the platform's events become Input state
  Events,      // raycasts, pointer and drag events, button clicks
  Start,       // Start of new components
  Update,
  Routines,    // delayed calls, routines waiting for seconds or the next frame
  Animators,   // animation clips and their events
  Particles,
  Physics,     // physics step and transform sync
  LateUpdate,
  Render,
  EndOfFrame,  // routines waiting for the end of the frame
  Destroy,     // deferred destroys
  SceneLoad,   // a pending scene load
};

/// The frame lists of one runtime.
struct EngineState {
  struct HookEntry {
    int token;
    FrameStage stage;
    int order;
    std::function<void()> hook;
  };
  std::vector<HookEntry> hooks;
  int nextHook = 1;
  std::vector<Component*> updates;  // null where a component left
  std::vector<Ref<Component>> starts;
  std::vector<Ref<Behaviour>> routineOwners;
  std::vector<Ref<GameObject>> deferred;
  int deferDepth = 0;
  FrameStage stage = FrameStage::Input;
  bool inFrame = false;
  std::vector<Ref<GameObject>> destroyQueue;
  std::vector<std::pair<Ref<GameObject>, Ref<Component>>> componentDestroyQueue;
};

/// Runs frames. Engine modules add their work to a stage with AddHook; the engine itself
/// does Start, Update, Routines, LateUpdate, EndOfFrame, Destroy and SceneLoad.
class Engine {
 public:
  using Hook = std::function<void()>;

  /// Hooks of one stage run by ascending order, then by insertion.
  static int AddHook(FrameStage stage, Hook hook, int order = 0);
  static void RemoveHook(int token);

  /// One frame of `deltaSeconds` (unscaled; cut to Time::kMaxDelta).
  static void Step(double deltaSeconds);
  /// Several frames of a fixed step, for tests and headless runs.
  static void Advance(double seconds, double step = 1.0 / 60.0);
  static FrameStage currentStage() { return S().stage; }
  static bool InFrame() { return S().inFrame; }

  /// OnApplicationPause on every component that has woken up (also on inactive objects,
  /// so that a closed panel still saves what it must).
  static void NotifyPause(bool paused);
  /// OnApplicationQuit on every component that has woken up.
  static void NotifyQuit();

  /// Destroys all scenes and pending work and resets the clock. Hooks stay installed.
  static void Reset();

  // For GameObject and Behaviour.
  static void QueueStart(Component* c);
  static void RegisterUpdate(Component* c);
  static void UnregisterUpdate(Component* c);
  static void RegisterRoutineOwner(Behaviour* b);
  /// While deferred (scene builders, Instantiate), new objects wake up only at the end.
  static void BeginDeferActivation();
  static void EndDeferActivation();
  static bool activationDeferred() { return S().deferDepth > 0; }
  static void DeferActivationOf(GameObject* root);

 private:
  static void RunStage(FrameStage s);
  static void RunStarts();
  static void RunUpdates(bool late);
  static void RunRoutines(bool endOfFrame);
  static void ForEachAwokenComponent(const std::function<void(Component&)>& fn);

  friend class GameObject;
  static EngineState& S();
};

}  // namespace sc
