/*
 * Keeps a texture's pixels in CPU memory, and for art from a file fetches them on demand and lets
 * them go again. Pixel reads go through EnsurePixels, which collects a background decoding or
 * decodes on the spot; pixel writes call Detach first, which cuts the tie to the file, and then
 * Record the changed block. Apply raises the version, which makes the renderer's copy stale.
 * Drawing asks PrepareToDraw first, which in a deferring frame charges new art to a pixel budget
 * shared by all textures. File pixels are dropped only while the renderer holds a current copy.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/DecodePool.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace sc {

namespace {
// Shared by all textures: SetDeferredDrawing fills it, PrepareToDraw spends and counts in it, and
// FrameDrawn closes the count.
struct Deferral {
  bool on = false;
  long long budget = 0;  // pixels of new art this frame may still bring in
  int leftOut = 0;       // textures this frame did not draw because their art is not in yet
  int lastLeftOut = 0;   // the same for the last frame drawn
};
Deferral& Deferred() { return Runtime::Get().Module<Deferral>(); }

// Pictures made in code this large or larger count against a live frame's room for new art.
constexpr long long kScreenfulMadeInCode = 1000 * 1000;

// Clamps before rounding, so values outside 0..1 can't wrap around in the byte: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

// Each constructor registers its address in the live census, because the destructor takes it out
// again.
Texture2D::Texture2D() { Born(this); }

Texture2D::Texture2D(int width, int height, TextureFormat format) {
  Born(this);
  Reinitialize(width, height, format);
}

Texture2D::~Texture2D() {
  ReleaseGpu();
  Died(this);
}

// The census goes by address, so the new object registers itself while `o` stays listed until it
// is destroyed. `o` is left as an empty texture made in code: no file, nothing to decode, and no
// GPU handle, so the handle has one owner that releases it.
Texture2D::Texture2D(Texture2D&& o) noexcept
    : name(std::move(o.name)),
      filterMode(o.filterMode),
      width_(o.width_),
      height_(o.height_),
      format_(o.format_),
      data_(std::move(o.data_)),
      file_(std::exchange(o.file_, {})),
      loaded_(std::exchange(o.loaded_, true)),
      readable_(o.readable_),
      decoding_(std::move(o.decoding_)),
      pending_(std::move(o.pending_)),
      history_(std::move(o.history_)),
      version_(o.version_),
      historyFloor_(o.historyFloor_),
      gpu_(std::exchange(o.gpu_, {})),
      solidVersion_(o.solidVersion_),
      solid_(o.solid_),
      solidColour_(o.solidColour_) {
  o.width_ = o.height_ = 0;
  Born(this);
}

// The old GPU copy must be released before its handle is overwritten, and the self-check keeps a
// texture from releasing its own. Both objects keep their addresses, so the census needs no
// change.
Texture2D& Texture2D::operator=(Texture2D&& o) noexcept {
  if (this == &o) return *this;
  ReleaseGpu();
  name = std::move(o.name);
  filterMode = o.filterMode;
  width_ = std::exchange(o.width_, 0);
  height_ = std::exchange(o.height_, 0);
  format_ = o.format_;
  data_ = std::move(o.data_);
  file_ = std::exchange(o.file_, {});
  loaded_ = std::exchange(o.loaded_, true);
  readable_ = o.readable_;
  decoding_ = std::move(o.decoding_);
  pending_ = std::move(o.pending_);
  history_ = std::move(o.history_);
  version_ = o.version_;
  historyFloor_ = o.historyFloor_;
  gpu_ = std::exchange(o.gpu_, {});
  solidVersion_ = o.solidVersion_;
  solid_ = o.solid_;
  solidColour_ = o.solidColour_;
  return *this;
}

// Passes the generation along with the handle, since the current renderer may not be the one that
// made it. Without a renderer the handle is just forgotten.
void Texture2D::ReleaseGpu() {
  if (!gpu_.texture) return;
  if (Renderer* r = Renderer::Current()) r->ReleaseTexture(gpu_.texture, gpu_.generation);
  gpu_ = {};
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format) {
  if (width < 0 || height < 0) {
    Log::Error(Log::Format("Texture2D ", name, ": negative size ", width, "x", height, ", made empty"));
    width = height = 0;
  }
  ReleaseGpu();
  file_.clear();
  decoding_.reset();
  loaded_ = true;
  standIn_ = false;
  width_ = width;
  height_ = height;
  format_ = format;
  data_.assign(static_cast<size_t>(width) * height * bytesPerPixel(), 0);
  pending_.clear();
  history_.clear();
  // With version 5 before, version and floor both become 6, so ChangesSince(5) answers false and a
  // reader takes the whole texture.
  ++version_;
  historyFloor_ = version_;  // readers of the old pixels start over
}

// Box filter: each output pixel averages the source pixels it covers. `from` must lie inside
// `rgba`, as nothing here checks it.
std::unique_ptr<Texture2D> Texture2D::AveragedDown(const std::vector<uint8_t>& rgba, int width, RectInt from,
                                                   int outWidth, int outHeight) {
  auto out = std::make_unique<Texture2D>(outWidth, outHeight, TextureFormat::ARGB32);
  for (int y = 0; y < outHeight; ++y) {
    const int y0 = from.y + y * from.height / outHeight;
    const int y1 = std::max(y0 + 1, from.y + (y + 1) * from.height / outHeight);
    uint8_t* row = out->RowData(y);
    for (int x = 0; x < outWidth; ++x) {
      // Five source columns into two give 0..2 and 2..5 (end excluded), with no gap or overlap.
      // When enlarging, both ends can fall on the same column, and the max then keeps one pixel in
      // the box.
      const int x0 = from.x + x * from.width / outWidth;
      const int x1 = std::max(x0 + 1, from.x + (x + 1) * from.width / outWidth);
      uint64_t r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = &rgba[(static_cast<size_t>(sy) * width + sx) * 4];
          r += p[0] * p[3], g += p[1] * p[3], b += p[2] * p[3], a += p[3];
        }
      const uint64_t n = static_cast<uint64_t>(x1 - x0) * (y1 - y0);
      // Rounded to the nearest: (2v + d) / 2d.
      uint8_t* q = row + static_cast<size_t>(x) * 4;
      // An opaque red pixel beside a fully clear one: r = 65025, a = 255, n = 2, so red stays 255
      // and alpha becomes (510 + 2) / 4 = 128. A wholly clear box has a = 0 and would divide by
      // zero.
      q[0] = a ? static_cast<uint8_t>((2 * r + a) / (2 * a)) : 0;
      q[1] = a ? static_cast<uint8_t>((2 * g + a) / (2 * a)) : 0;
      q[2] = a ? static_cast<uint8_t>((2 * b + a) / (2 * a)) : 0;
      q[3] = static_cast<uint8_t>((2 * a + n) / (2 * n));
    }
  }
  out->MarkChanged(out->bounds());
  out->Apply();
  return out;
}

// Doesn't touch the file: the size is the caller's word, checked when the pixels are decoded.
// Plain `new` because make_shared can't reach the private constructor.
std::shared_ptr<Texture2D> Texture2D::FromFile(const std::string& path, int width, int height) {
  std::shared_ptr<Texture2D> t(new Texture2D());
  t->width_ = std::max(0, width);
  t->height_ = std::max(0, height);
  t->format_ = TextureFormat::ARGB32;
  t->file_ = path;
  t->loaded_ = false;
  return t;
}

// Const because readers trigger it. Moving `decoding_` out leaves it null, so after
// ReleaseUploadedPixels a fresh decoding can be started.
void Texture2D::EnsurePixels() const {
  if (loaded_) return;
  std::shared_ptr<ArtDecoding> d = std::move(decoding_);
  if (!d) {
    d = std::make_shared<ArtDecoding>();
    d->path = file_;
  }
  d->Finish();
  AdoptDecoded(*d);
}

bool Texture2D::IsStandIn() const {
  EnsurePixels();
  return standIn_;
}

// The decoded size must equal the size promised earlier, because callers have already laid things
// out by it. Either outcome counts as loaded, so a broken file is not tried again on each read.
void Texture2D::AdoptDecoded(ArtDecoding& d) const {
  const size_t bytes = static_cast<size_t>(width_) * height_ * 4;
  loaded_ = true;
  if (d.error.empty() && d.width == width_ && d.height == height_ && d.data.size() == bytes) {
    data_ = std::move(d.data);
    return;
  }
  const std::string why =
      d.error.empty() ? Log::Format("it is ", d.width, "x", d.height, " now, not ", width_, "x", height_) : d.error;
  Log::Error(Log::Format("art unreadable: ", file_, ": ", why, "; showing a stand-in"));
  // The checker of missing art, at the size the layout already has; nothing to decode again.
  data_.assign(bytes, 255);
  // Starts from white and zeroes the green byte in every other 8 × 8 cell, which makes it magenta:
  // (0,0) and (8,8) are magenta, (8,0) is white.
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if ((x / 8 + y / 8) % 2 == 0) data_[(static_cast<size_t>(y) * width_ + x) * 4 + 1] = 0;
  standIn_ = true;  // whoever reads these as data must not take the checker for art
  // Without a file the checker counts as made in code, so ReleaseUploadedPixels never drops it.
  file_.clear();
}

// Must run before data_ is written, since file art that isn't loaded may have no bytes there. Pass
// true when some old pixels survive the write; false when all are overwritten, which spares the
// decoding and only makes room.
void Texture2D::Detach(bool keepOld) {
  if (file_.empty()) return;
  if (keepOld) {
    EnsurePixels();
  } else if (!loaded_) {
    data_.assign(static_cast<size_t>(width_) * height_ * bytesPerPixel(), 0);
    loaded_ = true;
  }
  file_.clear();
  decoding_.reset();
}

// A new renderer changes the generation and an Apply changes the version; either makes the copy
// stale. Writes not yet applied don't.
bool Texture2D::gpuCurrent() const {
  const Renderer* r = Renderer::Current();
  return gpu_.texture && r && gpu_.generation == r->generation() && gpu_.version == version_;
}

// Replaces what is left of the budget instead of adding to it. Nothing else here refills it, so
// each deferring frame needs its own call.
void Texture2D::SetDeferredDrawing(bool on, long long newPixels) {
  Deferral& d = Deferred();
  d.on = on;
  d.budget = newPixels;
}

// Hands the finished count over and restarts at zero, so ArtLeftOutOfLastFrame stays steady while
// the next frame is counting.
void Texture2D::FrameDrawn() {
  Deferral& d = Deferred();
  d.lastLeftOut = std::exchange(d.leftOut, 0);
}

int Texture2D::ArtLeftOutOfLastFrame() { return Deferred().lastLeftOut; }

void Texture2D::WaitForBackgroundDecoding() { DecodePool::Get().WaitUntilIdle(); }

bool Texture2D::DrawingDeferred() { return Deferred().on; }

// A finished decoding counts although it hasn't been adopted yet; EnsurePixels then just takes it
// over.
bool Texture2D::pixelsReady() const { return loaded_ || (decoding_ && decoding_->done()); }

// Repeated calls are harmless: a decoding under way, pixels in memory or a current GPU copy each
// end it early. The frame number is set before the job is submitted, and PrepareToDraw compares
// against it.
void Texture2D::DecodeInBackground() const {
  if (file_.empty() || loaded_ || decoding_ || gpuCurrent()) return;
  const Renderer* r = Renderer::Current();
  decoding_ = std::make_shared<ArtDecoding>();
  decoding_->path = file_;
  decoding_->submittedInFrame = r ? r->framesDrawn() : 0;
  DecodePool::Get().Submit(decoding_);
}

// Answers true when the texture may be drawn now, with file pixels loaded if they have to be
// uploaded.
bool Texture2D::PrepareToDraw() const {
  const long long pixels = static_cast<long long>(width_) * height_;
  if (file_.empty()) {
    // Pictures made in code are in already; only a screenful uploaded for the first time
    // (a composed picture, its mask) waits for room, so a new scene's few of them don't all
    // land in one frame. Small ones (text, icons) show the frame they are made.
    if (!Deferred().on || pixels < kScreenfulMadeInCode || gpu_.texture) return true;
    Deferral& d = Deferred();
    if (d.budget <= 0) {
      ++d.leftOut;
      return false;
    }
    d.budget -= pixels;
    return true;
  }
  const Renderer* r = Renderer::Current();
  const long long frame = r ? r->framesDrawn() : 0;
  // Stamped before any refusal, so art still waiting for room counts as in use for
  // ReleaseIdleCopy.
  lastDrawn_ = frame;
  if (gpuCurrent()) return true;
  if (!Deferred().on) {
    EnsurePixels();
    return true;
  }
  Deferral& d = Deferred();
  // Art already in memory skips the one-frame wait but still pays for its upload below.
  if (!loaded_) {
    // Leaves `decoding_` set: the checks above have ruled out the other reasons for it to return
    // early.
    DecodeInBackground();
    // Art asked for in this frame shows from the next one on, and then within the frame's
    // room, waiting for its decoding if the threads are not done: what a frame shows depends
    // on the room alone, never on the threads' timing (the curtain opens on it).
    if (decoding_->submittedInFrame == frame) {
      ++d.leftOut;
      return false;
    }
  }
  if (d.budget <= 0) {
    ++d.leftOut;
    return false;
  }
  // The charge may push the budget below zero: with 300,000 left, a 1280 × 720 picture (921,600)
  // still gets in and leaves -621,600. Otherwise a picture larger than the whole room would never
  // show.
  d.budget -= pixels;
  EnsurePixels();
  return true;
}

// With `frames` 60 and a last draw at frame 100, the copy stays through frame 160 and goes at 161.
bool Texture2D::ReleaseIdleCopy(long long frames) {
  const Renderer* r = Renderer::Current();
  if (file_.empty() || !gpuCurrent() || !r || r->framesDrawn() - lastDrawn_ <= frames) return false;
  ReleaseGpu();
  return true;
}

// Swapping with an empty vector gives the memory back, which clear() would not. Clearing `loaded_`
// sends the next reader back through EnsurePixels.
bool Texture2D::ReleaseUploadedPixels() {
  if (file_.empty() || readable_ || !loaded_ || !gpuCurrent()) return false;
  std::vector<uint8_t>().swap(data_);
  loaded_ = false;
  return true;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  if (!file_.empty()) {
    EnsurePixels();
    // Keeps the pixels from now on; otherwise a caller reading pixel by pixel over several frames
    // could have the file decoded again and again.
    readable_ = true;
  }
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) return {255, 255, 255, data_[i]};
  const uint8_t* p = &data_[i * 4];
  return {p[0], p[1], p[2], p[3]};
}

std::vector<Color32> Texture2D::GetPixels32() const {
  if (!file_.empty()) {
    EnsurePixels();
    readable_ = true;
  }
  std::vector<Color32> out(static_cast<size_t>(width_) * height_);
  if (format_ == TextureFormat::Alpha8) {
    for (size_t i = 0; i < out.size(); ++i) out[i] = {255, 255, 255, data_[i]};
  } else if (!out.empty()) {
    std::memcpy(out.data(), data_.data(), data_.size());
  }
  return out;
}

// The size is checked before Detach, so a refused call leaves the texture following its file.
void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_) {
    Log::Error(Log::Format("Texture2D ", name, ": SetPixels32 got ", pixels.size(), " pixels for ", width_, "x",
                           height_, ", ignored"));
    return;
  }
  Detach(false);
  if (format_ == TextureFormat::Alpha8) {
    for (size_t i = 0; i < pixels.size(); ++i) data_[i] = pixels[i].a;
  } else if (!pixels.empty()) {
    std::memcpy(data_.data(), pixels.data(), data_.size());
  }
  Record(bounds());
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Detach(true);
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) {
    data_[i] = ToByte(c.a);
  } else {
    uint8_t* p = &data_[i * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
  }
  Record({x, y, 1, 1});
}

// Parts outside keep the clear colour they start with: with x = -1 and bw = 2, column 0 stays
// clear and column 1 reads pixel 0.
std::vector<Color> Texture2D::GetPixels(int x, int y, int bw, int bh) const {
  if (bw <= 0 || bh <= 0) return {};
  std::vector<Color> out(static_cast<size_t>(bw) * bh, Color::Clear());
  for (int j = 0; j < bh; ++j)
    for (int i = 0; i < bw; ++i) {
      const int px = x + i, py = y + j;
      if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
      out[static_cast<size_t>(j) * bw + i] = GetPixel32(px, py).ToColor();
    }
  return out;
}

void Texture2D::SetPixels(int x, int y, int bw, int bh, const std::vector<Color>& colors) {
  if (bw <= 0 || bh <= 0) return;
  if (colors.size() < static_cast<size_t>(bw) * bh) {
    Log::Error(Log::Format("Texture2D ", name, ": SetPixels got ", colors.size(), " colours for a ", bw, "x", bh,
                           " block, ignored"));
    return;
  }
  const RectInt block = RectInt::Intersect({x, y, bw, bh}, bounds());
  Detach(block != bounds());
  for (int py = block.y; py < block.y + block.height; ++py)
    for (int px = block.x; px < block.x + block.width; ++px) {
      // Indexed by the caller's block, not the clipped one: with x = -2, the texture's column 0
      // takes column 2 of `colors`.
      const Color& c = colors[static_cast<size_t>(py - y) * bw + (px - x)];
      const size_t i = static_cast<size_t>(py) * width_ + px;
      if (format_ == TextureFormat::Alpha8) {
        data_[i] = ToByte(c.a);
      } else {
        uint8_t* p = &data_[i * 4];
        p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
      }
    }
  Record(block);
}

bool Texture2D::LoadRawTextureData(const std::vector<uint8_t>& bytes) {
  return LoadRawTextureData(bytes.data(), bytes.size());
}

bool Texture2D::LoadRawTextureData(const uint8_t* bytes, size_t size) {
  if (size != static_cast<size_t>(width_) * height_ * bytesPerPixel()) {
    Log::Error(Log::Format("Texture2D ", name, ": LoadRawTextureData got ", size, " bytes, a ", width_, "x", height_,
                           format_ == TextureFormat::Alpha8 ? " Alpha8" : " ARGB32", " texture holds ",
                           static_cast<size_t>(width_) * height_ * bytesPerPixel()));
    return false;
  }
  Detach(false);
  // An empty texture accepts size 0, and `bytes` may then be null.
  if (size) std::memcpy(data_.data(), bytes, size);
  Record(bounds());
  return true;
}

void Texture2D::Fill(Color c) {
  Detach(false);
  const Color32 q = Color32::From(c);
  if (format_ == TextureFormat::Alpha8) {
    std::fill(data_.begin(), data_.end(), q.a);
  } else {
    for (size_t i = 0; i < data_.size(); i += 4) {
      data_[i] = q.r, data_[i + 1] = q.g, data_[i + 2] = q.b, data_[i + 3] = q.a;
    }
  }
  Record(bounds());
}

// The answer is kept per version, so it survives the pixels being released, and writes show in it
// only after an Apply.
bool Texture2D::IsSolidOpaque(Color32* colour) const {
  if (solidVersion_ != version_) {
    const size_t n = static_cast<size_t>(width_) * height_;
    // Art not decoded yet: a small file is cheap to look at now; a large one waits for its pixels.
    if (!pixelsLoaded()) {
      // Returns without stamping the version, so the question is looked at again once the pixels
      // are in.
      if (n > kSolidCheckAtApply) return false;
      EnsurePixels();
    }
    solidVersion_ = version_;
    solid_ = false;
    if (n > 0 && data_.size() == n * bytesPerPixel()) {
      if (format_ == TextureFormat::Alpha8) {
        solid_ = std::all_of(data_.begin(), data_.end(), [](uint8_t a) { return a == 255; });
        solidColour_ = {255, 255, 255, 255};
      } else {
        uint32_t first;
        std::memcpy(&first, data_.data(), 4);
        // Checking alpha on the first pixel is enough, as the others must match it byte for byte.
        solid_ = data_[3] == 255;
        for (size_t i = 4; solid_ && i < data_.size(); i += 4) solid_ = std::memcmp(&first, &data_[i], 4) == 0;
        solidColour_ = {data_[0], data_[1], data_[2], data_[3]};
      }
    }
  }
  if (solid_ && colour) *colour = solidColour_;
  return solid_;
}

// Copies from the active render target, or from the screen when none is active. Coordinates are
// rounded to whole pixels first.
void Texture2D::ReadPixels(Rect source, int destX, int destY) {
  Renderer* r = Renderer::Current();
  if (!r) {
    Log::Error("Texture2D::ReadPixels: no renderer (RenderModule::Install was not called); nothing read");
    return;
  }
  RectInt src{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
              static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
  // Only what lands inside this texture is read.
  const RectInt dest = RectInt::Intersect({destX, destY, src.width, src.height}, bounds());
  if (dest.empty()) return;
  // Moves the source by what was clipped off: destX = -3 with source x 10 and width 20 reads 17
  // columns from x 13.
  src.x += dest.x - destX;
  src.y += dest.y - destY;
  src.width = dest.width;
  src.height = dest.height;
  // Read in bands: a whole screen at once would hold two more screens of memory meanwhile.
  RenderTexture* from = RenderTexture::active();
  const int tw = from ? from->width() : r->width(), th = from ? from->height() : r->height();
  std::vector<Color32> px;
  // Tested as a whole before the bands start, so a source reaching outside the target is refused
  // with nothing written.
  if (RectInt::Intersect(src, {0, 0, tw, th}) != src) {
    r->ReadPixels(from, src, px);  // refused, with its log line
    return;
  }
  constexpr int kBandRows = 64;
  // 150 rows are read as 64, 64 and 22.
  for (int j0 = 0; j0 < dest.height; j0 += kBandRows) {
    const int rows = std::min(kBandRows, dest.height - j0);
    if (!r->ReadPixels(from, {src.x, src.y + j0, src.width, rows}, px)) {
      // The bands below j0 are already written and must be uploaded. When the first band fails,
      // the block is empty and Record ignores it.
      Record({dest.x, dest.y, dest.width, j0});
      return;
    }
    // Waits for the first successful read, so a failure there leaves file art tied to its file.
    if (j0 == 0) Detach(dest != bounds());
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < dest.width; ++i) {
        const Color32 c = px[static_cast<size_t>(j) * dest.width + i];
        const size_t k = static_cast<size_t>(dest.y + j0 + j) * width_ + dest.x + i;
        if (format_ == TextureFormat::Alpha8) {
          data_[k] = c.a;
        } else {
          uint8_t* p = &data_[k * 4];
          p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
      }
  }
  Record(dest);
}

}  // namespace sc
