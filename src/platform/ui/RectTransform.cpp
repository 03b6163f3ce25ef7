/*
 * Computes a UI element's rect and local position from its anchors, pivot, anchoredPosition and
 * sizeDelta. The stored values stay as set, and each query works from the parent's present rect,
 * which in turn asks its own parent. The setters go the other way, solving for the
 * anchoredPosition and sizeDelta that give the wanted edges, size or position.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/WorldRectCache.h"

namespace sc {

Rect RectTransform::ParentRect() const {
  const GameObject* p = gameObject().parent();
  if (!p) return {};
  if (auto* prt = dynamic_cast<const RectTransform*>(&p->transform())) return prt->rect();
  return {};
}

Vec2 RectTransform::SizeFor(const Rect& pr) const {
  // A parent 400 wide with anchors 0.25 to 0.75 and sizeDelta 20 gives 400 * 0.5 + 20 = 220.
  return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::RectFor(const Rect& pr) const {
  const Vec2 s = SizeFor(pr);
  // The pivot is the origin, so a width of 100 with pivot 0.25 runs from -25 to 75.
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec3 RectTransform::LocalPositionFor(const Rect& pr) const {
  const Vec2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
  const Vec2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
  return {lo.x + (hi.x - lo.x) * pivot_.x + anchoredPosition_.x, lo.y + (hi.y - lo.y) * pivot_.y + anchoredPosition_.y,
          localPosition_.z};
}

Vec2 RectTransform::size() const { return SizeFor(ParentRect()); }
Rect RectTransform::rect() const { return RectFor(ParentRect()); }

Vec2 RectTransform::AnchorReference() const {
  const Vec3 p = LocalPositionFor(ParentRect());
  return {p.x - anchoredPosition_.x, p.y - anchoredPosition_.y};
}

Vec3 RectTransform::localPosition() const { return LocalPositionFor(ParentRect()); }

void RectTransform::SetLocalPosition(Vec3 p) {
  // The reference point does not depend on the present anchoredPosition, so the difference is the
  // new one; this inverts LocalPositionFor.
  const Vec2 a = AnchorReference();
  anchoredPosition_ = {p.x - a.x, p.y - a.y};
  localPosition_.z = p.z;
}

Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
  // Only the lower-left corner moves. With pivot 0.5 and d = 10, the size shrinks by 10 and the
  // pivot moves by 5, which leaves offsetMax unchanged.
  const Vec2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Vec2{d.x * (1 - pivot_.x), d.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMax(Vec2 v) {
  const Vec2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vec2{d.x * pivot_.x, d.y * pivot_.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  const Rect pr = ParentRect();
  // Solves SizeFor for sizeDelta, so under stretched anchors the result holds only for the
  // parent's present size.
  if (axis == Axis::Horizontal)
    sizeDelta_.x = s - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = s - pr.height * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float s) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  if (horizontal) {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = s;
    // Insets count inward from the edge. From the right, inset 10, size 100 and pivot 0.5 give
    // -60, so the rect's right edge lies at -60 + 50 = -10.
    anchoredPosition_.x = fromEnd ? -inset - s * (1 - pivot_.x) : inset + s * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = s;
    anchoredPosition_.y = fromEnd ? -inset - s * (1 - pivot_.y) : inset + s * pivot_.y;
  }
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
  const Rect r = rect();
  const Affine m = LocalMatrix();
  out[0] = m.Apply({r.x, r.y, 0});
  out[1] = m.Apply({r.x + r.width, r.y, 0});
  out[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
  out[3] = m.Apply({r.x, r.y + r.height, 0});
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  const Rect r = rect();
  const Affine m = LocalToWorld();
  out[0] = m.Apply({r.x, r.y, 0});
  out[1] = m.Apply({r.x + r.width, r.y, 0});
  out[2] = m.Apply({r.x + r.width, r.y + r.height, 0});
  out[3] = m.Apply({r.x, r.y + r.height, 0});
}

bool RectTransform::ContainsWorldPoint(Vec3 world) const { return WorldRectCache::Of(gameObject()).Contains(world); }

}  // namespace sc
