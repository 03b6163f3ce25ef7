#pragma once
// PNG files through libpng: straight r, g, b, a bytes in memory, rows bottom-up here, top-down
// in the file.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

namespace sc {

class PngFile {
 public:
  /// Larger pictures are refused before anything is allocated (a damaged header can claim
  /// billions of pixels).
  static constexpr long long kMaxPixels = 8192LL * 8192;

  /// An ARGB32 texture of the file (any PNG colour type and depth); null with `error` saying
  /// what is wrong (one line, without the path) when it can't be read.
  static std::unique_ptr<Texture2D> Read(const std::string& path, std::string& error);
  /// `pixels`: width × height, rows bottom-up. Written fast (deflate level 1, the Sub filter):
  /// screenshots are many and large. False with `error` set when it can't be written.
  static bool Write(const std::string& path, int width, int height, const std::vector<Color32>& pixels,
                    std::string& error);
  static bool Write(const std::string& path, const Texture2D& texture, std::string& error);
};

}  // namespace sc
