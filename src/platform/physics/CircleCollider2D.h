#pragma once
#include "platform/physics/Collider2D.h"

namespace sc {

/// A circle around the object's origin plus offset. Under a non-uniform scale the radius takes
/// the larger of the two scale factors.
class CircleCollider2D : public Collider2D {
 public:
  /// Local units; 0.5 by default.
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace sc
