#pragma once
#include "platform/core/Component.h"

namespace sc {

/// Alpha, interactable and blocks-raycasts for a whole subtree of UI. The values of nested
/// groups combine: alpha multiplies, the flags must hold all the way up (unless a group
/// ignores its parents).
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace sc
