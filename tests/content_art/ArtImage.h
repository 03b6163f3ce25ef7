#pragma once
// A loaded PNG with straight (not premultiplied) channels in 0..1, for checking the generated art.
#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};

class ArtImage {
 public:
  /// Empty string on success, otherwise why it failed.
  std::string Load(const std::string& path);
  int Width() const { return width; }
  int Height() const { return height; }
  Rgba At(int x, int y) const;
  /// Fraction of pixels with alpha above `threshold`.
  double CoveredFraction(double threshold) const;
  /// Box of pixels with alpha above `threshold` as x0, y0, x1, y1 (exclusive); empty if none.
  std::vector<int> OpaqueBounds(double threshold) const;
  /// Mean absolute difference of premultiplied channels on a coarse grid, over the area either
  /// picture covers (0 = same, 1 = opposite). mirrorB compares with b flipped left to right.
  static double Difference(const ArtImage& a, const ArtImage& b, bool mirrorB = false);

 private:
  static constexpr int kGrid = 64;
  /// kGrid x kGrid block averages of the four channels, worked out once.
  const std::vector<double>& Grid() const;

  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // premultiplied ARGB, as cairo stores it
  mutable std::vector<double> grid;
};
