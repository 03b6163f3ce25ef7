// The browser's lighter art against the drawn originals: every picture there, the same size,
// alike (SSIM and the largest difference of a channel) and no larger in bytes. The least alike
// are written side by side (original, copy, their difference ×8) into build/shrink-compare/
// for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/shrink/ImageCompare.h"

namespace {
namespace fs = std::filesystem;
using namespace sc::shrink;

// Original | copy | difference, each over the page's pink so that what is clear shows as it would.
Rgba SideBySide(const Rgba& a, const Rgba& b) {
  Rgba out;
  out.width = a.width * 3;
  out.height = a.height;
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 255);
  const int pink[3] = {0xff, 0xd6, 0xea};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(a.width) + static_cast<size_t>(x)) * 4;
      for (int c = 0; c < 3; ++c) {
        const int va = (a.pixels[i + c] * a.pixels[i + 3] + pink[c] * (255 - a.pixels[i + 3])) / 255;
        const int vb = (b.pixels[i + c] * b.pixels[i + 3] + pink[c] * (255 - b.pixels[i + 3])) / 255;
        auto put = [&](int panel, int v) {
          out.pixels[(static_cast<size_t>(y) * static_cast<size_t>(out.width) + static_cast<size_t>(panel * a.width + x)) * 4 +
                     static_cast<size_t>(c)] = static_cast<uint8_t>(std::clamp(v, 0, 255));
        };
        put(0, va);
        put(1, vb);
        put(2, 255 - std::abs(va - vb) * 8);
      }
    }
  return out;
}

TEST(LighterArtTest, EveryPictureLooksLikeItsOriginalAndIsNoLarger) {
  const fs::path drawn = fs::path(SUGARCLOUD_ASSET_DIR) / "art", light = fs::path(SUGARCLOUD_WEB_ASSET_DIR) / "art";
  struct Seen {
    std::string name;
    Likeness like;
  };
  std::vector<Seen> changed;
  uintmax_t before = 0, after = 0;
  for (const auto& e : fs::directory_iterator(drawn)) {
    if (e.path().extension() != ".png") continue;
    const std::string name = e.path().filename().string();
    SCOPED_TRACE(name);
    const fs::path copy = light / name;
    ASSERT_TRUE(fs::exists(copy)) << "no lighter copy";
    before += fs::file_size(e.path());
    after += fs::file_size(copy);
    EXPECT_LE(fs::file_size(copy), fs::file_size(e.path()));
    Rgba a, b;
    ASSERT_TRUE(ReadPng(e.path().string(), a));
    ASSERT_TRUE(ReadPng(copy.string(), b));
    const Likeness like = Compare(a, b);
    ASSERT_TRUE(like.sameSize);
    EXPECT_GE(like.ssim, kLeastSsim);
    EXPECT_LE(like.largest, kLargestDifference);
    if (like.ssim < 1 || like.largest > 0) changed.push_back({name, like});
  }
  ASSERT_GT(before, 0u);
  std::sort(changed.begin(), changed.end(), [](const Seen& x, const Seen& y) { return x.like.ssim < y.like.ssim; });
  fs::create_directories(SUGARCLOUD_SHRINK_COMPARE_DIR);
  for (size_t i = 0; i < std::min<size_t>(6, changed.size()); ++i) {
    Rgba a, b;
    ReadPng((drawn / changed[i].name).string(), a);
    ReadPng((light / changed[i].name).string(), b);
    WritePngSmallest((fs::path(SUGARCLOUD_SHRINK_COMPARE_DIR) / changed[i].name).string(), SideBySide(a, b));
    std::cout << "least alike " << changed[i].name << ": SSIM " << changed[i].like.ssim << ", largest difference "
              << changed[i].like.largest << "\n";
  }
  std::cout << changed.size() << " pictures changed, " << before / 1024 << " KiB → " << after / 1024 << " KiB\n";
}

}  // namespace
