#pragma once
#include "platform/physics/Collider2D.h"

namespace sc {

/// A rectangle centred on the object's origin plus offset, turned and scaled with the object.
class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in local units; 1 × 1 by default.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void BuildShapes(const Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace sc
