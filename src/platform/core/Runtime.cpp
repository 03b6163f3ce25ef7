#include "platform/core/Runtime.h"

#include "platform/core/GameObject.h"

#include <cstdio>
#include <cstdlib>

namespace sc {

Runtime::Runtime() : previous_(current_) { current_ = this; }

Runtime::~Runtime() {
  // While it goes, this is the runtime the dying objects see, even if another was made since.
  Runtime* const after = current_ == this ? previous_ : current_;
  current_ = this;
  SceneManager::UnloadAll();
  GameObject::FlushDestroyQueue();
  while (!teardown_.empty()) {
    auto fn = std::move(teardown_.back());
    teardown_.pop_back();
    fn();
  }
  GameObject::FlushDestroyQueue();  // what a teardown callback destroyed
  SceneManager::UnloadAll();
  engine.starts.clear();
  engine.updates.clear();
  engine.routineOwners.clear();
  engine.deferred.clear();
  engine.hooks.clear();
  scenes.listeners.clear();
  scenes.builders.clear();
  // Newest module first: a module may still use one made before it while it goes.
  while (!modules_.empty()) {
    auto slot = std::move(modules_.back());
    modules_.pop_back();
    slot.state.reset();
  }
  current_ = after;
}

Runtime& Runtime::Missing() {
  std::fputs("sugarcloud: the engine was used with no sc::Runtime alive; make one first (main, a test's fixture)\n",
             stderr);
  std::abort();
}

EngineState& Engine::S() { return Runtime::Get().engine; }
SceneState& SceneManager::S() { return Runtime::Get().scenes; }
TimeState& Time::S() { return Runtime::Get().time; }
InputState& Input::S() { return Runtime::Get().input; }
ScreenState& Screen::S() { return Runtime::Get().screen; }

}  // namespace sc
