/*
 * Hooks the physics world into the engine's frame and feeds it the frame's delta time; a flag kept
 * in the runtime stops a second install from stepping the world twice a frame.
 */
#include "platform/physics/PhysicsModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace sc {
namespace {
struct PhysicsModuleState {
  bool installed = false;  // its hooks are in this runtime
};
bool& Installed() { return Runtime::Get().Module<PhysicsModuleState>().installed; }
}

void PhysicsModule::Install() {
  if (Installed()) return;
  Installed() = true;
  Engine::AddHook(FrameStage::Physics, [] { PhysicsWorld::Get().Step(Time::deltaTime()); });
}

bool PhysicsModule::IsInstalled() { return Installed(); }

}  // namespace sc
