#include "platform/render/MaskedComposite.h"

#include <algorithm>
#include <cmath>

namespace sc {
namespace {
uint8_t MaskAt(const Texture2D& mask, int mx, int my) {
  const int w = mask.width();
  const size_t i = static_cast<size_t>(my) * w + mx;
  const auto& d = mask.GetRawTextureData();
  return mask.format() == TextureFormat::Alpha8 ? d[i] : d[i * 4 + 3];
}
}  // namespace

const std::shared_ptr<Texture2D>& MaskedComposite::Compose(const std::shared_ptr<Texture2D>& image,
                                                           const std::shared_ptr<Texture2D>& mask) {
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
  std::vector<RectInt> blocks;
  if (!full) {
    std::vector<RectInt> changed;
    if (!image->ChangesSince(imageVersion_, changed)) full = true;
    blocks = changed;
    if (!full && !mask->ChangesSince(maskVersion_, changed)) full = true;
    if (!full) {
      // Mask pixels → the image pixels that sample them (one more on each side for bilinear).
      const double sx = static_cast<double>(image->width()) / mask->width();
      const double sy = static_cast<double>(image->height()) / mask->height();
      for (const RectInt& m : changed) {
        const int x0 = static_cast<int>(std::floor(m.x * sx)) - 1;
        const int y0 = static_cast<int>(std::floor(m.y * sy)) - 1;
        const int x1 = static_cast<int>(std::ceil((m.x + m.width) * sx)) + 1;
        const int y1 = static_cast<int>(std::ceil((m.y + m.height) * sy)) + 1;
        const RectInt b = RectInt::Intersect({x0, y0, x1 - x0, y1 - y0}, all);
        if (!b.empty()) blocks.push_back(b);
      }
    }
  }
  if (full) {
    if (!result_ || result_->width() != image->width() || result_->height() != image->height())
      result_ = std::make_shared<Texture2D>(image->width(), image->height(), TextureFormat::ARGB32);
    blocks.assign(1, all);
  }
  result_->filterMode = image->filterMode;
  result_->name = image->name + "+mask";
  for (const RectInt& b : blocks) ComposeBlock(*image, *mask, b);
  if (!blocks.empty()) result_->Apply();
  lastComposed_ = std::move(blocks);
  image_ = image;
  mask_ = mask;
  imagePtr_ = image.get();
  maskPtr_ = mask.get();
  imageVersion_ = image->version();
  maskVersion_ = mask->version();
  return result_;
}

void MaskedComposite::ComposeBlock(const Texture2D& image, const Texture2D& mask, RectInt block) {
  const int iw = image.width(), ih = image.height();
  const int mw = mask.width(), mh = mask.height();
  const bool sameSize = iw == mw && ih == mh;
  const bool bilinear = mask.filterMode == FilterMode::Bilinear;
  const float sx = static_cast<float>(mw) / iw, sy = static_cast<float>(mh) / ih;
  const auto& src = image.GetRawTextureData();
  const bool imageAlpha8 = image.format() == TextureFormat::Alpha8;
  for (int y = block.y; y < block.y + block.height; ++y) {
    uint8_t* out = result_->RowData(y);
    for (int x = block.x; x < block.x + block.width; ++x) {
      int m;
      if (sameSize) {
        m = MaskAt(mask, x, y);
      } else if (!bilinear) {
        const int mx = std::min(mw - 1, static_cast<int>((x + 0.5f) * sx));
        const int my = std::min(mh - 1, static_cast<int>((y + 0.5f) * sy));
        m = MaskAt(mask, mx, my);
      } else {
        const float fx = std::clamp((x + 0.5f) * sx - 0.5f, 0.0f, static_cast<float>(mw - 1));
        const float fy = std::clamp((y + 0.5f) * sy - 0.5f, 0.0f, static_cast<float>(mh - 1));
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const int x1 = std::min(x0 + 1, mw - 1), y1 = std::min(y0 + 1, mh - 1);
        const float tx = fx - x0, ty = fy - y0;
        const float top = MaskAt(mask, x0, y1) * (1 - tx) + MaskAt(mask, x1, y1) * tx;
        const float bottom = MaskAt(mask, x0, y0) * (1 - tx) + MaskAt(mask, x1, y0) * tx;
        m = static_cast<int>(std::lround(bottom * (1 - ty) + top * ty));
      }
      const size_t i = static_cast<size_t>(y) * iw + x;
      uint8_t* o = out + static_cast<size_t>(x) * 4;
      if (imageAlpha8) {
        o[0] = o[1] = o[2] = 255;
        o[3] = static_cast<uint8_t>((src[i] * m + 127) / 255);
      } else {
        const uint8_t* p = &src[i * 4];
        o[0] = p[0], o[1] = p[1], o[2] = p[2];
        o[3] = static_cast<uint8_t>((p[3] * m + 127) / 255);
      }
    }
  }
  result_->MarkChanged(block);
}

}  // namespace sc
