#pragma once
// A veto on pointer hits, asked for every graphic the pointer lands on.
#include "platform/core/Math.h"

namespace sc {

class Camera;

/// Implemented by a component on a graphic's object or on one of its parents: a hit on the
/// graphic counts only where every such filter agrees (RectMask2D is one).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  /// `screenPoint` in screen pixels; `eventCamera` is the camera of the graphic's canvas.
  virtual bool IsRaycastLocationValid(Vec2 screenPoint, const Camera* eventCamera) = 0;
};

}  // namespace sc
