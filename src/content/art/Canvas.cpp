/*
 * Owns a Cairo image and its drawing context, and writes the picture to a PNG at full size or
 * scaled through a second, smaller canvas.
 */
#include "content/art/Canvas.h"

namespace art {

// Members initialise in the order the class declares them, so surface has to come before cr there.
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

// Returns an empty string on success, otherwise the error text. A Cairo context keeps its first
// error, so this one check covers all earlier drawing.
std::string Canvas::WritePng(const std::string& path) const {
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    return std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr));
  }
  cairo_surface_flush(surface);
  cairo_status_t st = cairo_surface_write_to_png(surface, path.c_str());
  if (st != CAIRO_STATUS_SUCCESS) return std::string("cannot write PNG: ") + cairo_status_to_string(st);
  return {};
}

std::string Canvas::WriteScaledPng(const std::string& path, int w, int h) const {
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    return std::string("drawing failed: ") + cairo_status_to_string(cairo_status(cr));
  }
  if (w <= 0 || h <= 0) return "no size to scale to";
  cairo_surface_flush(surface);
  Canvas small(w, h);
  cairo_t* c = small.Cr();
  // Each axis scales on its own: a width of 1080 written at 540 gives 0.5. Other proportions
  // stretch the picture.
  cairo_scale(c, static_cast<double>(w) / width, static_cast<double>(h) / height);
  cairo_set_source_surface(c, surface, 0, 0);
  // GOOD averages every source pixel under a target one when shrinking: no shimmer or jaggies.
  cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
  // Pads the edge so the border pixels are not blended with transparency.
  cairo_pattern_set_extend(cairo_get_source(c), CAIRO_EXTEND_PAD);
  // Replaces the target's pixels, alpha included, instead of blending onto them.
  cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  cairo_paint(c);
  return small.WritePng(path);
}

}  // namespace art
