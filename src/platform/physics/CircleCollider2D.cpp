/*
 * Maps the circle into its body's frame as a single Box2D circle, and marks the shape changed when
 * the radius does.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace sc {

void CircleCollider2D::SetRadius(float radius) {
  radius = std::fabs(radius);
  if (radius == radius_) return;
  radius_ = radius;
  MarkShapeChanged();
}

void CircleCollider2D::BuildShapes(const Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const {
  const Vec2 s = toBody.Scale();
  const float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
  // Written as a negation so that a NaN radius is turned away together with zero.
  if (!(r > 0)) return;
  auto circle = std::make_unique<b2CircleShape>();
  const Vec3 c = toBody.Apply(Vec3(offset()));
  circle->m_p.Set(c.x, c.y);
  circle->m_radius = r;
  out.push_back(std::move(circle));
}

}  // namespace sc
