#pragma once
// The DrawContext of the SDL renderer: world units → target pixels, batched SDL_RenderGeometry.
#include <SDL.h>

#include <vector>

#include "platform/render/DrawContext.h"

namespace sc {

class Renderer;

/// One SDL call a draw context made, kept so that a frame can be drawn again by SDL alone
/// (benchmarks compare the engine with that replay).
struct SdlCall {
  enum Kind { Target, Clear, Clip, Copy, Geometry, Fill };
  Kind kind = Clear;
  SDL_Texture* texture = nullptr;  // Target (null: the screen), Copy, Geometry
  SDL_Rect rect{};                 // Copy: the source texels; Clip: the clip (w 0: none)
  SDL_FRect dst{};                 // Copy, Fill
  SDL_Color color{};               // Copy: colour and alpha mod; Clear, Fill: the colour
  int flip = SDL_FLIP_NONE;        // Copy
  bool opaque = false;             // Copy: without blending
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

/// One camera drawing into one target. Consecutive triangles with the same texture and clip
/// go to SDL in one call. y is flipped here, once: targets are y-up, SDL is y-down.
/// SDL's software renderer samples triangles nearest-only; there an upright textured quad
/// goes through SDL_RenderCopy, which filters, so headless pictures match a GPU window's.
class SdlDrawContext : public DrawContext {
 public:
  /// With `artFound`, nothing reaches SDL: the file art that would be drawn starts decoding
  /// in the background (Texture2D::DecodeInBackground) and is listed there.
  SdlDrawContext(Renderer& renderer, Camera& camera, int targetWidth, int targetHeight,
                 std::vector<const Texture2D*>* artFound = nullptr);
  ~SdlDrawContext() override;
  SdlDrawContext(const SdlDrawContext&) = delete;
  SdlDrawContext& operator=(const SdlDrawContext&) = delete;

  const Camera& camera() const override { return camera_; }
  void DrawTriangles(const Texture2D* texture, const DrawVertex* vertices, int vertexCount, const int* indices,
                     int indexCount) override;
  /// SDL_RenderFillRect when the camera is upright; otherwise triangles.
  void FillRect(Rect world, Color color) override;
  void PushClipRect(Rect screenPixels) override;
  void PopClipRect() override;
  /// Sends what is batched to SDL.
  void Flush();
  /// Target pixels (y down, SDL's way) of a world point.
  SDL_FPoint ToTarget(Vec2 world) const;

  /// While set, every context appends the SDL calls it makes to `calls` (null stops).
  static void RecordInto(std::vector<SdlCall>* calls) { recording_ = calls; }
  /// Makes the recorded calls on `renderer`, as the contexts made them.
  static void Replay(SDL_Renderer* renderer, const std::vector<SdlCall>& calls);

 private:
  void ApplyClip();
  /// The camera's clear, made before the first thing drawn unless that covers the target.
  void ClearIfPending();
  /// Wholly clear, or wholly outside the target or the clip: drawing it (and loading its
  /// art) would show nothing.
  bool Unseen(const DrawVertex* v, int count) const;
  bool CopyAsRect(SDL_Texture* tex, const Texture2D& texture, const DrawVertex* v, const int* indices, int indexCount);
  /// SDL's software renderer maps the texture wrongly across large triangles: a big
  /// turned quad is drawn as a grid of small ones instead. True when it did that.
  bool DrawAsGrid(const Texture2D* texture, const DrawVertex* v, const int* indices, int indexCount);

  Renderer& renderer_;
  Camera& camera_;
  int w_, h_;
  // World → target: x' = ax * (x - cx) + bx * (y - cy) + w/2 and the same for y.
  float m00_, m01_, m10_, m11_, cx_, cy_;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_Rect> clips_;
  bool software_;
  std::vector<const Texture2D*>* artFound_;
  SDL_Texture* target_ = nullptr;  // what the context draws into (null: the screen)
  bool clearPending_ = false;
  SDL_Color clearColour_{};
  static inline std::vector<SdlCall>* recording_ = nullptr;
};

}  // namespace sc
