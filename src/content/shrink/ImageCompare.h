#pragma once
// Reading and writing RGBA PNGs, and how alike two pictures look: what the browser's lighter
// copy of the art is chosen by (sugarcloud_artshrink) and checked with (tests/content_shrink).
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sc::shrink {

struct Rgba {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // straight alpha, 4 bytes a pixel
};

inline bool ReadPng(const std::string& path, Rgba& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  return true;
}

/// RGBA at zlib's smallest setting, every row filter tried.
inline bool WritePngSmallest(const std::string& path, const Rgba& in) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info;
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  else if (ok) {
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_set_IHDR(png, info, static_cast<png_uint_32>(in.width), static_cast<png_uint_32>(in.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < in.height; ++y)
      png_write_row(png, in.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(in.width) * 4);
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0 && ok;
}

struct Likeness {
  double ssim = 1;    // the lowest of the four channels' mean SSIM (colour taken over its alpha)
  int largest = 0;    // the largest difference of one channel of one pixel, colour over alpha
  bool sameSize = true;
};

/// SSIM on 8 × 8 windows (step 4) of each channel, the colour premultiplied by its alpha so
/// that what a clear pixel would show doesn't count. Window sums from summed-area tables.
inline Likeness Compare(const Rgba& a, const Rgba& b) {
  Likeness out;
  if (a.width != b.width || a.height != b.height) {
    out.sameSize = false;
    out.ssim = 0;
    return out;
  }
  const int w = a.width, h = a.height;
  const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  const int win = std::min({8, w, h});
  const size_t stride = static_cast<size_t>(w) + 1;
  // Five tables: a, b, a², b², ab; (h + 1) × (w + 1) each.
  std::vector<double> t(5 * stride * (static_cast<size_t>(h) + 1), 0.0);
  auto at = [&](int k, int x, int y) -> double& {
    return t[(static_cast<size_t>(k) * (static_cast<size_t>(h) + 1) + static_cast<size_t>(y)) * stride + static_cast<size_t>(x)];
  };
  for (int c = 0; c < 4; ++c) {
    for (int y = 0; y < h; ++y) {
      double row[5] = {0, 0, 0, 0, 0};
      for (int x = 0; x < w; ++x) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        const double va = c == 3 ? a.pixels[i + 3] : a.pixels[i + static_cast<size_t>(c)] * a.pixels[i + 3] / 255.0;
        const double vb = c == 3 ? b.pixels[i + 3] : b.pixels[i + static_cast<size_t>(c)] * b.pixels[i + 3] / 255.0;
        out.largest = std::max(out.largest, static_cast<int>(std::lround(std::fabs(va - vb))));
        const double v[5] = {va, vb, va * va, vb * vb, va * vb};
        for (int k = 0; k < 5; ++k) {
          row[k] += v[k];
          at(k, x + 1, y + 1) = at(k, x + 1, y) + row[k];
        }
      }
    }
    double sum = 0;
    long windows = 0;
    const double m = static_cast<double>(win) * win;
    for (int y0 = 0; y0 + win <= h; y0 += 4) {
      for (int x0 = 0; x0 + win <= w; x0 += 4) {
        double s[5];
        for (int k = 0; k < 5; ++k)
          s[k] = at(k, x0 + win, y0 + win) - at(k, x0, y0 + win) - at(k, x0 + win, y0) + at(k, x0, y0);
        const double ma = s[0] / m, mb = s[1] / m;
        const double va = std::max(0.0, (s[2] - m * ma * ma) / (m - 1)), vb = std::max(0.0, (s[3] - m * mb * mb) / (m - 1));
        const double cov = (s[4] - m * ma * mb) / (m - 1);
        sum += ((2 * ma * mb + c1) * (2 * cov + c2)) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
        ++windows;
      }
    }
    if (windows) out.ssim = std::min(out.ssim, sum / static_cast<double>(windows));
  }
  return out;
}

/// What a palette picture must keep to stand in for its original.
constexpr double kLeastSsim = 0.99;
constexpr int kLargestDifference = 48;

}  // namespace sc::shrink
