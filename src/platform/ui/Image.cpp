/*
 * Turns a sprite and its fill settings into draw calls. DrawGraphic settles texture, UVs and tint,
 * takes the target rectangle from DrawnRect, and emits a plain filled rectangle, a two-triangle
 * quad or, for a partial radial fill, a triangle fan. Geometry stays in the rect's local units
 * until a vertex or fill corner goes through the draw matrix. Texture coordinates follow from a
 * point's place in the whole rectangle, so a partial fill crops the picture instead of squeezing
 * it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sc {
namespace {

struct UVRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Angle of the fill's start for each Origin360 value.
float OriginAngle(int origin) {
  switch (origin) {
    case 1: return 0.0f;     // right
    case 2: return 90.0f;    // top
    case 3: return 180.0f;   // left
    default: return -90.0f;  // bottom
  }
}

// Where a ray from the rect's centre at `degrees` leaves the rect.
Vec2 EdgePoint(const Rect& r, float degrees) {
  const float a = degrees * kDegToRad;
  const float dx = std::cos(a), dy = std::sin(a);
  const float hw = r.width / 2, hh = r.height / 2;
  // Stands for "no edge reached yet". A ray nearly parallel to an axis skips that axis to avoid
  // dividing by almost zero; the other component is then close to 1, so t is always replaced. In a
  // 200 x 100 rect, 0 degrees gives t = 100, the middle of the right edge.
  float t = 1e30f;
  if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
  if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
  const Vec2 c = r.center();
  return {c.x + dx * t, c.y + dy * t};
}

// A radial fill from `start` through `sweep` degrees (`dir` -1 clockwise), as a fan from the
// middle; `vertex` makes a point of `r` a vertex.
template <class VertexOf>
void DrawRadialFill(DrawContext& ctx, const Texture2D* tex, const Rect& r, float start, float sweep, float dir,
                    const VertexOf& vertex) {
  // The boundary between the start and end rays: the two ray ends and the corners passed.
  struct Stop {
    // Degrees from the start ray, measured in the fill direction.
    float along;
    Vec2 p;
  };
  std::vector<Stop> stops;
  stops.push_back({0, EdgePoint(r, start)});
  const Vec2 c = r.center();
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  for (const Vec2& k : corners) {
    const float angle = std::atan2(k.y - c.y, k.x - c.x) / kDegToRad;
    // Adding 720 keeps the fmod operand positive, so the result lies in 0..360 for either
    // direction. In a square filled clockwise from the top (start 90), the upper right corner at
    // 45 gives 45, and the upper left at 135 gives -45 + 720 = 675, so 315.
    const float along = std::fmod((angle - start) * dir + 720.0f, 360.0f);
    if (along > 0 && along < sweep) stops.push_back({along, k});
  }
  stops.push_back({sweep, EdgePoint(r, start + dir * sweep)});
  // Corners were gathered in a fixed order, but the fan must join neighbours along the boundary.
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.along < b.along; });
  std::vector<DrawVertex> verts;
  verts.reserve(stops.size() + 1);
  verts.push_back(vertex(c));
  for (const Stop& s : stops) verts.push_back(vertex(s.p));
  std::vector<int> idx;
  // Vertex 0 is the centre, shared by every triangle. A quarter of a square from the top has stops
  // at 0, 45 and 90, hence two triangles.
  for (size_t i = 1; i + 1 < verts.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  ctx.DrawTriangles(tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  const Canvas* cv = canvas();
  const float ref = cv ? cv->referencePixelsPerUnit : 100.0f;
  // With a reference of 100, a sprite at 50 pixels per unit gets k = 2, so 64 pixels become 128
  // units.
  const float k = sprite->pixelsPerUnit > 0 ? ref / sprite->pixelsPerUnit : 1.0f;
  // sizeDelta is the plain size only when the anchors meet; between stretched anchors it would be
  // added to their area.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({sprite->rect.width * k, sprite->rect.height * k});
}

Rect Image::DrawnRect() const {
  const RectTransform* rt = rectTransform();
  Rect r = drawRect();
  if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 || r.height <= 0)
    return r;
  const float spriteRatio = sprite->rect.width / sprite->rect.height;
  const float rectRatio = r.width / r.height;
  const Vec2 pv = rt->pivot();
  // The sprite is relatively wider than the rect, so width limits it. A 200 x 100 sprite in a 100
  // x 100 rect becomes 50 high, and a pivot of 0.5 moves it up by 25.
  if (spriteRatio > rectRatio) {
    const float h = r.width / spriteRatio;
    r.y += (r.height - h) * pv.y;
    r.height = h;
  } else {
    const float w = r.height * spriteRatio;
    r.x += (r.width - w) * pv.x;
    r.width = w;
  }
  return r;
}

void Image::DrawGraphic(DrawContext& ctx, Color vc) {
  if (type == Type::Filled && fillAmount <= 0) return;
  const Texture2D* tex = nullptr;
  UVRect uv;
  if (sprite) {
    Vec2 uvs[4];
    sprite->UVs(uvs);
    uv = {uvs[0].x, uvs[0].y, uvs[2].x, uvs[2].y};
    tex = material ? material->Resolve(sprite->texture) : sprite->texture.get();
    // A sprite whose texture is absent draws nothing, while having no sprite leaves tex null and
    // draws the plain colour.
    if (!tex) return;
  }
  if (material) vc = vc * material->color;
  const Rect r = DrawnRect();
  // Also protects the divisions by width and height in the vertex lambda.
  if (r.width == 0 || r.height == 0) return;
  const Affine& m = drawMatrix();
  // A solid opaque picture (or none) drawn upright is a filled rectangle of its colour times
  // the tint: the same pixels as stretching it, at a fraction of the cost.
  Color32 solid{255, 255, 255, 255};
  // Off-diagonal terms are compared with the scale, so the test for an unrotated matrix works at
  // any size.
  const float span = std::fabs(m.a) + std::fabs(m.d);
  const bool fillable = std::fabs(m.b) <= 1e-6f * span && std::fabs(m.c) <= 1e-6f * span &&
                        (!tex || tex->IsSolidOpaque(&solid));
  Color fill = vc;
  if (fillable && tex) {
    // Byte for byte what the renderer's colour modulation makes of the texel.
    const Color32 tint = Color32::From(vc);
    fill = Color::FromBytes(solid.r * tint.r / 255, solid.g * tint.g / 255, solid.b * tint.b / 255, tint.a);
  }
  auto vertex = [&](Vec2 local) {
    const float fu = (local.x - r.x) / r.width, fv = (local.y - r.y) / r.height;
    return DrawVertex{m.Apply({local.x, local.y, 0}).xy(), {uv.u0 + (uv.u1 - uv.u0) * fu, uv.v0 + (uv.v1 - uv.v0) * fv}, vc};
  };
  auto quad = [&](Rect q) {
    if (fillable) {
      const Vec3 a = m.Apply({q.x, q.y, 0}), b = m.Apply({q.x + q.width, q.y + q.height, 0});
      // A mirroring matrix swaps the transformed corners; min and fabs still give a lower-left
      // corner and a positive size.
      ctx.FillRect({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}, fill);
      return;
    }
    const DrawVertex v[4] = {vertex({q.x, q.y}), vertex({q.x + q.width, q.y}),
                             vertex({q.x + q.width, q.y + q.height}), vertex({q.x, q.y + q.height})};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    ctx.DrawTriangles(tex, v, 4, idx, 6);
  };

  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  // A full radial fill takes this path too, so the fan only sees sweeps below 360, where its end
  // ray differs from its start.
  if (type == Type::Simple || amount >= 1.0f) {
    quad(r);
    return;
  }
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      const float w = r.width * amount;
      // Origin 1 keeps the right edge fixed: a width of 200 at 0.25 gives w = 50, starting 150
      // from the left.
      quad({fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height});
      return;
    }
    case FillMethod::Vertical: {
      const float h = r.height * amount;
      quad({r.x, fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h});
      return;
    }
    case FillMethod::Radial360: {
      const float start = OriginAngle(fillOrigin);
      const float sweep = 360.0f * amount;
      const float dir = fillClockwise ? -1.0f : 1.0f;
      DrawRadialFill(ctx, tex, r, start, sweep, dir, vertex);
      return;
    }
  }
}

}  // namespace sc
