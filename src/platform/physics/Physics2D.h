#pragma once
// Queries and settings of the 2D physics world.
#include <vector>

#include "platform/core/Math.h"

namespace sc {

class Collider2D;

/// The world is Box2D's, in world units (metres), y up, gravity (0, -9.81) by default.
class Physics2D {
 public:
  /// Every layer.
  static constexpr int AllLayers = ~0;

  /// The colliders that are on (enabled, object active) on the layers of `layerMask` and
  /// whose shape overlaps the circle; triggers included. In the order the colliders were
  /// switched on. The pointers are valid until the next change of the scene.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, int layerMask = AllLayers);
  /// The first of them, or null.
  static Collider2D* OverlapCircle(Vec2 point, float radius, int layerMask = AllLayers);

  /// Metres per second squared.
  static Vec2 gravity();
  static void SetGravity(Vec2 metresPerSecondSquared);
  /// Whether bodies on these two layers pass through each other (queries still see both).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  /// Seconds of one physics sub-step; 1/60 by default.
  static double fixedTimeStep();
  static void SetFixedTimeStep(double seconds);
  /// Brings Box2D up to date with the objects now (queries and steps do it themselves).
  static void SyncTransforms();
  /// Bodies Box2D holds (one per Rigidbody2D that is on, one per collider without a body).
  static int bodyCount();
};

}  // namespace sc
