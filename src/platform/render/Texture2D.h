#pragma once
// CPU pixels that the renderer uploads on demand. Row 0 is the bottom row everywhere.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

enum class TextureFormat {
  ARGB32,  // four bytes a pixel, in memory r, g, b, a
  Alpha8,  // one byte a pixel: the alpha
};

enum class FilterMode { Point, Bilinear };

/// A block of whole pixels; x, y from the lower-left corner.
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const RectInt&) const = default;
  /// The part inside both (empty when they don't meet).
  static RectInt Intersect(const RectInt& a, const RectInt& b);
  /// The smallest block holding both (an empty one is ignored).
  static RectInt Union(const RectInt& a, const RectInt& b);
};

/// A texture with its pixels kept on the CPU. Changes show on screen after Apply(); the
/// GPU copy is made lazily, per renderer, when something draws it. Works without any
/// renderer (tests, tools). Move-only; share it with std::shared_ptr<Texture2D>.
class Texture2D {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::ARGB32);
  ~Texture2D();
  Texture2D(Texture2D&& other) noexcept;
  Texture2D& operator=(Texture2D&& other) noexcept;
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
  std::string name;
  FilterMode filterMode = FilterMode::Bilinear;

  /// Every pixel, rows bottom-up. Alpha8 reads as white with that alpha.
  std::vector<Color32> GetPixels32() const;
  /// Every pixel, rows bottom-up; the size must be width × height (otherwise logged, ignored).
  void SetPixels32(const std::vector<Color32>& pixels);
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  void SetPixel(int x, int y, Color c);
  /// A block, rows bottom-up. Out-of-range parts read as clear.
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  std::vector<Color> GetPixels() const { return GetPixels(0, 0, width_, height_); }
  /// A block, rows bottom-up; `colors` holds blockWidth × blockHeight values. Alpha8 keeps the alpha.
  void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
  void SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }
  /// The stored bytes, rows bottom-up: one byte a pixel (Alpha8) or r, g, b, a (ARGB32).
  const std::vector<uint8_t>& GetRawTextureData() const { return data_; }
  /// Replaces the stored bytes; false (and logged) when the size doesn't match.
  bool LoadRawTextureData(const std::vector<uint8_t>& bytes);
  bool LoadRawTextureData(const uint8_t* bytes, size_t size);
  /// Writable access to the bytes of one row; call MarkChanged for what you wrote.
  uint8_t* RowData(int y) { return data_.data() + static_cast<size_t>(y) * width_ * bytesPerPixel(); }
  void MarkChanged(RectInt block);
  /// Fills every pixel.
  void Fill(Color c);
  /// New size and format; the pixels become clear.
  void Reinitialize(int width, int height, TextureFormat format);

  /// Makes the changes since the last Apply visible to whatever draws this texture.
  void Apply();
  /// Copies `source` (pixels of the active render target, from its lower-left corner) to
  /// (destX, destY) of this texture. Needs a renderer; logged and ignored without one.
  void ReadPixels(Rect source, int destX, int destY);

  /// True when every pixel is the same fully opaque colour (in `colour`, when given): such a
  /// texture draws as a filled rectangle. Worked out once per Apply, right away for small
  /// textures, on first asking for others.
  bool IsSolidOpaque(Color32* colour = nullptr) const;

  /// Increases with every Apply.
  uint64_t version() const { return version_; }
  /// The blocks changed by the Applies after `since`; false when that is too far back to
  /// tell (then treat the whole texture as changed).
  bool ChangesSince(uint64_t since, std::vector<RectInt>& out) const;
  /// Changes recorded since the last Apply.
  const std::vector<RectInt>& pendingChanges() const { return pending_; }
  RectInt bounds() const { return {0, 0, width_, height_}; }

  // Renderer side: the GPU copy of this texture for the renderer of that generation.
  struct GpuCopy {
    void* texture = nullptr;     // SDL_Texture*
    uint64_t generation = 0;     // the renderer that made it
    uint64_t version = 0;        // the Apply it shows
    FilterMode filter = FilterMode::Bilinear;
  };
  GpuCopy& gpu() const { return gpu_; }

 private:
  struct Applied {
    uint64_t version;
    std::vector<RectInt> blocks;
  };
  void ReleaseGpu();
  void Record(RectInt block);

  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::ARGB32;
  std::vector<uint8_t> data_;
  std::vector<RectInt> pending_;
  std::vector<Applied> history_;  // the last few Applies, oldest first
  uint64_t version_ = 1;
  uint64_t historyFloor_ = 1;     // ChangesSince can answer for any `since` >= this
  mutable GpuCopy gpu_;
  mutable uint64_t solidVersion_ = 0;  // the version IsSolidOpaque last looked at
  mutable bool solid_ = false;
  mutable Color32 solidColour_{};
};

}  // namespace sc
