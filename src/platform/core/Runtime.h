#pragma once
// The one object that holds a run of the engine: scenes, frame lists, clock, input, and the
// state of every engine module above the core. App::Run and each test make one; destroying it
// tears the run down in a fixed order (see ~Runtime). The static API (Time, GameObject,
// SceneManager, Input, Resources, ...) forwards to the current one.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace sc {

namespace detail {
template <class T>
inline constexpr char kModuleKey = 0;  // its address names module state of type T
}  // namespace detail

class Runtime {
 public:
  /// Becomes the current runtime; the one current before comes back when this one goes.
  Runtime();
  /// Scenes first (their components still talk to the modules while they go), then the
  /// teardown callbacks, the frame lists and hooks, then module state, newest first.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The current runtime, or null (during exit, after the last one went).
  static Runtime* Current() { return current_; }
  /// The current runtime. Without one (a tool or a test that made none, a static destroyed
  /// after the last one went) it says so in one line and aborts: a missing set-up is a bug.
  static Runtime& Get() { return current_ ? *current_ : Missing(); }

  /// State of an engine module above the core (renderer, audio, physics, UI, ...), made on
  /// first use and destroyed with the runtime, in reverse order of making.
  template <class T>
  T& Module() {
    if (T* t = FindModule<T>()) return *t;
    auto holder = std::make_unique<Holder<T>>();
    T& ref = holder->value;
    modules_.push_back({&detail::kModuleKey<T>, std::move(holder)});
    return ref;
  }
  /// The module state of type T, or null when it was never made.
  template <class T>
  T* FindModule() {
    for (auto& s : modules_)
      if (s.key == &detail::kModuleKey<T>) return &static_cast<Holder<T>*>(s.state.get())->value;
    return nullptr;
  }
  /// The module state of type T in the current runtime; null without one or without it.
  template <class T>
  static T* CurrentModule() {
    return current_ ? current_->FindModule<T>() : nullptr;
  }

  /// Runs when the runtime goes, after its scenes and before the module state: for game-side
  /// state that holds engine objects (sprites, handles). Newest first.
  void AtTeardown(std::function<void()> fn) { teardown_.push_back(std::move(fn)); }

  // The core's state, in the order a frame needs it.
  SceneState scenes;
  EngineState engine;
  TimeState time;
  InputState input;
  ScreenState screen;

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <class T>
  struct Holder : HolderBase {
    T value;
  };
  struct Slot {
    const void* key;
    std::unique_ptr<HolderBase> state;
  };
  [[noreturn]] static Runtime& Missing();

  std::vector<std::function<void()>> teardown_;
  std::vector<Slot> modules_;
  Runtime* previous_ = nullptr;
  static inline Runtime* current_ = nullptr;
};

}  // namespace sc
