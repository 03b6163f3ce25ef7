#include "platform/ui/UIModule.h"

#include "platform/core/Engine.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace sc {
namespace {
struct UIModuleState {
  bool installed = false;  // its hooks are in this runtime
};
bool& Installed() { return Runtime::Get().Module<UIModuleState>().installed; }
}  // namespace

void UIModule::Install() {
  if (Installed()) return;
  Installed() = true;
  Engine::AddHook(FrameStage::Events, [] { EventSystem::current().Process(); });
  // After every LateUpdate, so the frame is drawn (and the next one hit-tested) with the
  // layout that the behaviours left.
  Engine::AddHook(FrameStage::LateUpdate, [] { Canvas::ForceUpdateCanvases(); }, 1000);
}

bool UIModule::installed() { return Installed(); }

}  // namespace sc
