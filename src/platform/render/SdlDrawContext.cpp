/*
 * Turns world-space triangles and rectangles into SDL calls for one camera and one target. The
 * constructor fixes the world-to-pixel matrix, draws collect in a batch, and Flush sends that
 * batch; a copy, a fill or a clip change flushes first, so pictures keep the order they were asked
 * for. With the software renderer a textured quad is first tried as a plain copy, then as a grid
 * of small quads, and joins the batch when neither fits. The camera's clear waits until something
 * is about to be drawn, so a picture covering the whole target can replace it. When recording is
 * on, the calls are also stored as SdlCall entries that Replay can issue again.
 */
#include "platform/render/SdlDrawContext.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace sc {
namespace {
// Rounds to nearest, so 0.5 gives 127.5 and then 128, and anything under 0.5 / 255 becomes 0.
// Unseen relies on that same cut-off for alpha.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
// x / 255 for x up to 255 * 255, exactly, in shifts the compiler vectorises.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's own blended fill, byte for byte (its DRAW_MUL rounding, alpha included), in a loop the
// compiler can vectorise: SDL's takes about 5 ns a pixel, a full-screen dimmer 10 ms.
void BlendFillArgb8888(SDL_Surface* s, SDL_Rect r, SDL_Color c) {
  // The rectangle must already lie inside the surface, as nothing here checks bounds. Rows are
  // stepped by pitch, in bytes, because a row may be longer than its pixels.
  uint8_t* base = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(r.y) * s->pitch + r.x * 4;
  // With full alpha nothing of the old pixel remains, so it needn't be read.
  if (c.a == 255) {
    const uint32_t v = 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    for (int y = 0; y < r.h; ++y) std::fill_n(reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * s->pitch), r.w, v);
    return;
  }
  const uint32_t a = c.a, inva = 255 - a;
  // The colour is premultiplied once for the whole fill. White at alpha 128 gives 128 here; over
  // opaque black a channel becomes 0 + 128 = 128, and alpha Div255(255 * 127) + 128 = 255.
  const uint32_t pr = c.r * a / 255, pg = c.g * a / 255, pb = c.b * a / 255;
  for (int y = 0; y < r.h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < r.w; ++x) {
      const uint32_t p = row[x];
      const uint32_t sa = Div255((p >> 24) * inva) + a, sr = Div255(((p >> 16) & 255) * inva) + pr;
      const uint32_t sg = Div255(((p >> 8) & 255) * inva) + pg, sb = Div255((p & 255) * inva) + pb;
      // No channel can spill into its neighbour: the old part is at most inva and the new part at
      // most a, which add up to 255.
      row[x] = sa << 24 | sr << 16 | sg << 8 | sb;
    }
  }
}

// SDL's blit of a picture faded by an alpha modulation, byte for byte, unscaled: SDL's own
// takes its slowest path there, 22 ms for a full-screen picture. `src`, like the screen, holds
// SDL's ARGB8888 words (0xAARRGGBB), not TextureFormat::ARGB32's r, g, b, a bytes.
void BlendFadedArgb8888(SDL_Surface* s, SDL_Rect to, const uint8_t* src, int pitch, uint8_t alpha) {
  const uint32_t mod = alpha;
  for (int y = 0; y < to.h; ++y) {
    // src is the texel that lands on the rectangle's top-left pixel, and the two images step by
    // their own pitches. The caller has already cut the rectangle to the surface.
    const uint32_t* in = reinterpret_cast<const uint32_t*>(src + static_cast<ptrdiff_t>(y) * pitch);
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<ptrdiff_t>(to.y + y) * s->pitch + to.x * 4);
    for (int x = 0; x < to.w; ++x) {
      const uint32_t p = in[x], d = row[x];
      // The texel's own alpha times the fade: 128 faded by 128 gives 16384 / 255, so 64, and 191
      // parts of the old pixel stay.
      const uint32_t a = Div255((p >> 24) * mod), inva = 255 - a;
      // SDL premultiplies only below 255, where the exact division is the identity anyway.
      const uint32_t r = Div255(((p >> 16) & 255) * a), g = Div255(((p >> 8) & 255) * a), b = Div255((p & 255) * a);
      const uint32_t da = a + Div255(inva * (d >> 24)), dr = r + Div255(inva * ((d >> 16) & 255));
      const uint32_t dg = g + Div255(inva * ((d >> 8) & 255)), db = b + Div255(inva * (d & 255));
      row[x] = da << 24 | dr << 16 | dg << 8 | db;
    }
  }
}

// One tolerance, a thousandth, serves pixels, texels and uvs; it absorbs the float error left by
// the matrix and by uv divisions.
bool Same(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// SDL_RenderCopy takes whole texels: the block of `texture` a quad's uvs cover, when its edges
// fall on texel edges inside the texture.
bool WholeTexels(const Texture2D& texture, const DrawVertex* v, SDL_Rect& src) {
  // Corners come as bottom-left, bottom-right, top-right, top-left, so corners 0 and 1 give the
  // width and 0 and 3 the height. The min and max accept mirrored uvs too; the caller works out
  // the flip.
  const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
  const float u0 = std::min(v[0].uv.x, v[1].uv.x) * tw, u1 = std::max(v[0].uv.x, v[1].uv.x) * tw;
  // v counts up from the bottom row while texel rows count down from the top. In a texture 64
  // high, v from 0.5 to 1 gives rows 0 to 32, the upper half.
  const float t0 = (1 - std::max(v[0].uv.y, v[3].uv.y)) * th, t1 = (1 - std::min(v[0].uv.y, v[3].uv.y)) * th;
  const float iu0 = std::round(u0), iu1 = std::round(u1), it0 = std::round(t0), it1 = std::round(t1);
  // A block that rounds to no width or height is refused as well, so src has at least one texel
  // each way.
  if (!Same(u0, iu0) || !Same(u1, iu1) || !Same(t0, it0) || !Same(t1, it1) || iu1 <= iu0 || it1 <= it0) return false;
  if (iu0 < 0 || it0 < 0 || iu1 > tw || it1 > th) return false;
  src = {static_cast<int>(iu0), static_cast<int>(it0), static_cast<int>(iu1 - iu0), static_cast<int>(it1 - it0)};
  return true;
}

// The other fields keep their defaults. For a Clip that means a rect of width 0, which Replay
// takes as removing the clip.
SdlCall Call(SdlCall::Kind kind) {
  SdlCall c;
  c.kind = kind;
  return c;
}
}  // namespace

// The target must be bound before this runs, since the binding is read here and the deferred clear
// goes to it. The camera's position, rotation and size are also taken once, so moving the camera
// later doesn't affect this context.
SdlDrawContext::SdlDrawContext(Renderer& renderer, Camera& camera, int targetWidth, int targetHeight,
                               std::vector<const Texture2D*>* artFound)
    : renderer_(renderer),
      camera_(camera),
      w_(targetWidth),
      h_(targetHeight),
      software_(renderer.software()),
      artFound_(artFound) {
  const Vec3 pos = camera.transform().position();
  cx_ = pos.x;
  cy_ = pos.y;
  // Half the visible height in world units. Zero or less becomes a tiny size, so the divisions
  // below stay finite.
  const float halfH = camera.orthographicSize > 0 ? camera.orthographicSize : 1e-6f;
  // The width follows the target's shape. With size 5 on 1920 by 1080, halfW is about 8.89 and
  // both scales come to 108 pixels per unit.
  const float halfW = halfH * (h_ > 0 ? static_cast<float>(w_) / h_ : 1.0f);
  const float sx = (w_ / 2.0f) / halfW, sy = (h_ / 2.0f) / halfH;
  // Negated because the world appears to turn the opposite way to the camera.
  const float r = -camera.transform().rotation() * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  // Rotate into the camera's frame, scale to pixels, flip y for SDL.
  m00_ = c * sx;
  m01_ = -s * sx;
  m10_ = -s * sy;
  m11_ = -c * sy;
  // Finding art needs the matrix and the size for Unseen, but no buffers, target or clear.
  if (artFound_) return;
  vertices_.reserve(1024);
  indices_.reserve(1536);
  target_ = SDL_GetRenderTarget(renderer.sdl());
  if (recording_) {
    SdlCall target;
    target.kind = SdlCall::Target;
    target.texture = target_;
    recording_->push_back(target);
  }
  if (camera.clearFlags == CameraClearFlags::SolidColor) {
    const Color k = camera.backgroundColor;
    clearColour_ = {ToByte(k.r), ToByte(k.g), ToByte(k.b), ToByte(k.a)};
    clearPending_ = true;
  }
}

// Safe to call before each draw, because the flag makes the clear happen at most once per context.
void SdlDrawContext::ClearIfPending() {
  if (!clearPending_) return;
  clearPending_ = false;
  SDL_Renderer* r = renderer_.sdl();
  SDL_Texture* bound = SDL_GetRenderTarget(r);
  // Another target may have been bound since the constructor ran, so the clear goes to this
  // context's own target and the other binding is put back.
  if (bound != target_) SDL_SetRenderTarget(r, target_);
  SDL_SetRenderDrawColor(r, clearColour_.r, clearColour_.g, clearColour_.b, clearColour_.a);
  SDL_RenderClear(r);  // the whole target, whatever the clip
  if (bound != target_) SDL_SetRenderTarget(r, bound);
  if (recording_) {
    // A new SdlCall is a Clear by default, so the colour is all it needs.
    SdlCall clear;
    clear.color = clearColour_;
    recording_->push_back(clear);
  }
}

// The last batch is sent here, so the context has to end before its target is read or shown.
SdlDrawContext::~SdlDrawContext() {
  Flush();
  ClearIfPending();  // nothing was drawn
  // Clips still pushed at the end would otherwise stay set on the renderer and cut whatever is
  // drawn next.
  if (!clips_.empty() && !artFound_) {
    SDL_RenderSetClipRect(renderer_.sdl(), nullptr);
    if (recording_) recording_->push_back(Call(SdlCall::Clip));
  }
}

// The calls hold bare texture pointers, so the textures must still exist at replay. Positions are
// already target pixels, so no camera is involved.
void SdlDrawContext::Replay(SDL_Renderer* r, const std::vector<SdlCall>& calls) {
  for (const SdlCall& c : calls) {
    switch (c.kind) {
      case SdlCall::Target:
        SDL_SetRenderTarget(r, c.texture);
        break;
      case SdlCall::Clear:
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(r);
        break;
      case SdlCall::Clip:
        SDL_RenderSetClipRect(r, c.rect.w > 0 ? &c.rect : nullptr);
        break;
      case SdlCall::Copy:
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        if (c.opaque) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
        if (c.flip == SDL_FLIP_NONE)
          SDL_RenderCopyF(r, c.texture, &c.rect, &c.dst);
        else
          SDL_RenderCopyExF(r, c.texture, &c.rect, &c.dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
        // Colour, alpha and blend mode stay with a texture between calls, so they go back to plain
        // values before another call uses it.
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        if (c.opaque) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        break;
      case SdlCall::Geometry:
        SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                           static_cast<int>(c.indices.size()));
        break;
      case SdlCall::Fill:
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderFillRectF(r, &c.dst);
        break;
    }
  }
}

// With a level camera at (2, 1), 108 pixels per unit and a 1920 by 1080 target, the point (3, 2)
// lands at (960 + 108, 540 - 108) = (1068, 432), right of and above the centre.
SDL_FPoint SdlDrawContext::ToTarget(Vec2 p) const {
  const float dx = p.x - cx_, dy = p.y - cy_;
  return {m00_ * dx + m01_ * dy + w_ / 2.0f, m10_ * dx + m11_ * dy + h_ / 2.0f};
}

void SdlDrawContext::DrawTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                                   const int* indices, int indexCount) {
  if (!vertices || vertexCount <= 0) return;
  // Each file texture is listed once however many quads use it. Clips are still tracked in this
  // mode, so art hidden by a clip isn't decoded.
  if (artFound_) {
    if (texture && !texture->file().empty() && !Unseen(vertices, vertexCount)) {
      texture->DecodeInBackground();
      if (std::find(artFound_->begin(), artFound_->end(), texture) == artFound_->end()) artFound_->push_back(texture);
    }
    return;
  }
  // Visibility is tested first so that hidden art isn't prepared. Untextured triangles skip the
  // test, having no art to load.
  if (texture && (Unseen(vertices, vertexCount) || !texture->PrepareToDraw())) return;
  SDL_Texture* tex = texture ? renderer_.TextureFor(*texture) : nullptr;
  if (texture && !tex) return;  // an empty texture draws nothing
  // The copy goes first because a large upright quad would also pass for a grid, which costs many
  // more triangles.
  if (software_ && tex && vertexCount == 4 && CopyAsRect(tex, *texture, vertices, indices, indexCount)) return;
  if (software_ && tex && vertexCount == 4 && DrawAsGrid(texture, vertices, indices, indexCount)) return;
  // The old batch must go out before batchTexture_ changes, as Flush draws with it. The vertex
  // limit keeps one call from growing without bound.
  if (tex != batchTexture_ || vertices_.size() + vertexCount > 60000) {
    Flush();
    batchTexture_ = tex;
  }
  // Read after the possible Flush, which empties vertices_. A second quad in a batch starts at
  // base 4, so its index 2 is stored as 6.
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < vertexCount; ++i) {
    const DrawVertex& v = vertices[i];
    SDL_Vertex out;
    out.position = ToTarget(v.position);
    out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    out.tex_coord = {v.uv.x, 1.0f - v.uv.y};  // SDL textures hold the top row first
    vertices_.push_back(out);
  }
  if (indices && indexCount > 0) {
    // One or two indices left over at the end are dropped.
    for (int i = 0; i + 2 < indexCount; i += 3) {
      const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      // A bad index would reach into another draw's vertices or past the buffer, so that triangle
      // is skipped and the rest still draw.
      if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
      indices_.push_back(base + a);
      indices_.push_back(base + b);
      indices_.push_back(base + c);
    }
  } else {
    // Without indices, each three vertices in a row make a triangle.
    for (int i = 0; i + 2 < vertexCount; i += 3) {
      indices_.push_back(base + i);
      indices_.push_back(base + i + 1);
      indices_.push_back(base + i + 2);
    }
  }
}

bool SdlDrawContext::Unseen(const DrawVertex* v, int count) const {
  bool clear = true;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < count; ++i) {
    // The same cut-off as ToByte's rounding to 0. One corner above it is enough to make the shape
    // visible.
    if (v[i].color.a * 255.0f >= 0.5f) clear = false;
    const SDL_FPoint p = ToTarget(v[i].position);
    // The test uses the bounding box, so a turned shape near the view's corner may count as seen.
    // That costs a needless draw but hides nothing.
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (clear) return true;
  SDL_Rect view{0, 0, w_, h_};
  // The last clip is already cut by those pushed before it, so it alone is enough.
  if (!clips_.empty()) view = clips_.back();
  if (view.w <= 0 || view.h <= 0) return true;
  return x1 <= view.x || y1 <= view.y || x0 >= view.x + view.w || y0 >= view.y + view.h;
}

bool SdlDrawContext::DrawAsGrid(const Texture2D* texture, const DrawVertex* v, const int* indices, int indexCount) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  // The interpolation below depends on this corner order, so other index lists are left to the
  // batch.
  if (!indices || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) return false;
  constexpr float kMaxSide = 256.0f;  // target pixels; small triangles come out right
  float span = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint a = ToTarget(v[i].position), b = ToTarget(v[(i + 1) % 4].position);
    span = std::max(span, std::hypot(b.x - a.x, b.y - a.y));
  }
  // The longest side sets the cells both ways: 600 pixels gives n = 3, so 9 cells from 16 points.
  // A quad with no side over 256 is refused, which also ends the recursion through DrawTriangles,
  // since each split shrinks the cells.
  const int n = static_cast<int>(std::ceil(span / kMaxSide));
  if (n <= 1) return false;
  // Bilinear over the corners (bottom-left, bottom-right, top-right, top-left).
  auto at = [&](float s, float t) {
    auto mix2 = [&](auto get) {
      const auto b = get(v[0]) + (get(v[1]) - get(v[0])) * s;
      const auto top = get(v[3]) + (get(v[2]) - get(v[3])) * s;
      return b + (top - b) * t;
    };
    DrawVertex out;
    out.position = mix2([](const DrawVertex& x) { return x.position; });
    out.uv = mix2([](const DrawVertex& x) { return x.uv; });
    out.color = Color::Lerp(Color::Lerp(v[0].color, v[1].color, s), Color::Lerp(v[3].color, v[2].color, s), t);
    return out;
  };
  std::vector<DrawVertex> grid;
  grid.reserve(static_cast<size_t>((n + 1) * (n + 1)));
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) grid.push_back(at(static_cast<float>(i) / n, static_cast<float>(j) / n));
  std::vector<int> idx;
  idx.reserve(static_cast<size_t>(n * n * 6));
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      // A row holds n + 1 points, so the point above a is n + 1 further on. With n = 3 the first
      // cell is 0, 1, 5, 4.
      const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
      for (int k : {a, b, c, a, c, d}) idx.push_back(k);
    }
  // Each cell is its own small draw, so the renderer never sees a large triangle.
  for (size_t k = 0; k < idx.size(); k += 6) {
    // Entries 0, 1, 2 and 5 of the six are the cell's four corners; 3 and 4 repeat a and c.
    const DrawVertex cell[4] = {grid[static_cast<size_t>(idx[k])], grid[static_cast<size_t>(idx[k + 1])],
                                grid[static_cast<size_t>(idx[k + 2])], grid[static_cast<size_t>(idx[k + 5])]};
    // Going back through DrawTriangles drops cells outside the view one by one, and the rest can
    // share a batch.
    DrawTriangles(texture, cell, 4, kQuad, 6);
  }
  return true;
}

// False means nothing has been touched and the caller may try another way. True means the quad is
// dealt with, even if no pixel changed.
bool SdlDrawContext::CopyAsRect(SDL_Texture* tex, const Texture2D& texture, const DrawVertex* v, const int* indices,
                                int indexCount) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (!indices || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) return false;
  // A copy has a single colour and alpha for the whole picture, so corners that differ need
  // triangles.
  if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
  SDL_FPoint p[4];
  for (int i = 0; i < 4; ++i) p[i] = ToTarget(v[i].position);
  // Upright: edges 0-1 and 2-3 horizontal, 1-2 and 3-0 vertical, in both positions and uvs.
  if (!(Same(p[0].y, p[1].y) && Same(p[2].y, p[3].y) && Same(p[1].x, p[2].x) && Same(p[3].x, p[0].x))) return false;
  if (!(Same(v[0].uv.y, v[1].uv.y) && Same(v[2].uv.y, v[3].uv.y) && Same(v[1].uv.x, v[2].uv.x) &&
        Same(v[3].uv.x, v[0].uv.x)))
    return false;
  SDL_Rect src;
  if (!WholeTexels(texture, v, src)) return false;
  // Past the last refusal, so what was batched earlier can now be sent under this picture.
  Flush();
  const SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::fabs(p[1].x - p[0].x),
                      std::fabs(p[3].y - p[0].y)};
  if (dst.w <= 0 || dst.h <= 0) return true;
  int flip = SDL_FLIP_NONE;
  // A negative product means x and u run opposite ways, so the picture is mirrored.
  if ((p[1].x - p[0].x) * (v[1].uv.x - v[0].uv.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
  // Target y runs down and texture rows (1 - v) run down: the same sign is upright.
  if ((p[3].y - p[0].y) * (v[0].uv.y - v[3].uv.y) < 0) flip |= SDL_FLIP_VERTICAL;
  const Color& c = v[0].color;
  // An opaque picture, untinted, covers what is under it: a plain copy gives the same pixels,
  // on SDL's software renderer in a third of the time of a blend.
  const bool opaque = software_ && texture.gpu().opaque && ToByte(c.r) == 255 && ToByte(c.g) == 255 &&
                      ToByte(c.b) == 255 && ToByte(c.a) == 255;
  // The camera's clear goes unseen under an opaque picture over the whole target.
  if (opaque && clips_.empty() && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= w_ && dst.y + dst.h >= h_)
    clearPending_ = false;
  // Must follow the whole-target test above, which may just have dropped the clear.
  ClearIfPending();
  // Stored before a drawing path is chosen, so a replay makes SDL's own copy even where the pixels
  // are blended here.
  if (recording_) {
    SdlCall call;
    call.kind = SdlCall::Copy;
    call.texture = tex;
    call.rect = src;
    call.dst = dst;
    call.color = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    call.flip = flip;
    call.opaque = opaque;
    recording_->push_back(std::move(call));
  }
  // Faded, untinted and unscaled onto the screen: blended here from the texture's pixels.
  SDL_Surface* screen = software_ && flip == SDL_FLIP_NONE ? renderer_.BoundScreenSurface() : nullptr;
  const SDL_Rect to{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w), static_cast<int>(dst.h)};
  // The blend loop handles neither tint nor scaling, so both must be absent.
  if (screen && ToByte(c.a) < 255 && ToByte(c.r) == 255 && ToByte(c.g) == 255 && ToByte(c.b) == 255 &&
      to.w == src.w && to.h == src.h) {
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    SDL_Rect view = whole, inside;
    if (!clips_.empty() && !SDL_IntersectRect(&whole, &clips_.back(), &view)) view = {0, 0, 0, 0};
    void* pixels = nullptr;
    int pitch = 0;
    if (!SDL_IntersectRect(&to, &view, &inside)) return true;
    // Skips the texels cut off at the left and top: with to.x = -10 and inside.x = 0 the read
    // starts 10 texels into src.
    const SDL_Rect from{src.x + inside.x - to.x, src.y + inside.y - to.y, inside.w, inside.h};
    if (ToByte(c.a) == 0) return true;
    // If the lock fails, the ordinary SDL copy below draws the picture instead.
    if (SDL_LockTexture(tex, &from, &pixels, &pitch) == 0) {
      SDL_RenderFlush(renderer_.sdl());  // what is queued lies under it
      BlendFadedArgb8888(screen, inside, static_cast<const uint8_t*>(pixels), pitch, ToByte(c.a));
      SDL_UnlockTexture(tex);
      return true;
    }
  }
  SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(tex, ToByte(c.a));
  if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  if (flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(renderer_.sdl(), tex, &src, &dst);
  else
    SDL_RenderCopyExF(renderer_.sdl(), tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  if (opaque) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlDrawContext::FillRect(Rect world, Color color) {
  // A fill uses no texture, so there is no art to find.
  if (artFound_) return;
  // The off-diagonal terms are compared with the scales, so the test doesn't depend on the zoom.
  if (std::fabs(m01_) > 1e-6f * std::fabs(m00_) || std::fabs(m10_) > 1e-6f * std::fabs(m11_)) {
    DrawContext::FillRect(world, color);  // a turned camera
    return;
  }
  // The y flip puts the world's lower corner at the larger target y, hence the min and fabs.
  const SDL_FPoint a = ToTarget({world.x, world.y}), b = ToTarget({world.x + world.width, world.y + world.height});
  const SDL_FRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  const uint8_t alpha = ToByte(color.a);
  if (r.w <= 0 || r.h <= 0 || alpha == 0) return;  // blended, a clear rectangle changes nothing
  Flush();
  // Flush leaves the clear alone when the batch is empty, so it has to be asked for here as well.
  ClearIfPending();
  if (SDL_Surface* screen = software_ ? renderer_.BoundScreenSurface() : nullptr) {
    // Whole pixels as SDL takes them, within the clip and the screen.
    SDL_Rect px{static_cast<int>(r.x), static_cast<int>(r.y), std::max(1, static_cast<int>(r.w)),
                std::max(1, static_cast<int>(r.h))};
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    SDL_Rect view = whole, inside;
    // A clip wholly off the screen leaves an empty view, and then nothing is filled.
    if (!clips_.empty() && !SDL_IntersectRect(&whole, &clips_.back(), &view)) view = {0, 0, 0, 0};
    if (SDL_IntersectRect(&px, &view, &inside)) {
      SDL_RenderFlush(renderer_.sdl());  // what is queued lies under the fill
      BlendFillArgb8888(screen, inside, {ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha});
    }
  } else {
    SDL_SetRenderDrawBlendMode(renderer_.sdl(), SDL_BLENDMODE_BLEND);  // as textures draw
    SDL_SetRenderDrawColor(renderer_.sdl(), ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha);
    SDL_RenderFillRectF(renderer_.sdl(), &r);
  }
  if (recording_) {
    SdlCall call;
    call.kind = SdlCall::Fill;
    // The unrounded rectangle is kept, so a replay leaves the rounding and clipping to SDL.
    call.dst = r;
    call.color = {ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha};
    recording_->push_back(std::move(call));
  }
}

void SdlDrawContext::Flush() {
  // An empty batch leaves the clear pending. CopyAsRect depends on that: it flushes first and may
  // then drop the clear.
  if (!indices_.empty()) ClearIfPending();
  if (recording_ && !indices_.empty()) {
    SdlCall call;
    call.kind = SdlCall::Geometry;
    call.texture = batchTexture_;
    // Copied rather than moved, because the draw below still reads both buffers.
    call.vertices = vertices_;
    call.indices = indices_;
    recording_->push_back(std::move(call));
  }
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_.sdl(), batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  // Also discards vertices whose triangles were all skipped. The buffers keep their capacity for
  // the next batch.
  vertices_.clear();
  indices_.clear();
}

void SdlDrawContext::PushClipRect(Rect r) {
  // Triangles already batched belong to the old clip, so they must go out before it changes.
  Flush();
  // Screen pixels are y-up from the bottom; SDL's clip is y-down from the top. Round outward.
  const int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.width));
  // On a target 1080 high, y = 100 with height 50.5 covers rows 929 to 980: 929.5 rounds down and
  // 980 stays.
  const int y0 = static_cast<int>(std::floor(h_ - (r.y + r.height))), y1 = static_cast<int>(std::ceil(h_ - r.y));
  SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (!clips_.empty()) {
    SDL_Rect both;
    // An inner clip can't widen an outer one. An empty result is still pushed, so each push keeps
    // its own pop.
    if (!SDL_IntersectRect(&clips_.back(), &rect, &both)) both = {0, 0, 0, 0};
    rect = both;
  }
  clips_.push_back(rect);
  ApplyClip();
}

void SdlDrawContext::PopClipRect() {
  // A pop without a push is ignored.
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

void SdlDrawContext::ApplyClip() {
  // The clip list still matters to Unseen in this mode, but SDL must not be touched.
  if (artFound_) return;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_.sdl(), nullptr);
    if (recording_) recording_->push_back(Call(SdlCall::Clip));
    return;
  }
  SDL_Rect r = clips_.back();
  // SDL treats an empty clip as "no clip"; keep it empty by moving it off the target.
  if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_.sdl(), &r);
  if (recording_) {
    SdlCall call;
    call.kind = SdlCall::Clip;
    // Records the rectangle after an empty clip has been moved off the target. Its width of 1
    // makes Replay set that clip, where a width of 0 would remove clipping.
    call.rect = r;
    recording_->push_back(std::move(call));
  }
}

}  // namespace sc
