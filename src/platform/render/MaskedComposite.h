#pragma once
// An image with a mask applied, re-composed only where the mask or the image changed.
#include <memory>
#include <vector>

#include "platform/render/Texture2D.h"

namespace sc {

/// Keeps image × mask in a texture of the image's size: colour of the image, alpha = image
/// alpha × mask alpha, the mask sampled at the image's texture coordinates (scaled when the
/// sizes differ). After the first composition only the blocks that the Applies of the mask
/// (or the image) reported are composed again.
class MaskedComposite {
 public:
  MaskedComposite() = default;
  MaskedComposite(const MaskedComposite&) = delete;
  MaskedComposite& operator=(const MaskedComposite&) = delete;

  /// Brings the composed texture up to date and returns it; null when either input is null.
  const std::shared_ptr<Texture2D>& Compose(const std::shared_ptr<Texture2D>& image,
                                            const std::shared_ptr<Texture2D>& mask);
  const std::shared_ptr<Texture2D>& result() const { return result_; }
  /// The blocks (image pixels) the last Compose wrote; empty when nothing changed.
  const std::vector<RectInt>& lastComposed() const { return lastComposed_; }

 private:
  void ComposeBlock(const Texture2D& image, const Texture2D& mask, RectInt block);

  std::shared_ptr<Texture2D> result_;
  std::weak_ptr<Texture2D> image_, mask_;
  const Texture2D* imagePtr_ = nullptr;
  const Texture2D* maskPtr_ = nullptr;
  uint64_t imageVersion_ = 0, maskVersion_ = 0;
  std::vector<RectInt> lastComposed_;
};

}  // namespace sc
