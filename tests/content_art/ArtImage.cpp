/*
 * Decodes a PNG with cairo into a plain array of premultiplied 32-bit pixels, which the measuring
 * methods then read. Load has to succeed first, as the size and pixels come from it. Single pixels
 * are handed out with straight colour, while pictures are compared by premultiplied averages on a
 * coarse grid that is built on first use and kept.
 */
#include "content_art/ArtImage.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

std::string ArtImage::Load(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    std::string err = cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    return err;
  }
  // Whatever format the PNG decoded to, paint it into ARGB32 so the reads below are uniform.
  width = cairo_image_surface_get_width(s);
  height = cairo_image_surface_get_height(s);
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, s, 0, 0);
  // SOURCE copies colour and alpha as they are instead of blending them over the target.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Cairo may still hold back drawing, so it must be flushed before the memory is read directly.
  cairo_surface_flush(argb);
  const unsigned char* data = cairo_image_surface_get_data(argb);
  const int stride = cairo_image_surface_get_stride(argb);
  pixels.resize(static_cast<size_t>(width) * height);
  // Rows are copied one by one because cairo may pad them, making the stride longer than width *
  // 4.
  for (int y = 0; y < height; ++y) std::memcpy(&pixels[static_cast<size_t>(y) * width], data + y * stride, width * 4);
  cairo_surface_destroy(argb);
  cairo_surface_destroy(s);
  return {};
}

// The caller must keep x and y inside the picture. Dividing by alpha undoes the premultiplying:
// 0x80400000 has alpha 128 and red 64, so red comes out as 0.5.
Rgba ArtImage::At(int x, int y) const {
  std::uint32_t p = pixels[static_cast<size_t>(y) * width + x];
  double a = (p >> 24) / 255.0;
  if (a <= 0) return {};
  return Rgba{((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a, a};
}

double ArtImage::CoveredFraction(double threshold) const {
  size_t n = 0;
  for (std::uint32_t p : pixels) n += (p >> 24) / 255.0 > threshold;
  return pixels.empty() ? 0 : static_cast<double>(n) / pixels.size();
}

std::vector<int> ArtImage::OpaqueBounds(double threshold) const {
  // The box starts inside out, so the first matching pixel sets all four sides. If none matches,
  // it stays that way and the result is empty.
  int x0 = width, y0 = height, x1 = 0, y1 = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if ((pixels[static_cast<size_t>(y) * width + x] >> 24) / 255.0 > threshold) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
    }
  }
  if (x1 <= x0) return {};
  return {x0, y0, x1, y1};
}

const std::vector<double>& ArtImage::Grid() const {
  if (!grid.empty() || width == 0) return grid;
  grid.assign(kGrid * kGrid * 4, 0.0);
  for (int gy = 0; gy < kGrid; ++gy) {
    // A picture under 64 pixels has fewer rows than blocks, so the maximum gives each block at
    // least one row.
    const int y0 = gy * height / kGrid, y1 = std::max(y0 + 1, (gy + 1) * height / kGrid);
    for (int gx = 0; gx < kGrid; ++gx) {
      const int x0 = gx * width / kGrid, x1 = std::max(x0 + 1, (gx + 1) * width / kGrid);
      double sum[4] = {0, 0, 0, 0};
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          std::uint32_t p = pixels[static_cast<size_t>(y) * width + x];
          // Channel 0 is the lowest byte, blue, and channel 3 is alpha.
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (c * 8)) & 0xFF;
        }
      }
      for (int c = 0; c < 4; ++c) grid[(gy * kGrid + gx) * 4 + c] = sum[c] / ((x1 - x0) * (y1 - y0)) / 255.0;
    }
  }
  return grid;
}

double ArtImage::Difference(const ArtImage& a, const ArtImage& b, bool mirrorB) {
  // Block averages on a coarse grid, so sizes may differ and noise does not count; only blocks
  // where either picture has something are compared, so small pictures count as much as big ones.
  const std::vector<double>&ga = a.Grid(), &gb = b.Grid();
  double total = 0;
  int used = 0;
  for (int gy = 0; gy < kGrid; ++gy) {
    for (int gx = 0; gx < kGrid; ++gx) {
      const double* pa = &ga[(gy * kGrid + gx) * 4];
      const double* pb = &gb[(gy * kGrid + (mirrorB ? kGrid - 1 - gx : gx)) * 4];
      if (pa[3] < 0.02 && pb[3] < 0.02) continue;  // channel 3 is alpha
      ++used;
      for (int c = 0; c < 4; ++c) total += std::fabs(pa[c] - pb[c]);
    }
  }
  return used == 0 ? 0 : total / (used * 4);
}
