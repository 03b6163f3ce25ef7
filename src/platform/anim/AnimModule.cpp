#include "platform/anim/AnimModule.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Runtime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace sc {
namespace {
struct AnimModuleState {
  bool installed = false;  // its hooks are in this runtime
};
bool& Installed() { return Runtime::Get().Module<AnimModuleState>().installed; }

// A button with the Animation transition tells its animator the state it is in. Only the
// triggers its controller has are touched: a controller may leave some states out.
void FireButtonTrigger(GameObject& obj, const std::string& fire, const AnimationTriggers& all) {
  Animator* a = obj.GetComponent<Animator>();
  if (!a || !a->controller || !a->isActiveAndEnabled()) return;
  auto has = [&](const std::string& name) { return !name.empty() && a->controller->FindParameter(name); };
  for (const std::string* t : {&all.normalTrigger, &all.highlightedTrigger, &all.pressedTrigger, &all.disabledTrigger})
    if (*t != fire && has(*t)) a->ResetTrigger(*t);
  if (has(fire)) a->SetTrigger(fire);
}
}  // namespace

void AnimModule::Install() {
  if (Installed()) return;
  Installed() = true;
  Engine::AddHook(FrameStage::Animators, [] { Animator::UpdateAll(Time::deltaTime()); });
  Button::SetAnimatorTriggerHook(FireButtonTrigger);
}

bool AnimModule::installed() { return Installed(); }

}  // namespace sc
