#pragma once
// A texture drawn in a UI rect.
#include <memory>

#include "platform/ui/Graphic.h"

namespace sc {

class Texture2D;

/// Draws `uvRect` of `texture` over its rect. With a material that holds a "_AlphaTex" mask,
/// what is drawn is the texture masked by it, kept up to date block by block by the material.
class RawImage : public Graphic {
 public:
  RawImage() = default;
  RawImage(const RawImage&) = default;

  std::shared_ptr<Texture2D> texture;
  /// Part of the texture shown, 0..1 (x, y from the lower-left corner).
  Rect uvRect{0, 0, 1, 1};

  /// Size of the shown part of the texture in pixels, as UI units.
  void SetNativeSize() override;

 protected:
  void DrawGraphic(DrawContext& ctx, Color vertexColor) override;
};

}  // namespace sc
