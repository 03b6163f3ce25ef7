#pragma once
// The generator's catalogue: every sprite with its family, size and drawing function.
#include <functional>
#include <string>
#include <vector>

#include <cairo.h>

#include "content/art/Rng.h"

namespace art {

using DrawFn = std::function<void(cairo_t*, Rng&)>;

/// A smaller copy of a sprite, scaled from its drawing, for where it is only shown small.
struct Thumbnail {
  std::string name;
  std::string family;
  int width = 0;
  int height = 0;
};

struct Sprite {
  std::string name;
  std::string family;
  int width = 0;
  int height = 0;
  DrawFn draw;
  std::vector<Thumbnail> thumbnails;
};

class SpriteList {
 public:
  void Add(std::string name, std::string family, int width, int height, DrawFn draw);
  /// Also writes `name` at width x height, scaled from sprite `of`. False if there is no `of`.
  bool AddThumbnail(const std::string& of, std::string name, std::string family, int width, int height);
  const std::vector<Sprite>& All() const { return sprites; }
  /// The first name (of a sprite or a thumbnail) that appears twice, or empty.
  std::string FindDuplicate() const;

 private:
  std::vector<Sprite> sprites;
};

}  // namespace art
