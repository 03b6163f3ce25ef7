#include "platform/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace sc {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points, bool closedLoop) {
  points_ = std::move(points);
  closed_ = closedLoop;
  MarkShapeChanged();
}

void EdgeCollider2D::BuildShapes(const Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const {
  // Box2D asserts on vertices it would weld together: drop them first.
  const float minGap = 2 * b2_linearSlop;
  std::vector<b2Vec2> v;
  for (Vec2 p : points_) {
    const Vec3 q = toBody.Apply(Vec3(p + offset()));
    const b2Vec2 b(q.x, q.y);
    if (v.empty() || b2Distance(v.back(), b) > minGap) v.push_back(b);
  }
  bool loop = closed_;
  if (loop && v.size() > 1 && b2Distance(v.front(), v.back()) <= minGap) v.pop_back();
  if (loop && v.size() < 3) loop = false;
  if (v.size() < 2) return;

  // Box2D's chains are one-sided (they block only what comes from their right); the same
  // chain run backwards covers the other side while keeping the smooth corners of a chain.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) std::reverse(v.begin(), v.end());
    auto chain = std::make_unique<b2ChainShape>();
    if (loop) {
      chain->CreateLoop(v.data(), static_cast<int32>(v.size()));
    } else {
      const b2Vec2 before = v[0] + (v[0] - v[1]);
      const b2Vec2 after = v.back() + (v.back() - v[v.size() - 2]);
      chain->CreateChain(v.data(), static_cast<int32>(v.size()), before, after);
    }
    out.push_back(std::move(chain));
  }
}

}  // namespace sc
