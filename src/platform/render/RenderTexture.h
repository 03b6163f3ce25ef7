#pragma once
// A render target: cameras draw into it, ReadPixels copies from it.
#include <cstdint>
#include <string>

#include "platform/render/Texture2D.h"

namespace sc {

/// An off-screen picture a camera can draw into (Camera::targetTexture). Its pixels live on
/// the renderer; Texture2D::ReadPixels copies them out while it is the active target.
class RenderTexture {
 public:
  /// Pixels; `depth` is the depth-buffer bits asked for (kept for callers, 2D needs none).
  RenderTexture(int width, int height, int depth = 0);
  ~RenderTexture();
  RenderTexture(RenderTexture&& other) noexcept;
  RenderTexture& operator=(RenderTexture&& other) noexcept;
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depth_; }
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

  /// Where ReadPixels reads from; null is the screen.
  static RenderTexture* active();
  static void SetActive(RenderTexture* target);

  /// Makes the GPU target now (it is also made on first use); false without a renderer.
  bool Create();
  bool IsCreated() const;
  /// Frees the GPU target; the pixels are lost, the next use makes a clear one.
  void Release();

  // Renderer side.
  struct GpuTarget {
    void* texture = nullptr;  // SDL_Texture*, render-target access
    uint64_t generation = 0;
  };
  GpuTarget& gpu() { return gpu_; }

 private:
  int width_, height_, depth_;
  GpuTarget gpu_;
};

}  // namespace sc
