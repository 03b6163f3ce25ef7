/*
 * Fits a screen of fixed pixel size into a window, maps window points back onto it, and picks a
 * new screen size when the window's shape changes.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace sc {

// Sizes below 1 become 1, so the divisions here and in the mappings never meet a zero.
Letterbox::Letterbox(int sw, int sh, int ow, int oh, int ww, int wh)
    : screenW_(std::max(1, sw)),
      screenH_(std::max(1, sh)),
      outputW_(std::max(1, ow)),
      outputH_(std::max(1, oh)),
      windowW_(std::max(1, ww)),
      windowH_(std::max(1, wh)) {
  // The smaller ratio lets both sides fit: 1080 × 1920 in a 1920 × 1080 output scales by 0.5625 to
  // 608 × 1080, with box_.x = 656.
  const double scale = std::min(static_cast<double>(outputW_) / screenW_, static_cast<double>(outputH_) / screenH_);
  box_.width = std::max(1, static_cast<int>(std::lround(screenW_ * scale)));
  box_.height = std::max(1, static_cast<int>(std::lround(screenH_ * scale)));
  box_.x = (outputW_ - box_.width) / 2;
  box_.y = (outputH_ - box_.height) / 2;
}

Vec2 Letterbox::WindowToScreen(Vec2 p) const {
  const float ox = p.x * outputW_ / windowW_, oy = p.y * outputH_ / windowH_;
  const float sx = (ox - box_.x) * screenW_ / box_.width;
  const float syDown = (oy - box_.y) * screenH_ / box_.height;
  return {sx, screenH_ - syDown};
}

Vec2 Letterbox::NormalizedToScreen(Vec2 n) const { return WindowToScreen({n.x * windowW_, n.y * windowH_}); }

bool Letterbox::InsideScreen(Vec2 s) const { return s.x >= 0 && s.y >= 0 && s.x <= screenW_ && s.y <= screenH_; }

ScreenSize ScreenForWindow(ScreenSize current, long long pixels, int ww, int wh) {
  if (ww <= 0 || wh <= 0 || current.width <= 0 || current.height <= 0) return current;
  double r = static_cast<double>(ww) / wh;
  constexpr double kTallest = 9.0 / 20, kSquarest = 3.0 / 4, kWidest = 21.0 / 9;
  // A 900 × 1000 window has r = 0.9, nearer to 1 than to 0.75, and gets a square screen.
  if (r < kTallest) r = kTallest;
  else if (r > kWidest) r = kWidest;
  else if (r > kSquarest && r < 1) r = r - kSquarest < 1 - r ? kSquarest : 1.0;
  const double now = static_cast<double>(current.width) / current.height;
  if (std::abs(now - r) <= 0.01 * r) return current;
  const double area = static_cast<double>(std::max(1LL, pixels));
  ScreenSize s;
  // Width √(area × r) and height width / r multiply back to the area: 2,073,600 pixels at r = 1
  // give 1440 × 1440.
  s.width = std::clamp(static_cast<int>(std::lround(std::sqrt(area * r))), 64, 8192);
  s.height = std::clamp(static_cast<int>(std::lround(s.width / r)), 64, 8192);
  return s;
}

}  // namespace sc
