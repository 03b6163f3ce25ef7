#pragma once
// What a pointer ray hit.
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace sc {

class Graphic;

/// One graphic under the pointer.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  /// The camera of the graphic's canvas.
  Ref<Camera> camera;
  Vec2 screenPosition;
  /// The screen point on the canvas plane, world units.
  Vec3 worldPosition;
  /// Of the canvas that sorts the graphic.
  int sortingOrder = 0;
  /// Nesting depth below that canvas.
  int depth = 0;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace sc
