#pragma once
// PNG files through cairo: premultiplied native-endian ARGB there, straight r,g,b,a rows
// bottom-up here.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

namespace sc {

class PngFile {
 public:
  /// An ARGB32 texture of the file; null with `error` set when it can't be read.
  static std::unique_ptr<Texture2D> Read(const std::string& path, std::string& error);
  /// `pixels`: width × height, rows bottom-up. False with `error` set when it can't be written.
  static bool Write(const std::string& path, int width, int height, const std::vector<Color32>& pixels,
                    std::string& error);
  static bool Write(const std::string& path, const Texture2D& texture, std::string& error);
};

}  // namespace sc
