#pragma once
// Clips the UI below an element to the element's rect.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ICanvasRaycastFilter.h"

namespace sc {

class Camera;

/// Everything drawn under this object shows only inside its rect, and takes taps only there.
/// The clip is the screen-aligned box around the rect (rotated masks clip to their bounds).
class RectMask2D : public Component, public ICanvasRaycastFilter {
 public:
  /// The rect's bounding box in pixels of `camera`'s target.
  Rect ScreenRect(const Camera& camera) const;
  bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) override;
};

}  // namespace sc
