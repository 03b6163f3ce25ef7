/*
 * Climbs from an object through its parents to combine the canvas groups that apply to it,
 * stopping at the first object with an enabled group that ignores its parents.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace sc {

float CanvasGroup::InheritedAlpha(const GameObject& obj) {
  float a = 1.0f;
  for (const GameObject* g = &obj; g; g = g->parent()) {
    bool stop = false;
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      a *= group->alpha;
      // Ends the climb only after the other groups on this same object have been counted.
      if (group->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& obj) {
  for (const GameObject* g = &obj; g; g = g->parent()) {
    bool stop = false;
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!group->interactable) return false;
      if (group->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return true;
}

}  // namespace sc
