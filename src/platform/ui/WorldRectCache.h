#pragma once
// World matrices and rects of UI objects for one pass over many of them.
#include <unordered_map>

#include "platform/core/Math.h"

namespace sc {

class GameObject;
class Transform;

/// Where a UI object is: its local-to-world matrix and its own rect (empty for objects
/// without a RectTransform).
struct WorldRect {
  Affine world;
  Rect rect;
  bool isRect = false;

  /// The same for a child of this object.
  WorldRect Child(const Transform& child) const;
  /// Whether a world point, seen along z, falls inside the rect (edges included).
  bool Contains(Vec3 worldPoint) const;
};

/// Asking every graphic for its world matrix costs a walk up per ancestor; within one pass
/// (a raycast) each object is worked out once, from its parent's entry.
class WorldRectCache {
 public:
  const WorldRect& Get(const GameObject& obj);
  /// Without a cache: from the root down to `obj`.
  static WorldRect Of(const GameObject& obj);

 private:
  std::unordered_map<const GameObject*, WorldRect> entries_;
};

}  // namespace sc
