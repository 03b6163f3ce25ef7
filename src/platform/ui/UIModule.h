#pragma once
// Wiring of the UI into the frame loop.

namespace sc {

/// Install adds the event system to the Events stage and the canvas update (roots and
/// layout groups) after LateUpdate. Idempotent; call it once at start-up, and in tests.
class UIModule {
 public:
  static void Install();
  static bool installed();
};

}  // namespace sc
