#pragma once

namespace sc {

/// Steps the 2D physics world in the engine's Physics stage: fixed sub-steps
/// (Physics2D::fixedTimeStep) fed by the frame's scaled time, then moving bodies write their
/// positions back to their objects.
class PhysicsModule {
 public:
  /// Adds the Physics stage hook; calling it again does nothing.
  static void Install();
  static bool IsInstalled();
};

}  // namespace sc
