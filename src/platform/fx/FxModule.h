#pragma once
// Wiring of the particle systems into the frame loop.

namespace sc {

/// Install adds the Particles stage: every playing particle system steps by the frame's
/// scaled time. Idempotent.
class FxModule {
 public:
  static void Install();
  static bool installed();
};

}  // namespace sc
