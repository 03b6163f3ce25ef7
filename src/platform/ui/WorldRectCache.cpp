#include "platform/ui/WorldRectCache.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sc {

WorldRect WorldRect::Child(const Transform& t) const {
  if (auto* rt = dynamic_cast<const RectTransform*>(&t)) {
    const Rect parentRect = isRect ? rect : Rect{};
    return {world * rt->LocalMatrixFor(parentRect), rt->RectFor(parentRect), true};
  }
  return {world * t.LocalMatrix(), {}, false};
}

bool WorldRect::Contains(Vec3 w) const {
  if (!isRect) return false;
  // Scaled to nothing (a pop-in animation at its start): it covers no point.
  if (std::fabs(world.a * world.d - world.b * world.c) < 1e-12f) return false;
  const Vec3 p = world.Inverse().Apply(w);
  // A small tolerance keeps taps on a shared edge of two cells from falling between them.
  constexpr float e = 1e-3f;
  return p.x >= rect.x - e && p.x <= rect.x + rect.width + e && p.y >= rect.y - e && p.y <= rect.y + rect.height + e;
}

const WorldRect& WorldRectCache::Get(const GameObject& obj) {
  if (auto it = entries_.find(&obj); it != entries_.end()) return it->second;
  const GameObject* parent = obj.parent();
  const WorldRect entry = parent ? Get(*parent).Child(obj.transform()) : WorldRect{}.Child(obj.transform());
  return entries_.emplace(&obj, entry).first->second;
}

WorldRect WorldRectCache::Of(const GameObject& obj) {
  const GameObject* parent = obj.parent();
  return parent ? Of(*parent).Child(obj.transform()) : WorldRect{}.Child(obj.transform());
}

}  // namespace sc
