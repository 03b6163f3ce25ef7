#include "platform/fx/FxModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"

namespace sc {
namespace {
bool g_installed = false;
}

void FxModule::Install() {
  if (g_installed) return;
  g_installed = true;
  Engine::AddHook(FrameStage::Particles, [] { ParticleSystem::SimulateAll(Time::deltaTime()); });
}

bool FxModule::installed() { return g_installed; }

}  // namespace sc
