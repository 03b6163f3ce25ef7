/*
 * Turns a screen size into pixels per UI unit by picking or blending the width and height ratios
 * of screen to reference.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace sc {

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (screen.x <= 0 || screen.y <= 0) return 1.0f;
  const float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::Orientation: {
      const float f = screen.x >= screen.y ? sy : sx;
      if (keptHeight <= 0 || std::abs(screen.y / f - keptHeight) < 0.5f) return f;
      // With keptHeight 2400, a 2400x1080 screen gives 1080 / 2400 = 0.45; the canvas is 5333
      // units wide, so 0.45 replaces 0.5625.
      const float kept = screen.y / keptHeight;
      return screen.x / kept >= referenceResolution.x - 0.5f ? kept : f;
    }
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // Ratios 1 and 4 at t 0.5 give 2, not 2.5.
      return std::exp2(std::log2(sx) + (std::log2(sy) - std::log2(sx)) * t);
    }
  }
}

}  // namespace sc
