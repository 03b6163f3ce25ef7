#pragma once
// Small value types shared by the UI components.

namespace sc {

/// Where content sits inside a rectangle: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

/// 0, 0.5 or 1 along x (left to right) for an anchor.
inline float HorizontalFraction(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
/// 0, 0.5 or 1 along y measured from the top (upper = 0).
inline float FractionFromTop(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

/// Insets of a layout, UI units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

}  // namespace sc
