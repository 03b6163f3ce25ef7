#pragma once
// The game's screen shown inside a window of another shape, with bars.
#include "platform/core/Math.h"

namespace sc {

/// Where the game's screen (fixed pixel size) sits in the window's drawable area, scaled to
/// fit and centred, and the mapping of window points back to screen pixels.
class Letterbox {
 public:
  Letterbox() = default;
  /// `screen*`: the game's pixels; `output*`: the window's drawable pixels; `window*`: the
  /// window's size in points (differs from output on high-DPI displays).
  Letterbox(int screenWidth, int screenHeight, int outputWidth, int outputHeight, int windowWidth,
            int windowHeight);

  /// The screen's rectangle in output pixels, origin top-left (SDL's way).
  struct Box {
    int x = 0, y = 0, width = 0, height = 0;
  };
  const Box& box() const { return box_; }
  /// Window point (origin top-left, SDL's event coordinates) → screen pixels (origin
  /// lower-left, y up). Outside the box the result is outside the screen.
  Vec2 WindowToScreen(Vec2 windowPoint) const;
  /// Normalised window position (0..1, touch events) → screen pixels.
  Vec2 NormalizedToScreen(Vec2 normalized) const;
  bool InsideScreen(Vec2 screen) const;

 private:
  int screenW_ = 1, screenH_ = 1;
  int outputW_ = 1, outputH_ = 1;
  int windowW_ = 1, windowH_ = 1;
  Box box_{0, 0, 1, 1};
};

/// The game's screen for a window of `windowWidth` × `windowHeight` when the screen turns and
/// reshapes with its window: the window's shape, kept to those the game is laid out for
/// (portrait 9 : 20 to 3 : 4, landscape 1 : 1 to 21 : 9; a shape between 3 : 4 and 1 : 1 takes
/// the nearer of the two, the rest is bars), at about `pixels` pixels, so a turned screen costs
/// what the upright one did. The current screen when its shape is already within 1 %.
struct ScreenSize {
  int width = 0, height = 0;
};
ScreenSize ScreenForWindow(ScreenSize current, long long pixels, int windowWidth, int windowHeight);

}  // namespace sc
