/*
 * Builds sprites and turns a pixel rectangle with its pivot into the two corner lists a quad
 * needs: positions in world units and texture coordinates. Both lists run in the same order, so
 * entry i of one belongs to entry i of the other. The divisions in size() rely on pixelsPerUnit
 * being above zero, which Create sees to.
 */
#include "platform/render/Sprite.h"

namespace sc {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (texture) s->name = texture->name;
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
  // The size is read here because the call below moves the pointer away.
  const Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
               texture ? static_cast<float>(texture->height()) : 0.0f};
  return Create(std::move(texture), r);
}

Vec2 Sprite::size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

void Sprite::LocalCorners(Vec2 out[4]) const {
  const Vec2 s = size();
  // A rect 200 pixels wide at 100 pixels per unit with pivot.x 0.5 runs from x = -1 to 1.
  const float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
  out[0] = {x0, y0};
  out[1] = {x0 + s.x, y0};
  out[2] = {x0 + s.x, y0 + s.y};
  out[3] = {x0, y0 + s.y};
}

void Sprite::UVs(Vec2 out[4]) const {
  const float tw = texture && texture->width() ? static_cast<float>(texture->width()) : 1.0f;
  const float th = texture && texture->height() ? static_cast<float>(texture->height()) : 1.0f;
  const float u0 = rect.x / tw, v0 = rect.y / th;
  const float u1 = (rect.x + rect.width) / tw, v1 = (rect.y + rect.height) / th;
  out[0] = {u0, v0};
  out[1] = {u1, v0};
  out[2] = {u1, v1};
  out[3] = {u0, v1};
}

}  // namespace sc
