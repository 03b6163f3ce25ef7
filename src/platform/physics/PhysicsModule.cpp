#include "platform/physics/PhysicsModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace sc {
namespace {
bool g_installed = false;
}

void PhysicsModule::Install() {
  if (g_installed) return;
  g_installed = true;
  Engine::AddHook(FrameStage::Physics, [] { PhysicsWorld::Get().Step(Time::deltaTime()); });
}

bool PhysicsModule::IsInstalled() { return g_installed; }

}  // namespace sc
