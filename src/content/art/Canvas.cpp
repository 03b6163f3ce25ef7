#include "content/art/Canvas.h"

namespace art {

Canvas::Canvas(int width, int height)
    : width(width), height(height), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface)) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

std::string Canvas::WritePng(const std::string& path) const {
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    return std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr));
  }
  cairo_surface_flush(surface);
  cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) return std::string("cannot write PNG: ") + cairo_status_to_string(st);
  return {};
}

}  // namespace art
