#pragma once
// CPU pixels that the renderer uploads on demand. Row 0 is the bottom row everywhere.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

struct ArtDecoding;

enum class TextureFormat {
  // Four bytes a pixel, in this order in memory on every machine: r, g, b, a (the layout SDL
  // calls RGBA32). Not the ARGB of SDL's ARGB8888 or cairo's ARGB32, which is one native
  // 32-bit word 0xAARRGGBB (b, g, r, a in memory on little-endian machines): the renderer
  // turns these bytes into such words when it uploads them.
  ARGB32,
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
///
/// Art from a file (FromFile) keeps only its size until its pixels are needed: the first
/// draw decodes it (in a frame shown live, on a background thread, drawing it from a later
/// frame on), the first read decodes it at once. Unless it is readable, its pixels are let
/// go again once the renderer holds a current copy; a later read decodes the file again.
class Texture2D {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::ARGB32);
  /// ARGB32 art from a PNG file whose header says `width` × `height`. A file that turns out
  /// unreadable when decoded logs one line and shows a magenta and white checker.
  static std::shared_ptr<Texture2D> FromFile(const std::string& path, int width, int height);
  /// The block `from` of r, g, b, a bytes `width` pixels a row, averaged down to `outWidth` ×
  /// `outHeight` (colours weighed by their alpha, so see-through pixels don't darken the edges).
  static std::unique_ptr<Texture2D> AveragedDown(const std::vector<uint8_t>& rgba, int width, RectInt from,
                                                 int outWidth, int outHeight);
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

  /// The file the pixels come from, or empty when they were made or changed in code.
  const std::string& file() const { return file_; }
  /// Whether the CPU pixels stay after the renderer has its copy. Always so for pixels made
  /// in code; art from a file becomes readable when something reads a pixel of it.
  bool readable() const { return file_.empty() || readable_; }
  void SetReadable(bool on) { readable_ = on; }
  /// Whether the pixels stand in for art that could not be read (missing, cut short, damaged).
  /// File art is decoded first when it is not in yet: a file can fail long after its size read.
  bool IsStandIn() const;
  /// Says these pixels are a stand-in.
  void MarkStandIn() { standIn_ = true; }
  /// Whether the pixels are in memory now (art from a file: not yet, or not any more).
  bool pixelsLoaded() const { return file_.empty() || loaded_; }
  /// Bytes of CPU pixels held now.
  size_t pixelBytes() const { return pixelsLoaded() ? data_.size() : 0; }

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
  /// (The renderer reads art through this: unlike the pixel getters it leaves it unreadable.)
  const std::vector<uint8_t>& GetRawTextureData() const {
    EnsurePixels();
    return data_;
  }
  /// Replaces the stored bytes; false (and logged) when the size doesn't match.
  bool LoadRawTextureData(const std::vector<uint8_t>& bytes);
  bool LoadRawTextureData(const uint8_t* bytes, size_t size);
  /// Writable access to the bytes of one row; call MarkChanged for what you wrote.
  uint8_t* RowData(int y) {
    Detach(true);
    return data_.data() + static_cast<size_t>(y) * width_ * bytesPerPixel();
  }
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
    bool opaque = false;  // every texel of the copy has alpha 255
  };
  GpuCopy& gpu() const { return gpu_; }
  /// Whether the current renderer holds a copy of this version.
  bool gpuCurrent() const;

  /// Drawing side, before the renderer's copy is asked for: false when the texture can't be
  /// drawn in this frame because its art is still coming in (only in a frame that may defer).
  bool PrepareToDraw() const;
  /// Lets go of the pixels of unreadable file art the renderer holds a current copy of.
  /// True when it did.
  bool ReleaseUploadedPixels();
  /// Art from a file not drawn in the last `frames` frames the renderer drew lets go of the
  /// renderer's copy too (a strip item scrolled away); drawn again, it is decoded again.
  bool ReleaseIdleCopy(long long frames);

  /// The frame being drawn may leave out art that isn't in yet (a frame shown live) and
  /// bring in at most about `newPixels` pixels of art not uploaded before (screen-sized
  /// pictures made in code included); the rest follows in the next frames. Art first asked
  /// for in a frame shows from the next one. Off (the default): every frame is drawn whole,
  /// waiting for its art.
  static void SetDeferredDrawing(bool on, long long newPixels = 0);
  /// How many textures the last frame drawn left out, their art not in yet (0: it showed
  /// everything it drew).
  static int ArtLeftOutOfLastFrame();
  /// Renderer side: a screen frame is finished.
  static void FrameDrawn();
  /// Returns once the art handed to the background threads is decoded.
  static void WaitForBackgroundDecoding();
  /// Whether frames may leave out art that isn't in yet (SetDeferredDrawing).
  static bool DrawingDeferred();
  /// Art from a file whose pixels aren't in and that the renderer holds no copy of starts
  /// decoding on a background thread; the draw that needs it then waits only for what is
  /// left (a frame drawn whole decodes all of its art side by side, not one after another).
  void DecodeInBackground() const;
  /// Whether the pixels can be had without waiting (in, or decoded in the background).
  bool pixelsReady() const;

  /// Every texture alive now, and what its pixels take on the CPU and in the renderer (soaks
  /// and monkey runs watch these for leaks).
  struct LiveTotals {
    size_t textures = 0;
    size_t pixelBytes = 0;
    size_t rendererBytes = 0;
    size_t copyBytes = 0;  // what one renderer copy of each would take
  };
  static LiveTotals Live();

 private:
  friend struct ArtDecoding;
  Texture2D();
  // The pixels of file art, decoded now (or taken from the background decoding) if not in.
  void EnsurePixels() const;
  // Pixels about to be written in code: the texture no longer follows its file.
  void Detach(bool keepOld);
  void AdoptDecoded(ArtDecoding& d) const;
  struct Applied {
    uint64_t version;
    std::vector<RectInt> blocks;
  };
  void ReleaseGpu();
  void Record(RectInt block);
  // The live census (TextureCensus.cpp).
  static void Born(const Texture2D* t);
  static void Died(const Texture2D* t);
  // Textures up to this many pixels are checked for one solid colour at Apply (panels,
  // dimmers: an 8 × 8 white square stretched over the screen).
  static constexpr size_t kSolidCheckAtApply = 64 * 64;

  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::ARGB32;
  // Art from a file fills these on demand, also from const readers.
  mutable std::vector<uint8_t> data_;
  mutable std::string file_;
  mutable bool loaded_ = true;
  mutable bool readable_ = false;
  mutable bool standIn_ = false;
  mutable std::shared_ptr<ArtDecoding> decoding_;
  mutable long long lastDrawn_ = 0;  // the renderer's frame count when last drawn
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
