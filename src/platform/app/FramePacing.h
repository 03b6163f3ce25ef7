#pragma once
// When a window's loop runs its next frame, and whether that frame may change the screen.

namespace sc {

struct FramePacing {
  /// Never faster than a display needs, also where presenting doesn't wait for it.
  static constexpr double kFrame = 1.0 / 60;
  /// Untouched this long (and the game not busy, no new scene), what still moves is ambient
  /// (pulses, twinkles, clouds) ...
  static constexpr double kIdleAfter = 4;
  /// ... and the game steps this often: its longest step, so timed waits keep game time with
  /// the clock and fire at most one step late ...
  static constexpr double kIdleStep = 0.1;
  /// ... while the screen shows a new picture only this often ...
  static constexpr double kIdleDraw = 0.5;
  /// ... and, untouched this long, only this often: a picture costs a software renderer tens
  /// of milliseconds, and a screen nobody looks at rests. Anything the game shows by itself
  /// (a new scene, an animation with input blocked) wakes the display's pace again.
  static constexpr double kRestAfter = 10;
  static constexpr double kRestDraw = 10;

  /// Seconds to wait before the next frame (an event ends the wait at once), from the seconds
  /// since the last frame began and since the last input.
  static double Wait(double sinceFrame, double sinceTouch) {
    const double interval = sinceTouch < kIdleAfter ? kFrame : kIdleStep;
    return sinceFrame >= interval ? 0 : interval - sinceFrame;
  }
  /// Whether the next frame may draw and present, from the seconds since the last input and
  /// since the last frame that could.
  static bool Draws(double sinceTouch, double sinceDraw) {
    if (sinceTouch < kIdleAfter) return true;
    return sinceDraw >= (sinceTouch < kRestAfter ? kIdleDraw : kRestDraw) - 1e-6;
  }
};

}  // namespace sc
