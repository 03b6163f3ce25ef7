#pragma once
// The seam between what is drawn (sprites, UI graphics, particles) and the renderer.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

class Camera;
class Component;
class Texture2D;

struct DrawVertex {
  Vec2 position;  // world units
  Vec2 uv;        // texture coordinates, v = 0 at the bottom row
  Color color;
};

/// Handed to everything drawn by one camera in one frame.
class DrawContext {
 public:
  virtual ~DrawContext() = default;
  virtual const Camera& camera() const = 0;
  /// Textured, tinted triangles in world units; a null texture draws plain colour.
  virtual void DrawTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount,
                             const int* indices, int indexCount) = 0;
  /// Corners in order bottom-left, bottom-right, top-right, top-left.
  void DrawQuad(const Texture2D* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color) {
    DrawVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], color};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, 4, idx, 6);
  }
  /// A plain rectangle, its sides along the world's axes, blended like everything else. What
  /// a solid-colour picture drawn upright comes down to; far cheaper than stretching a texture.
  /// By default two plain-colour triangles.
  virtual void FillRect(Rect world, Color color) {
    const Vec2 corners[4] = {{world.x, world.y}, {world.x + world.width, world.y},
                             {world.x + world.width, world.y + world.height}, {world.x, world.y + world.height}};
    static const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    DrawQuad(nullptr, corners, uvs, color);
  }
  /// Limits drawing to a rectangle in screen pixels (nested clips intersect).
  virtual void PushClipRect(Rect screenPixels) = 0;
  virtual void PopClipRect() = 0;
};

/// A component drawn by cameras. Inside a canvas it is drawn in hierarchy order by the canvas;
/// elsewhere by each camera that sees its layer, ordered by sortingOrder.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Draw(DrawContext& ctx) = 0;
  virtual int sortingOrder() const { return 0; }

  /// World drawables (not in a canvas) register while enabled; `owner` is the component
  /// (usually the drawable itself) whose object gives the layer and the depth (z).
  static void RegisterWorld(Drawable* drawable, const Component* owner);
  static void UnregisterWorld(Drawable* drawable);
  struct WorldEntry {
    Drawable* drawable;
    const Component* owner;
    uint64_t order;  // registration order, the last tie-break
  };
  static const std::vector<WorldEntry>& World();
};

/// What a camera draws after the world drawables: the UI canvases. Registered while enabled;
/// a camera calls RenderWith on each, by ascending renderOrder, and each decides whether that
/// camera shows it.
class RenderLayer {
 public:
  virtual ~RenderLayer() = default;
  virtual void RenderWith(Camera& camera, DrawContext& ctx) = 0;
  virtual int renderOrder() const = 0;

  static void Register(RenderLayer* layer);
  static void Unregister(RenderLayer* layer);
  static const std::vector<RenderLayer*>& All();
};

}  // namespace sc
