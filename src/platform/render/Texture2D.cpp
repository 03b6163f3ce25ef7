#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace sc {
namespace {
// How many Applies a late reader (the GPU copy, a composite) can catch up on block by block.
constexpr size_t kHistory = 32;
// More blocks than this between two Applies are merged into their bounding box.
constexpr size_t kMaxPending = 16;
// Textures up to this many pixels are checked for one solid colour at Apply (panels,
// dimmers: an 8 × 8 white square stretched over the screen).
constexpr size_t kSolidCheckAtApply = 64 * 64;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

RectInt RectInt::Intersect(const RectInt& a, const RectInt& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

RectInt RectInt::Union(const RectInt& a, const RectInt& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Texture2D::Texture2D(int width, int height, TextureFormat format) { Reinitialize(width, height, format); }

Texture2D::~Texture2D() { ReleaseGpu(); }

Texture2D::Texture2D(Texture2D&& o) noexcept
    : name(std::move(o.name)),
      filterMode(o.filterMode),
      width_(o.width_),
      height_(o.height_),
      format_(o.format_),
      data_(std::move(o.data_)),
      pending_(std::move(o.pending_)),
      history_(std::move(o.history_)),
      version_(o.version_),
      historyFloor_(o.historyFloor_),
      gpu_(std::exchange(o.gpu_, {})),
      solidVersion_(o.solidVersion_),
      solid_(o.solid_),
      solidColour_(o.solidColour_) {
  o.width_ = o.height_ = 0;
}

Texture2D& Texture2D::operator=(Texture2D&& o) noexcept {
  if (this == &o) return *this;
  ReleaseGpu();
  name = std::move(o.name);
  filterMode = o.filterMode;
  width_ = std::exchange(o.width_, 0);
  height_ = std::exchange(o.height_, 0);
  format_ = o.format_;
  data_ = std::move(o.data_);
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
  width_ = width;
  height_ = height;
  format_ = format;
  data_.assign(static_cast<size_t>(width) * height * bytesPerPixel(), 0);
  pending_.clear();
  history_.clear();
  ++version_;
  historyFloor_ = version_;  // readers of the old pixels start over
}

void Texture2D::Record(RectInt block) {
  block = RectInt::Intersect(block, bounds());
  if (block.empty()) return;
  if (block == bounds()) {
    pending_.assign(1, block);
    return;
  }
  for (auto& p : pending_)
    if (RectInt::Intersect(p, block) == block) return;  // already covered
  pending_.push_back(block);
  if (pending_.size() > kMaxPending) {
    RectInt all;
    for (auto& p : pending_) all = RectInt::Union(all, p);
    pending_.assign(1, all);
  }
}

void Texture2D::MarkChanged(RectInt block) { Record(block); }

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) return {255, 255, 255, data_[i]};
  const uint8_t* p = &data_[i * 4];
  return {p[0], p[1], p[2], p[3]};
}

std::vector<Color32> Texture2D::GetPixels32() const {
  std::vector<Color32> out(static_cast<size_t>(width_) * height_);
  if (format_ == TextureFormat::Alpha8) {
    for (size_t i = 0; i < out.size(); ++i) out[i] = {255, 255, 255, data_[i]};
  } else if (!out.empty()) {
    std::memcpy(out.data(), data_.data(), data_.size());
  }
  return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != static_cast<size_t>(width_) * height_) {
    Log::Error(Log::Format("Texture2D ", name, ": SetPixels32 got ", pixels.size(), " pixels for ", width_, "x",
                           height_, ", ignored"));
    return;
  }
  if (format_ == TextureFormat::Alpha8) {
    for (size_t i = 0; i < pixels.size(); ++i) data_[i] = pixels[i].a;
  } else if (!pixels.empty()) {
    std::memcpy(data_.data(), pixels.data(), data_.size());
  }
  Record(bounds());
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const size_t i = static_cast<size_t>(y) * width_ + x;
  if (format_ == TextureFormat::Alpha8) {
    data_[i] = ToByte(c.a);
  } else {
    uint8_t* p = &data_[i * 4];
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
  }
  Record({x, y, 1, 1});
}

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
  for (int py = block.y; py < block.y + block.height; ++py)
    for (int px = block.x; px < block.x + block.width; ++px) {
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
  if (size != data_.size()) {
    Log::Error(Log::Format("Texture2D ", name, ": LoadRawTextureData got ", size, " bytes, a ", width_, "x", height_,
                           format_ == TextureFormat::Alpha8 ? " Alpha8" : " ARGB32", " texture holds ", data_.size()));
    return false;
  }
  if (size) std::memcpy(data_.data(), bytes, size);
  Record(bounds());
  return true;
}

void Texture2D::Fill(Color c) {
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

void Texture2D::Apply() {
  ++version_;
  history_.push_back({version_, std::move(pending_)});
  pending_.clear();
  if (history_.size() > kHistory) {
    historyFloor_ = history_.front().version;
    history_.erase(history_.begin());
  }
  if (static_cast<size_t>(width_) * height_ <= kSolidCheckAtApply) IsSolidOpaque();
}

bool Texture2D::IsSolidOpaque(Color32* colour) const {
  if (solidVersion_ != version_) {
    solidVersion_ = version_;
    solid_ = false;
    const size_t n = static_cast<size_t>(width_) * height_;
    if (n > 0 && data_.size() == n * bytesPerPixel()) {
      if (format_ == TextureFormat::Alpha8) {
        solid_ = std::all_of(data_.begin(), data_.end(), [](uint8_t a) { return a == 255; });
        solidColour_ = {255, 255, 255, 255};
      } else {
        uint32_t first;
        std::memcpy(&first, data_.data(), 4);
        solid_ = data_[3] == 255;
        for (size_t i = 4; solid_ && i < data_.size(); i += 4) solid_ = std::memcmp(&first, &data_[i], 4) == 0;
        solidColour_ = {data_[0], data_[1], data_[2], data_[3]};
      }
    }
  }
  if (solid_ && colour) *colour = solidColour_;
  return solid_;
}

bool Texture2D::ChangesSince(uint64_t since, std::vector<RectInt>& out) const {
  out.clear();
  if (since >= version_) return true;
  if (since < historyFloor_) return false;
  for (auto& a : history_)
    if (a.version > since) out.insert(out.end(), a.blocks.begin(), a.blocks.end());
  return true;
}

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
  src.x += dest.x - destX;
  src.y += dest.y - destY;
  src.width = dest.width;
  src.height = dest.height;
  std::vector<Color32> px;
  if (!r->ReadPixels(RenderTexture::active(), src, px)) return;
  for (int j = 0; j < dest.height; ++j)
    for (int i = 0; i < dest.width; ++i) {
      const Color32 c = px[static_cast<size_t>(j) * dest.width + i];
      const size_t k = static_cast<size_t>(dest.y + j) * width_ + dest.x + i;
      if (format_ == TextureFormat::Alpha8) {
        data_[k] = c.a;
      } else {
        uint8_t* p = &data_[k * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
    }
  Record(dest);
}

}  // namespace sc
