#pragma once
// One sprite's drawing surface: an ARGB32 cairo image that owns its context.
#include <string>

#include <cairo.h>

namespace art {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Cr() const { return cr; }
  int Width() const { return width; }
  int Height() const { return height; }
  /// Empty string on success, otherwise what went wrong.
  std::string WritePng(const std::string& path) const;
  /// The drawing scaled to width x height (stretched if the shape differs), as a PNG.
  std::string WriteScaledPng(const std::string& path, int width, int height) const;

 private:
  int width;
  int height;
  cairo_surface_t* surface;
  cairo_t* cr;
};

}  // namespace art
