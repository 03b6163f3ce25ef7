#include "platform/render/MaskedComposite.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {
// Bilinear weights in steps of 1/2048: a mask byte times two weights still fits 32 bits.
constexpr int kWeightBits = 11;
constexpr uint32_t kOne = 1u << kWeightBits;

uint32_t Weight(float t) { return static_cast<uint32_t>(std::lround(t * static_cast<float>(kOne))); }

// (alpha × m + 127) / 255, without the division: exact for every pair of bytes.
uint8_t Times(uint32_t alpha, uint32_t m) {
  const uint32_t t = alpha * m + 127;
  return static_cast<uint8_t>((t + 1 + (t >> 8)) >> 8);
}

// One row of the block: the image's colours into `out` (white for an Alpha8 image) and its
// alpha into the `alpha` plane, which the mask then scales into `out`.
inline void CopyColours(uint8_t* out, const uint8_t* p, uint8_t* alpha, size_t bw, bool imageAlpha8) {
  for (size_t i = 0; i < bw; ++i) {
    uint8_t* o = out + i * 4;
    if (imageAlpha8) {
      o[0] = o[1] = o[2] = 255;
    } else {
      o[0] = p[i * 4], o[1] = p[i * 4 + 1], o[2] = p[i * 4 + 2];
      alpha[i] = p[i * 4 + 3];
    }
  }
}
}  // namespace

const std::shared_ptr<Texture2D>& MaskedComposite::Compose(const std::shared_ptr<Texture2D>& image,
                                                           const std::shared_ptr<Texture2D>& mask, Rect maskArea) {
  lastComposed_.clear();
  if (!image || !mask || image->width() == 0 || image->height() == 0 || mask->width() == 0 || mask->height() == 0) {
    result_.reset();
    imagePtr_ = maskPtr_ = nullptr;
    return result_;
  }
  const RectInt all = image->bounds();
  bool full = !result_ || result_->width() != image->width() || result_->height() != image->height();
  // A different texture at the same address must not pass for the old one.
  full = full || image.get() != imagePtr_ || image_.lock() != image || mask.get() != maskPtr_ || mask_.lock() != mask;
  full = full || maskArea != maskArea_;
  maskArea_ = maskArea;
  std::vector<RectInt> blocks;  // the image's own changes: every channel
  std::vector<RectInt> masked;  // what only the mask changed: the alpha
  if (!full) {
    std::vector<RectInt> changed;
    if (!image->ChangesSince(imageVersion_, changed)) full = true;
    blocks = changed;
    if (!full && !mask->ChangesSince(maskVersion_, changed)) full = true;
    if (!full) {
      // Mask pixels → the image pixels that sample them.
      const double sx = image->width() / (static_cast<double>(maskArea.width) * mask->width());
      const double sy = image->height() / (static_cast<double>(maskArea.height) * mask->height());
      const double ox = static_cast<double>(maskArea.x) * mask->width(), oy = static_cast<double>(maskArea.y) * mask->height();
      // Blending between cells, an image pixel reads the cells on both sides of where it
      // samples: up to half a cell and half a pixel more on each side (all of it at the
      // mask's edges, where the samples are clamped).
      const bool sameSize = maskArea == Rect{0, 0, 1, 1} && image->width() == mask->width() &&
                            image->height() == mask->height();
      const bool blend = !sameSize && mask->filterMode == FilterMode::Bilinear;
      constexpr int kFar = 1 << 24;  // past any image's edge
      auto from = [&](int cell, double offset, double scale) {
        if (!blend) return static_cast<int>(std::floor((cell - offset) * scale)) - 1;
        return cell <= 0 ? -kFar
                         : static_cast<int>(std::floor((cell - 0.5 - offset) * scale - 0.5 - 1e-4));
      };
      auto to = [&](int cellEnd, int cells, double offset, double scale) {
        if (!blend) return static_cast<int>(std::ceil((cellEnd - offset) * scale)) + 1;
        return cellEnd >= cells ? kFar
                                : static_cast<int>(std::ceil((cellEnd + 0.5 - offset) * scale - 0.5 + 1e-4));
      };
      for (const RectInt& m : changed) {
        const int x0 = from(m.x, ox, sx), y0 = from(m.y, oy, sy);
        const int x1 = to(m.x + m.width, mask->width(), ox, sx), y1 = to(m.y + m.height, mask->height(), oy, sy);
        const RectInt b = RectInt::Intersect({x0, y0, x1 - x0, y1 - y0}, all);
        if (!b.empty()) masked.push_back(b);
      }
    }
  }
  if (full) {
    if (!result_ || result_->width() != image->width() || result_->height() != image->height())
      result_ = std::make_shared<Texture2D>(image->width(), image->height(), TextureFormat::ARGB32);
    blocks.assign(1, all);
    masked.clear();
  }
  result_->filterMode = image->filterMode;
  result_->name = image->name + "+mask";
  for (const RectInt& b : blocks) ComposeBlock(*image, *mask, b, false);
  for (const RectInt& b : masked) ComposeBlock(*image, *mask, b, true);
  if (!blocks.empty() || !masked.empty()) result_->Apply();
  lastComposed_ = std::move(blocks);
  lastComposed_.insert(lastComposed_.end(), masked.begin(), masked.end());
  image_ = image;
  mask_ = mask;
  imagePtr_ = image.get();
  maskPtr_ = mask.get();
  imageVersion_ = image->version();
  maskVersion_ = mask->version();
  return result_;
}

void MaskedComposite::ComposeBlock(const Texture2D& image, const Texture2D& mask, RectInt block, bool alphaOnly) {
  block = RectInt::Intersect(block, image.bounds());
  if (block.empty()) return;
  const int iw = image.width(), ih = image.height();
  const int mw = mask.width(), mh = mask.height();
  const bool whole = maskArea_ == Rect{0, 0, 1, 1};
  const bool sameSize = whole && iw == mw && ih == mh;
  const bool bilinear = !sameSize && mask.filterMode == FilterMode::Bilinear;
  // Mask cells per image pixel, and the mask cell under the image's lower-left corner.
  const float sx = maskArea_.width * static_cast<float>(mw) / iw, sy = maskArea_.height * static_cast<float>(mh) / ih;
  const float ox = whole ? 0.0f : maskArea_.x * static_cast<float>(mw);
  const float oy = whole ? 0.0f : maskArea_.y * static_cast<float>(mh);
  const uint8_t* maskBytes = mask.GetRawTextureData().data();
  const size_t mbpp = mask.format() == TextureFormat::Alpha8 ? 1 : 4;
  const size_t maskAlpha = mbpp - 1;  // the alpha byte of a mask pixel

  // Where each column and row of the block samples the mask (the same float steps as ever,
  // once per column and once per row), as two cells and the weight of the second.
  struct Sample {
    int first, second;
    uint32_t weight;
  };
  auto sample = [&](int i, float scale, float offset, int cells) -> Sample {
    if (sameSize) return {i, i, 0};
    if (!bilinear) {
      const int c = std::clamp(static_cast<int>(offset + (i + 0.5f) * scale), 0, cells - 1);
      return {c, c, 0};
    }
    const float f = std::clamp(offset + (i + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(cells - 1));
    const int c = static_cast<int>(f);
    return {c, std::min(c + 1, cells - 1), Weight(f - static_cast<float>(c))};
  };
  const size_t bw = static_cast<size_t>(block.width);
  x0_.resize(bw);
  x1_.resize(bw);
  wx_.resize(bw);
  for (size_t i = 0; i < bw; ++i) {
    const Sample s = sample(block.x + static_cast<int>(i), sx, ox, mw);
    x0_[i] = s.first, x1_[i] = s.second, wx_[i] = s.weight;
  }
  // The mask rows the block's rows sample, each blended across at the block's columns.
  const int firstRow = sample(block.y, sy, oy, mh).first, lastRow = sample(block.y + block.height - 1, sy, oy, mh).second;
  columns_.resize(static_cast<size_t>(lastRow - firstRow + 1) * bw);
  for (int r = firstRow; r <= lastRow; ++r) {
    const uint8_t* m = maskBytes + static_cast<size_t>(r) * mw * mbpp + maskAlpha;
    uint32_t* out = &columns_[static_cast<size_t>(r - firstRow) * bw];
    for (size_t i = 0; i < bw; ++i)
      out[i] = m[x0_[i] * mbpp] * (kOne - wx_[i]) + m[x1_[i] * mbpp] * wx_[i];
  }

  const uint8_t* src = image.GetRawTextureData().data();
  const bool imageAlpha8 = image.format() == TextureFormat::Alpha8;
  const size_t stride = imageAlpha8 ? 1 : 4;
  if (!imageAlpha8 && imageAlpha_.size() != static_cast<size_t>(iw) * ih) {
    imageAlpha_.resize(static_cast<size_t>(iw) * ih);
    alphaOnly = false;  // the plane is new: fill it first
  }
  for (int y = block.y; y < block.y + block.height; ++y) {
    const Sample s = sample(y, sy, oy, mh);
    const uint32_t* h0 = &columns_[static_cast<size_t>(s.first - firstRow) * bw];
    const uint32_t* h1 = &columns_[static_cast<size_t>(s.second - firstRow) * bw];
    const uint32_t w1 = s.weight, w0 = kOne - s.weight;
    uint8_t* out = result_->RowData(y) + static_cast<size_t>(block.x) * 4;
    const uint8_t* p = src + (static_cast<size_t>(y) * iw + block.x) * stride;
    uint8_t* alpha = imageAlpha8 ? nullptr : &imageAlpha_[static_cast<size_t>(y) * iw + block.x];
    if (!alphaOnly) CopyColours(out, p, alpha, bw, imageAlpha8);
    const uint8_t* a = imageAlpha8 ? p : alpha;
    for (size_t i = 0; i < bw; ++i) {
      const uint32_t m = (h0[i] * w0 + h1[i] * w1 + (1u << (2 * kWeightBits - 1))) >> (2 * kWeightBits);
      out[i * 4 + 3] = Times(a[i], m);
    }
  }
  result_->MarkChanged(block);
}

}  // namespace sc
