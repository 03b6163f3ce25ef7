#pragma once
#include "platform/core/Component.h"

namespace sc {

class GameObject;

/// Alpha, interactable and blocks-raycasts for a whole subtree of UI. The values of nested
/// groups combine: alpha multiplies, the flags must hold all the way up (unless a group
/// ignores its parents). A disabled group has no effect.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  /// The product of the alphas of the enabled groups on `obj` and above it.
  static float InheritedAlpha(const GameObject& obj);
  /// False when an enabled group on `obj` or above it is not interactable.
  static bool AllowsInteraction(const GameObject& obj);
};

}  // namespace sc
