#pragma once
// A sprite drawn in a UI rect, whole or partly filled.
#include <memory>

#include "platform/ui/Graphic.h"

namespace sc {

class Sprite;

/// Draws `sprite` stretched over its rect, tinted by `color` (a plain rectangle of that colour
/// without a sprite). Filled images show only `fillAmount` of it, cut from `fillOrigin` along
/// the fill method; SetEnabled(false) hides the image and stops its hits.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  /// fillOrigin values of the methods.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  Image() = default;
  Image(const Image&) = default;

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// One of the Origin enums of the fill method, as an int.
  int fillOrigin = 0;
  /// 0..1 of the image shown.
  float fillAmount = 1.0f;
  /// Radial fills sweep clockwise (seen on screen).
  bool fillClockwise = true;
  /// Fits the sprite into the rect without stretching (aligned by the rect's pivot).
  bool preserveAspect = false;

  /// Size of the sprite in UI units (its pixels at the canvas's reference pixels per unit);
  /// anchors collapse to anchorMin.
  void SetNativeSize() override;

 protected:
  void DrawGraphic(DrawContext& ctx, Color vertexColor) override;

 private:
  Rect DrawnRect() const;
};

}  // namespace sc
