#pragma once
#include "platform/physics/Collider2D.h"

namespace sc {

/// A line through points in local units: an open chain, or a closed loop (a candy outline).
/// It blocks from both sides, so a body inside a loop stays inside and one outside stays out.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  bool closed() const { return closed_; }
  /// A loop joins the last point back to the first (repeating the first point is not needed).
  /// Points closer than Box2D can weld (5 mm in the world) are merged.
  void SetPoints(std::vector<Vec2> points, bool closedLoop = false);

 protected:
  void BuildShapes(const Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
  bool closed_ = false;
};

}  // namespace sc
