/*
 * Gives an element's rect as a screen box for clipping, and tests pointer positions against the
 * rect itself.
 */
#include "platform/ui/RectMask2D.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace sc {

Rect RectMask2D::ScreenRect(const Camera& camera) const {
  const auto* rt = dynamic_cast<const RectTransform*>(&transform());
  // Without a rect the box is the camera's whole target, so nothing is cut off.
  if (!rt) return {0, 0, static_cast<float>(camera.pixelWidth()), static_cast<float>(camera.pixelHeight())};
  Vec3 corners[4];
  rt->GetWorldCorners(corners);
  // The box starts inside out, so the first corner replaces both limits.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vec3& c : corners) {
    const Vec3 s = camera.WorldToScreenPoint(c);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectMask2D::IsRaycastLocationValid(Vec2 sp, const Camera* cam) {
  const auto* rt = dynamic_cast<const RectTransform*>(&transform());
  // With no rect or camera to test against, the filter lets the hit through.
  if (!rt || !cam) return true;
  return rt->ContainsWorldPoint(cam->ScreenToWorldPoint({sp.x, sp.y, 0}));
}

}  // namespace sc
