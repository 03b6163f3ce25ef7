/*
 * Draws a region of a texture as one tinted quad, and can size the rect to that region's pixels.
 */
#include "platform/ui/RawImage.h"

#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RectTransform.h"

namespace sc {

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture) return;
  // Anchors must meet in a point before sizeDelta is the plain size; 200 pixels at uvRect.width
  // 0.5 then give 100 units.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

void RawImage::DrawGraphic(DrawContext& ctx, Color vc) {
  // Without a texture a raw image is a plain rectangle of its colour.
  const Texture2D* tex = nullptr;
  if (texture) {
    tex = material ? material->Resolve(texture) : texture.get();
    // A set texture that resolves to null draws nothing, not a plain rectangle.
    if (!tex) return;
  }
  if (material) vc = vc * material->color;
  Vec2 corners[4];
  WorldCornersOf(drawRect(), corners);
  const Rect& u = uvRect;
  const Vec2 uvs[4] = {{u.x, u.y}, {u.x + u.width, u.y}, {u.x + u.width, u.y + u.height}, {u.x, u.y + u.height}};
  ctx.DrawQuad(tex, corners, uvs, vc);
}

}  // namespace sc
