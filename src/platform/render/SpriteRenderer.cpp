/*
 * Places a sprite's quad in the world and hands it to the draw context. Enabling registers the
 * object as a world drawable; disabling or destroying it unregisters it. Draw pairs the positions
 * from WorldCorners with the sprite's texture coordinates by index.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"

namespace sc {

SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Component(o),
      Drawable(o),
      sprite(o.sprite),
      color(o.color),
      flipX(o.flipX),
      flipY(o.flipY),
      material(o.material),
      sortingOrder_(o.sortingOrder_) {}

SpriteRenderer::~SpriteRenderer() { Drawable::UnregisterWorld(this); }

void SpriteRenderer::OnEnable() { Drawable::RegisterWorld(this, this); }
void SpriteRenderer::OnDisable() { Drawable::UnregisterWorld(this); }

void SpriteRenderer::WorldCorners(Vec2 out[4]) const {
  // Without a sprite the four corners collapse into one point.
  if (!sprite) {
    for (int i = 0; i < 4; ++i) out[i] = transform().position().xy();
    return;
  }
  Vec2 local[4];
  sprite->LocalCorners(local);
  const Affine m = transform().LocalToWorld();
  for (int i = 0; i < 4; ++i) {
    Vec2 p = local[i];
    // Flipping mirrors about the pivot, as the picture is mirrored in place.
    if (flipX) p.x = -p.x;
    // Only positions change sign, the texture coordinates stay, so the picture itself is mirrored.
    // With the pivot at the left edge, x from 0 to 2 becomes 0 to -2.
    if (flipY) p.y = -p.y;
    out[i] = m.Apply(Vec3(p)).xy();
  }
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite || !sprite->texture || color.a <= 0) return;
  Vec2 corners[4], uvs[4];
  WorldCorners(corners);
  sprite->UVs(uvs);
  const Texture2D* tex = material ? material->Resolve(sprite->texture) : sprite->texture.get();
  const Color tint = material ? color * material->color : color;
  ctx.DrawQuad(tex, corners, uvs, tint);
}

}  // namespace sc
