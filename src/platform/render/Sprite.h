#pragma once
// A region of a texture with a pivot and a size in world units.
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

namespace sc {

/// A picture to draw: `rect` (pixels of `texture`, from its lower-left corner), the pivot
/// (0..1 of the rect, the point at the object's position) and pixelsPerUnit (texture pixels
/// in one world unit). Share it with std::shared_ptr<Sprite>.
class Sprite {
 public:
  std::shared_ptr<Texture2D> texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  std::string name;

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                        Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  /// The whole texture, pivot in the middle.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

  /// Size in world units (rect / pixelsPerUnit).
  Vec2 size() const;
  /// Local corners in world units relative to the pivot: bottom-left, bottom-right,
  /// top-right, top-left.
  void LocalCorners(Vec2 out[4]) const;
  /// Texture coordinates of the same corners (v = 0 at the bottom row).
  void UVs(Vec2 out[4]) const;
};

}  // namespace sc
