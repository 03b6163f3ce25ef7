#include "platform/render/PngFile.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace sc {

std::unique_ptr<Texture2D> PngFile::Read(const std::string& path, std::string& error) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const cairo_format_t fmt = cairo_image_surface_get_format(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  if (!data || (fmt != CAIRO_FORMAT_ARGB32 && fmt != CAIRO_FORMAT_RGB24 && fmt != CAIRO_FORMAT_A8)) {
    error = "unsupported pixel layout";
    cairo_surface_destroy(s);
    return nullptr;
  }
  auto tex = std::make_unique<Texture2D>(w, h, TextureFormat::ARGB32);
  for (int y = 0; y < h; ++y) {
    const unsigned char* src = data + static_cast<size_t>(h - 1 - y) * stride;  // cairo's rows go top-down
    uint8_t* dst = tex->RowData(y);
    for (int x = 0; x < w; ++x, dst += 4) {
      if (fmt == CAIRO_FORMAT_A8) {
        dst[0] = dst[1] = dst[2] = 255;
        dst[3] = src[x];
        continue;
      }
      uint32_t p;
      std::memcpy(&p, src + x * 4, 4);
      const uint32_t a = fmt == CAIRO_FORMAT_RGB24 ? 255 : p >> 24;
      uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (a != 0 && a != 255) {
        // Undo cairo's premultiplication, rounding to nearest.
        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
      }
      dst[0] = static_cast<uint8_t>(r), dst[1] = static_cast<uint8_t>(g), dst[2] = static_cast<uint8_t>(b);
      dst[3] = static_cast<uint8_t>(a);
    }
  }
  cairo_surface_destroy(s);
  tex->MarkChanged(tex->bounds());
  tex->Apply();
  return tex;
}

bool PngFile::Write(const std::string& path, int w, int h, const std::vector<Color32>& pixels, std::string& error) {
  if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * h) {
    error = "no pixels to write";
    return false;
  }
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
  std::vector<unsigned char> buf(static_cast<size_t>(stride) * h);
  for (int y = 0; y < h; ++y) {
    const Color32* src = &pixels[static_cast<size_t>(h - 1 - y) * w];  // top row first for cairo
    unsigned char* row = buf.data() + static_cast<size_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      const Color32 c = src[x];
      const uint32_t a = c.a;
      const uint32_t r = (c.r * a + 127) / 255, g = (c.g * a + 127) / 255, b = (c.b * a + 127) / 255;
      const uint32_t p = (a << 24) | (r << 16) | (g << 8) | b;
      std::memcpy(row + x * 4, &p, 4);
    }
  }
  cairo_surface_t* s = cairo_image_surface_create_for_data(buf.data(), CAIRO_FORMAT_ARGB32, w, h, stride);
  cairo_status_t st = cairo_surface_status(s);
  if (st == CAIRO_STATUS_SUCCESS) st = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(st);
    return false;
  }
  return true;
}

bool PngFile::Write(const std::string& path, const Texture2D& texture, std::string& error) {
  return Write(path, texture.width(), texture.height(), texture.GetPixels32(), error);
}

}  // namespace sc
