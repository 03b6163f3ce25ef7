#pragma once
// Wiring of the animators into the frame loop.

namespace sc {

/// Install adds the Animators stage (every enabled animator on an active object advances
/// by the frame's scaled time, writes its pose, calls its events and follows its
/// transitions) and lets buttons with the Animation transition set their animator's
/// triggers. Idempotent.
class AnimModule {
 public:
  static void Install();
  static bool installed();
};

}  // namespace sc
