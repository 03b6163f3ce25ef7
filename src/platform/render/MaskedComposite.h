#pragma once
// An image with a mask applied, re-composed only where the mask or the image changed.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture2D.h"

namespace sc {

/// Keeps image × mask in a texture of the image's size: colour of the image, alpha = image
/// alpha × mask alpha, the mask sampled at the image's texture coordinates (scaled when the
/// sizes differ). After the first composition only the blocks that the Applies of the mask
/// (or the image) reported are composed again; where only the mask changed, only the alpha.
/// The image may lie over a part of the mask only (`maskArea`, in fractions of the mask).
/// Integer arithmetic throughout: a bite re-composes some 80,000 pixels.
class MaskedComposite {
 public:
  MaskedComposite() = default;
  MaskedComposite(const MaskedComposite&) = delete;
  MaskedComposite& operator=(const MaskedComposite&) = delete;

  /// Brings the composed texture up to date and returns it; null when either input is null.
  const std::shared_ptr<Texture2D>& Compose(const std::shared_ptr<Texture2D>& image,
                                            const std::shared_ptr<Texture2D>& mask, Rect maskArea = {0, 0, 1, 1});
  const std::shared_ptr<Texture2D>& result() const { return result_; }
  /// The blocks (image pixels) the last Compose wrote; empty when nothing changed.
  const std::vector<RectInt>& lastComposed() const { return lastComposed_; }

 private:
  void ComposeBlock(const Texture2D& image, const Texture2D& mask, RectInt block, bool alphaOnly);

  // Per-block scratch: for each column of the block, the mask columns it samples and the
  // weight of the right one; for each mask column, the blend of its two rows.
  std::vector<int> x0_, x1_;
  std::vector<uint32_t> wx_, columns_;
  // The image's alpha alone, kept up to date with it: a bite reads a quarter of the bytes.
  std::vector<uint8_t> imageAlpha_;

  std::shared_ptr<Texture2D> result_;
  std::weak_ptr<Texture2D> image_, mask_;
  const Texture2D* imagePtr_ = nullptr;
  const Texture2D* maskPtr_ = nullptr;
  uint64_t imageVersion_ = 0, maskVersion_ = 0;
  Rect maskArea_{0, 0, 1, 1};
  std::vector<RectInt> lastComposed_;
};

}  // namespace sc
