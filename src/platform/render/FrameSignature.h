#pragma once
// What a frame would show, boiled down to one number, so a window can leave a frame that looks
// like the one on the screen undrawn and unshown.
#include <cstdint>

namespace sc {

class FrameSignature {
 public:
  /// Every camera's draw list as the next frame would draw it: textures and their versions,
  /// vertices, colours, clips, the cameras themselves and the screen's size.
  static uint64_t Compute();
  /// The Render stage asks: true when this frame would show what the screen shows already,
  /// so it needn't be drawn or presented. Remembers the frame otherwise.
  static bool Unchanged(int screenWidth, int screenHeight);
  /// While held, frames leave the screen as it is without looking (a loop resting between
  /// the pictures of ambient motion).
  static void Hold(bool held);
  /// The picture on the window was lost or must be shown again (exposed, resized, a new renderer).
  static void Invalidate();
  /// Frames shown and frames left out since the start, for the log and tests.
  static long long framesShown();
  static long long framesSkipped();
};

}  // namespace sc
