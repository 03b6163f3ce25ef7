#pragma once
// The generator's catalogue: every sprite with its family, size and drawing function.
#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

#include "content/art/Rng.h"

namespace art {

using DrawFn = std::function<void(cairo_t*, Rng&)>;

struct Sprite {
  std::string name;
  std::string family;
  int width = 0;
  int height = 0;
  DrawFn draw;
};

class SpriteList {
 public:
  void Add(std::string name, std::string family, int width, int height, DrawFn draw);
  const std::vector<Sprite>& All() const { return sprites; }
  /// The first name that appears twice, or empty.
  std::string FindDuplicate() const;

 private:
  std::vector<Sprite> sprites;
};

}  // namespace art
