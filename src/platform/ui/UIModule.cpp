#include "platform/ui/UIModule.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace sc {
namespace {
bool g_installed = false;
}  // namespace

void UIModule::Install() {
  if (g_installed) return;
  g_installed = true;
  Engine::AddHook(FrameStage::Events, [] { EventSystem::current().Process(); });
  // After every LateUpdate, so the frame is drawn (and the next one hit-tested) with the
  // layout that the behaviours left.
  Engine::AddHook(FrameStage::LateUpdate, [] { Canvas::ForceUpdateCanvases(); }, 1000);
}

bool UIModule::installed() { return g_installed; }

}  // namespace sc
