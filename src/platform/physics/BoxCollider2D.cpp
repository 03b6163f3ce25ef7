/*
 * Turns a width and height around the offset into one four-cornered Box2D polygon in the frame of
 * the carrying body; a resize only raises the shape version, and the next sync rebuilds the
 * fixture.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace sc {

void BoxCollider2D::SetSize(Vec2 size) {
  size = {std::fabs(size.x), std::fabs(size.y)};
  if (size == size_) return;
  size_ = size;
  MarkShapeChanged();
}

void BoxCollider2D::BuildShapes(const Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const {
  const Vec2 h = size_ / 2, o = offset();
  const Vec2 corners[4] = {{o.x - h.x, o.y - h.y}, {o.x + h.x, o.y - h.y}, {o.x + h.x, o.y + h.y}, {o.x - h.x, o.y + h.y}};
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) {
    const Vec3 p = toBody.Apply(Vec3(corners[i]));
    pts[i].Set(p.x, p.y);
  }
  // Box2D can't hull a sliver: a box thinner than its weld distance has no shape.
  const float w = b2Distance(pts[0], pts[1]), hgt = b2Distance(pts[1], pts[2]);
  // The sides are measured after the mapping, so scale counts: a 1 × 1 box scaled to zero width
  // adds no shape.
  if (w < 4 * b2_linearSlop || hgt < 4 * b2_linearSlop) return;
  auto poly = std::make_unique<b2PolygonShape>();
  poly->Set(pts, 4);
  out.push_back(std::move(poly));
}

}  // namespace sc
