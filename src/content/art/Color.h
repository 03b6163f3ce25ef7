/*
 * Builds colours from hex or 0..255 values, shades and blends them as plain values, and hands them
 * to cairo. Darker and Lighter keep the alpha they are given, while Mix blends it along with the
 * channels. The palette entries are compile-time constants made with Hex, and Rainbow walks six of
 * them as a closed ring.
 */
#pragma once
// Colours as cairo wants them (0..1 per channel) plus the game's palette.
#include <algorithm>
#include <cstdint>

#include <cairo.h>

namespace art {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

// Bits above the low 24 are dropped, so opacity comes only from a: 0xFF8FC7 gives r 1, g 143/255 =
// 0.56, b 199/255 = 0.78.
constexpr Color Hex(std::uint32_t rgb, double a = 1.0) {
  return Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

constexpr Color Rgb(int r, int g, int b, double a = 1.0) { return Color{r / 255.0, g / 255.0, b / 255.0, a}; }

constexpr Color Mix(Color x, Color y, double t) {
  return Color{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// A darker shade keeps the hue (outlines are never black).
constexpr Color Darker(Color c, double t = 0.35) {
  // Blue is scaled down slightly more than red and green, then lifted a little, so black comes out
  // faintly blue: at t 0.35 it gains 0.007.
  return Color{c.r * (1 - t), c.g * (1 - t), c.b * (1 - t) * (1 - t * 0.15) + 0.02 * t, c.a};
}

// The white end borrows c's alpha, so the blend leaves transparency alone.
constexpr Color Lighter(Color c, double t = 0.3) { return Mix(c, Color{1, 1, 1, c.a}, t); }

constexpr Color WithAlpha(Color c, double a) { return Color{c.r, c.g, c.b, a}; }

inline void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

inline void AddStop(cairo_pattern_t* p, double offset, Color c) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

namespace pal {
inline constexpr Color pink = Hex(0xFF8FC7);
inline constexpr Color bubblegum = Hex(0xFF5FA2);
inline constexpr Color lavender = Hex(0xB79CFF);
inline constexpr Color sky = Hex(0x7FD3FF);
inline constexpr Color mint = Hex(0x7FE3B5);
inline constexpr Color lemon = Hex(0xFFE66D);
inline constexpr Color peach = Hex(0xFFB38A);
inline constexpr Color cream = Hex(0xFFF6E5);
inline constexpr Color plum = Hex(0x6B3A7A);
inline constexpr Color berry = Hex(0xC2185B);
inline constexpr Color navy = Hex(0x2E4A7D);
inline constexpr Color white = Hex(0xFFFFFF);
inline constexpr Color red = Hex(0xFF5A6E);
inline constexpr Color coral = Hex(0xFF7F6B);
inline constexpr Color orange = Hex(0xFFA23F);
inline constexpr Color gold = Hex(0xFFC93C);
inline constexpr Color leaf = Hex(0x5CCB6F);
inline constexpr Color grass = Hex(0x8EDB7A);
inline constexpr Color teal = Hex(0x4FC8C8);
inline constexpr Color blue = Hex(0x5B8CFF);
inline constexpr Color purple = Hex(0x9A6BE8);
inline constexpr Color brown = Hex(0xB07A4F);
inline constexpr Color choco = Hex(0x8A5234);
inline constexpr Color grey = Hex(0xC9C6D6);
inline constexpr Color shadow = Hex(0x5A2E66);
}  // namespace pal

// The candy rainbow, t wraps around 0..1.
inline Color Rainbow(double t) {
  static constexpr Color stops[] = {pal::bubblegum, pal::peach, pal::lemon, pal::mint, pal::sky, pal::lavender};
  constexpr int n = sizeof(stops) / sizeof(stops[0]);
  // The cast truncates toward zero, so -0.25 stays as it is here and becomes 0.75 on the next
  // line.
  t -= static_cast<int>(t);
  if (t < 0) t += 1;
  double f = t * n;
  // At t 0.25, f is 1.5: halfway from stop 1 to stop 2. The modulo covers t rounding up to exactly
  // 1, and below it joins the last stop to the first.
  int i = static_cast<int>(f) % n;
  return Mix(stops[i], stops[(i + 1) % n], f - static_cast<int>(f));
}

}  // namespace art
