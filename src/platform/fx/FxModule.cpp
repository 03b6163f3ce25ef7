/*
 * Hooks the stepping of particle systems into the frame loop's Particles stage, once per runtime.
 */
#include "platform/fx/FxModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/fx/ParticleSystem.h"

namespace sc {
namespace {
struct FxModuleState {
  bool installed = false;  // its hooks are in this runtime
};
bool& Installed() { return Runtime::Get().Module<FxModuleState>().installed; }
}

void FxModule::Install() {
  // A second hook would step every system twice a frame.
  if (Installed()) return;
  Installed() = true;
  Engine::AddHook(FrameStage::Particles, [] { ParticleSystem::SimulateAll(Time::deltaTime()); });
}

bool FxModule::installed() { return Installed(); }

}  // namespace sc
