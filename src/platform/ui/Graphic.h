#pragma once
// Base of everything a canvas draws and the pointer can hit.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/DrawContext.h"
#include "platform/ui/WorldRectCache.h"

namespace sc {

class Camera;
class Canvas;
class Material;
class RectTransform;

/// A UI element that draws inside its canvas and takes pointer hits over its rect. The hit
/// counts only when every ICanvasRaycastFilter from its object up agrees and no enabled
/// CanvasGroup on the way blocks raycasts; a transparent graphic still takes hits (that is
/// how full-screen blockers work), one with raycastTarget off never does.
class Graphic : public Component, public Drawable {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);
  ~Graphic() override;

  Color color = Color::White();
  bool raycastTarget = true;
  /// Optional; a "_AlphaTex" mask in it masks what is drawn.
  std::shared_ptr<Material> material;

  /// Null when the object was made with a plain Transform (then nothing is drawn or hit).
  RectTransform* rectTransform() const;
  /// The nearest canvas up the hierarchy (cached until the hierarchy changes).
  Canvas* canvas() const;

  /// Whether the rect holds the screen point as seen through `eventCamera`.
  bool RectContainsScreenPoint(Vec2 screenPoint, const Camera* eventCamera) const;
  /// The filters and canvas groups from this object up: does a hit here count?
  virtual bool Raycast(Vec2 screenPoint, const Camera* eventCamera) const;

  /// An extra tint over `color` (the button transitions use it; `color` stays the caller's).
  Color canvasTint() const;
  /// Fades the tint to `target` over `duration` seconds of unscaled time (0: at once).
  /// Without `useAlpha` the tint's alpha stays as it is.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);

  /// Sizes the rect to the content's own size, where that means something.
  virtual void SetNativeSize() {}

  /// Drawn by the canvas with the groups' alpha and the placement it has worked out on the
  /// way down (null: worked out here).
  void DrawWithAlpha(DrawContext& ctx, float groupAlpha, const WorldRect* where = nullptr);
  /// Outside a canvas pass: gathers the groups' alpha itself.
  void Draw(DrawContext& ctx) override;

  /// The active, enabled graphics.
  static const std::vector<Graphic*>& AllEnabled();

  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 protected:
  /// Draws with the final vertex colour (color × tint × alpha of the groups).
  virtual void DrawGraphic(DrawContext& ctx, Color vertexColor) = 0;
  /// Corners in world units of a rect given in the element's own space (while drawing).
  void WorldCornersOf(const Rect& local, Vec2 out[4]) const;
  /// The element's rect and local-to-world matrix of the draw in progress.
  const Rect& drawRect() const { return where_.rect; }
  const Affine& drawMatrix() const { return where_.world; }

 private:
  void Unregister();

  int slot_ = -1;
  WorldRect where_;
  mutable Ref<Canvas> canvas_;
  mutable uint64_t canvasVersion_ = 0;
  Color tintFrom_ = Color::White();
  Color tintTo_ = Color::White();
  double fadeStart_ = 0;
  float fadeDuration_ = 0;
  bool fadeUnscaled_ = true;
};

}  // namespace sc
