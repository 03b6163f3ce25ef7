#pragma once
// How many screen pixels one UI unit takes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sc {

/// On a canvas's object: the scale from UI units to screen pixels. With ScaleWithScreenSize
/// the UI is laid out for `referenceResolution` and scaled to the screen; matching the width
/// (matchWidthOrHeight 0) keeps a portrait layout 1080 wide on every phone and gives a
/// taller screen's extra height to the elements anchored at the top and bottom. The
/// orientation mode matches the width on a portrait screen and the height on a landscape (or
/// square) one, so a portrait layout keeps its full height on a sideways screen, with room to
/// both sides, and a turned screen neither cuts it off nor blows it up.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink, Orientation };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// UI units of the screen the layout was made for.
  Vec2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0: match the width, 1: the height, between: a logarithmic blend.
  float matchWidthOrHeight = 0.0f;
  /// With Orientation, above 0: the canvas height (UI units) the content was laid out for. A
  /// screen turned or reshaped since keeps that height where the canvas is still at least the
  /// reference wide, so what stands in UI units keeps its size against the world's.
  float keptHeight = 0.0f;
  /// Pixels per UI unit with ConstantPixelSize.
  float scaleFactor = 1.0f;

  /// Screen pixels per UI unit for a screen (or target) of that many pixels.
  float ComputeScaleFactor(Vec2 screenPixels) const;
};

}  // namespace sc
