// The composition's integer arithmetic: the same numbers as the plain formula, and a picture
// kept up to date block by block is the picture composed from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/MaskedComposite.h"

using namespace sc;

namespace {

// The tests compose an image with a mask through MaskedComposite and compare the result with a
// reference: the rounding formula, the float sampling in Expected, or a second composition that
// starts from nothing. This helper fills a texture with pseudo-random bytes that depend only on
// the seed, so a failure repeats on the next run. It takes the top byte of each state, as the low
// bits of such a generator repeat soon.
std::shared_ptr<Texture2D> Bytes(int w, int h, TextureFormat f, uint32_t seed) {
  auto t = std::make_shared<Texture2D>(w, h, f);
  std::vector<uint8_t> b(t->GetRawTextureData().size());
  for (auto& v : b) {
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<uint8_t>(seed >> 24);
  }
  t->LoadRawTextureData(b);
  t->Apply();
  return t;
}

// The formula written out in floats: the mask sampled at the image pixel's centre.
int Expected(const Texture2D& image, const Texture2D& mask, int x, int y) {
  const int iw = image.width(), ih = image.height(), mw = mask.width(), mh = mask.height();
  auto at = [&](int mx, int my) { return static_cast<int>(mask.GetPixel32(mx, my).a); };
  float m;
  if (iw == mw && ih == mh) {
    m = static_cast<float>(at(x, y));
  } else if (mask.filterMode == FilterMode::Point) {
    // Nearest sampling takes the mask texel under the pixel's centre: from 64 to 32 wide, x = 5
    // gives 5.5 * 32 / 64 = 2.75, so column 2.
    m = static_cast<float>(at(std::min(mw - 1, static_cast<int>((x + 0.5f) * mw / iw)),
                              std::min(mh - 1, static_cast<int>((y + 0.5f) * mh / ih))));
  } else {
    // Texel centres lie at half positions, hence the - 0.5. From 270 to 100 wide, x = 10 gives
    // 3.39: column 3 with 0.39 of column 4. At x = 0 the result is -0.31, and the clamp holds it
    // at the edge.
    const float fx = std::clamp((x + 0.5f) * mw / iw - 0.5f, 0.0f, mw - 1.0f);
    const float fy = std::clamp((y + 0.5f) * mh / ih - 0.5f, 0.0f, mh - 1.0f);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, mw - 1), y1 = std::min(y0 + 1, mh - 1);
    const float tx = fx - x0, ty = fy - y0;
    const float bottom = at(x0, y0) * (1 - tx) + at(x1, y0) * tx;
    const float top = at(x0, y1) * (1 - tx) + at(x1, y1) * tx;
    m = bottom * (1 - ty) + top * ty;
  }
  // Adding 127 before dividing rounds to the nearest whole number; 255 is odd, so there are no
  // ties. Full alpha under a full mask stays 255.
  return (image.GetPixel32(x, y).a * static_cast<int>(std::lround(m)) + 127) / 255;
}

TEST(MaskedCompositeMath, EveryAlphaTimesEveryMaskByteIsRoundedAsTheFormulaSays) {
  // Image alpha along x, mask value along y: all 65,536 pairs.
  auto image = std::make_shared<Texture2D>(256, 256);
  auto mask = std::make_shared<Texture2D>(256, 256, TextureFormat::Alpha8);
  std::vector<uint8_t> m(256 * 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = image->RowData(y) + x * 4;
      p[0] = 10, p[1] = 20, p[2] = 30, p[3] = static_cast<uint8_t>(x);
      m[static_cast<size_t>(y) * 256 + x] = static_cast<uint8_t>(y);
    }
  // The pixels were written straight through the row pointer, so the changed area has to be named
  // before Apply.
  image->MarkChanged(image->bounds());
  image->Apply();
  mask->LoadRawTextureData(m);
  mask->Apply();
  MaskedComposite comp;
  const auto& out = comp.Compose(image, mask);
  // Counting gives one failure with a total in place of up to 65,536 messages.
  int wrong = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) wrong += out->GetPixel32(x, y).a != (x * y + 127) / 255;
  EXPECT_EQ(wrong, 0);
  // The colour must pass through untouched; the alpha is 20127 / 255, cut to 78.
  EXPECT_EQ(out->GetPixel32(200, 100), (Color32{10, 20, 30, static_cast<uint8_t>((200 * 100 + 127) / 255)}));
}

TEST(MaskedCompositeMath, ScaledMasksSampleAsTheFloatFormulaWithinOneStep) {
  struct Case {
    const char* name;
    int iw, ih, mw, mh;
    FilterMode filter;
    TextureFormat maskFormat;
  };
  const Case cases[] = {
      {"the eating mask's scale, bilinear", 270, 480, 100, 177, FilterMode::Bilinear, TextureFormat::Alpha8},
      {"half size, nearest", 64, 40, 32, 20, FilterMode::Point, TextureFormat::Alpha8},
      {"a larger mask, bilinear, alpha of a colour mask", 50, 30, 77, 41, FilterMode::Bilinear, TextureFormat::ARGB32},
      {"the same size", 33, 17, 33, 17, FilterMode::Bilinear, TextureFormat::Alpha8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = Bytes(c.iw, c.ih, TextureFormat::ARGB32, 1);
    auto mask = Bytes(c.mw, c.mh, c.maskFormat, 2);
    mask->filterMode = c.filter;
    MaskedComposite comp;
    const auto& out = comp.Compose(image, mask);
    int off = 0, far = 0;
    for (int y = 0; y < c.ih; ++y)
      for (int x = 0; x < c.iw; ++x) {
        const int d = std::abs(out->GetPixel32(x, y).a - Expected(*image, *mask, x, y));
        off += d > 0;
        far += d > 1;
        ASSERT_EQ(out->GetPixel32(x, y).r, image->GetPixel32(x, y).r);
      }
    EXPECT_EQ(far, 0);
    // A difference of one step is allowed for at most one pixel in fifty, 2592 of the 129,600 in
    // the first case; a larger one is not allowed at all.
    EXPECT_LE(off, c.iw * c.ih / 50) << "rounding of the weights shows too often";
  }
}

TEST(MaskedCompositeMath, BlockByBlockUpdatesEndAtThePictureComposedFromScratch) {
  auto image = Bytes(270, 480, TextureFormat::ARGB32, 3);
  auto mask = Bytes(100, 177, TextureFormat::Alpha8, 4);
  MaskedComposite kept;
  kept.Compose(image, mask);
  uint32_t s = 9;
  auto next = [&](int n) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
  };
  for (int step = 0; step < 30; ++step) {
    const int bx = next(90), by = next(160), bw = 1 + next(20), bh = 1 + next(20);
    if (step % 3 == 1) {
      // The picture changes where the next bite lands, and is composed before that bite.
      image->SetPixel((bx + bw / 2) * 270 / 100, (by + bh / 2) * 480 / 177,
                      Color::FromBytes(next(256), next(256), next(256), 128 + next(128)));
      image->Apply();
      kept.Compose(image, mask);
    }
    mask->SetPixels(bx, by, bw, bh, std::vector<Color>(static_cast<size_t>(bw) * bh, Color(1, 1, 1, next(256) / 255.0f)));
    mask->Apply();
    // Composing after every step makes kept build on its earlier result, so an area missed in one
    // update would stay stale and show up at the end.
    kept.Compose(image, mask);
  }
  // This one has no earlier result to reuse and must work out the whole picture.
  MaskedComposite fresh;
  EXPECT_EQ(kept.Compose(image, mask)->GetPixels32(), fresh.Compose(image, mask)->GetPixels32());
}

}  // namespace
