#pragma once
// A sprite in the world, drawn by the cameras that see its layer.
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"

namespace sc {

/// Draws `sprite` at its object's transform, tinted by `color`. World drawables are drawn
/// by ascending sortingOrder, then farther (greater z) first, then in the order they were enabled.
class SpriteRenderer : public Component, public Drawable {
 public:
  SpriteRenderer() = default;
  /// A copy shares the sprite and the material, like an instantiated prefab.
  SpriteRenderer(const SpriteRenderer& other);
  ~SpriteRenderer() override;

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  /// Optional: a "_AlphaTex" mask in it applies to the sprite's texture.
  std::shared_ptr<Material> material;

  /// Draw order among world drawables, lowest first.
  int sortingOrder() const override { return sortingOrder_; }
  void SetSortingOrder(int value) { sortingOrder_ = value; }
  /// World corners of the drawn quad (bottom-left, bottom-right, top-right, top-left).
  void WorldCorners(Vec2 out[4]) const;

  void Draw(DrawContext& ctx) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
};

}  // namespace sc
