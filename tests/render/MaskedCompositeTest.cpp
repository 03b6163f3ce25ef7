// The eating mask: the image shows only where the mask is opaque; a bite re-composes its block.
#include <algorithm>

#include "platform/render/MaskedComposite.h"
#include "platform/render/Material.h"
#include "render/RenderFixture.h"

using namespace sc;
using sctest::RenderTest;

namespace {

std::shared_ptr<Texture2D> Image(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, Color::FromBytes(x * 4 % 256, y * 4 % 256, 90, 200));
  t->Apply();
  return t;
}

// Opaque on the left half, clear on the right.
std::shared_ptr<Texture2D> HalfMask(int w, int h) {
  auto m = std::make_shared<Texture2D>(w, h, TextureFormat::Alpha8);
  std::vector<uint8_t> bytes(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) bytes[static_cast<size_t>(y) * w + x] = x < w / 2 ? 255 : 0;
  m->LoadRawTextureData(bytes);
  m->Apply();
  return m;
}

TEST(MaskedComposite, ShowsTheImageOnlyWhereTheMaskIsOpaque) {
  struct Case {
    const char* name;
    int maskW, maskH;
    FilterMode filter;
  };
  const Case cases[] = {{"same size", 64, 64, FilterMode::Bilinear},
                        {"mask at half size, nearest", 32, 32, FilterMode::Point},
                        {"mask at half size, bilinear", 32, 32, FilterMode::Bilinear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = Image(64, 64);
    auto mask = HalfMask(c.maskW, c.maskH);
    mask->filterMode = c.filter;
    MaskedComposite comp;
    const auto& out = comp.Compose(image, mask);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->width(), 64);
    for (int y : {0, 17, 63})
      for (int x : {0, 20, 29, 34, 40, 63}) {
        const Color32 src = image->GetPixel32(x, y), got = out->GetPixel32(x, y);
        EXPECT_EQ(got.r, src.r);
        EXPECT_EQ(got.g, src.g);
        EXPECT_EQ(got.a, x < 30 ? 200 : (x >= 34 ? 0 : got.a)) << x << "," << y;  // the seam may blend
      }
  }
}

TEST(MaskedComposite, ABiteReComposesOnlyItsBlock) {
  auto image = Image(64, 64);
  auto mask = HalfMask(64, 64);
  MaskedComposite comp;
  auto out = comp.Compose(image, mask);
  const std::vector<Color32> before = out->GetPixels32();
  const uint64_t outVersion = out->version();

  // A bite: clear an 8×8 block inside the opaque half.
  const RectInt bite{8, 40, 8, 8};
  mask->SetPixels(bite.x, bite.y, bite.width, bite.height, std::vector<Color>(64, Color::Clear()));
  mask->Apply();
  EXPECT_EQ(comp.Compose(image, mask).get(), out.get());  // the same texture, updated in place

  long long area = 0;
  for (const RectInt& b : comp.lastComposed()) area += static_cast<long long>(b.width) * b.height;
  EXPECT_GE(area, 64);
  EXPECT_LE(area, 10 * 10);  // the block and at most a pixel around it
  // What the GPU copy will upload is that block too.
  std::vector<RectInt> uploaded;
  ASSERT_TRUE(out->ChangesSince(outVersion, uploaded));
  ASSERT_EQ(uploaded.size(), 1u);
  EXPECT_LE(uploaded[0].width * uploaded[0].height, 100);

  const std::vector<Color32> after = out->GetPixels32();
  int changed = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const size_t i = static_cast<size_t>(y) * 64 + x;
      const bool inBite = x >= bite.x && x < bite.x + bite.width && y >= bite.y && y < bite.y + bite.height;
      if (inBite) EXPECT_EQ(after[i].a, 0) << x << "," << y;
      else EXPECT_EQ(after[i], before[i]) << x << "," << y;
      changed += !(after[i] == before[i]);
    }
  EXPECT_EQ(changed, 64);

  // Nothing new: nothing composed.
  comp.Compose(image, mask);
  EXPECT_TRUE(comp.lastComposed().empty());
}

TEST(MaskedComposite, APictureOverPartOfTheMaskMatchesThatPartOfAWholePicture) {
  // The eating scene's case: a picture of part of the screen through a mask of the whole screen
  // must look as a whole-screen picture there did, before and after a bite.
  struct Case {
    const char* name;
    int maskW, maskH;
    FilterMode filter;
    RectInt block;  // where the picture lies on the whole one
  };
  const Case cases[] = {{"mask at a quarter, bilinear", 24, 20, FilterMode::Bilinear, {30, 20, 40, 36}},
                        {"mask at a quarter, nearest", 24, 20, FilterMode::Point, {30, 20, 40, 36}},
                        {"mask at full size, at the corner", 96, 80, FilterMode::Bilinear, {0, 44, 50, 36}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = 96, h = 80;
    auto whole = Image(w, h);
    auto part = std::make_shared<Texture2D>(c.block.width, c.block.height);
    for (int y = 0; y < c.block.height; ++y)
      for (int x = 0; x < c.block.width; ++x) part->SetPixel(x, y, whole->GetPixel(c.block.x + x, c.block.y + y));
    part->Apply();
    auto mask = std::make_shared<Texture2D>(c.maskW, c.maskH, TextureFormat::Alpha8);
    std::vector<uint8_t> cells(static_cast<size_t>(c.maskW) * c.maskH);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(i * 37 % 256);
    mask->LoadRawTextureData(cells);
    mask->filterMode = c.filter;
    mask->Apply();
    const Rect area{static_cast<float>(c.block.x) / w, static_cast<float>(c.block.y) / h,
                    static_cast<float>(c.block.width) / w, static_cast<float>(c.block.height) / h};
    MaskedComposite full, cut;
    auto expectSame = [&](const char* when) {
      const auto& a = full.Compose(whole, mask);
      const auto& b = cut.Compose(part, mask, area);
      ASSERT_TRUE(a && b);
      ASSERT_EQ(b->width(), c.block.width);
      for (int y = 0; y < c.block.height; ++y)
        for (int x = 0; x < c.block.width; ++x) {
          const Color32 want = a->GetPixel32(c.block.x + x, c.block.y + y), got = b->GetPixel32(x, y);
          ASSERT_EQ(got.r, want.r) << when << " at " << x << "," << y;
          ASSERT_NEAR(got.a, want.a, 1) << when << " at " << x << "," << y;
        }
    };
    expectSame("first");
    // A bite over the picture's left edge: the part of it on the picture is composed again.
    const int bx = c.block.x * c.maskW / w, by = c.block.y * c.maskH / h;
    mask->SetPixels(std::max(0, bx - 2), by + 1, 5, 4, std::vector<Color>(20, Color::Clear()));
    mask->Apply();
    expectSame("after a bite");
  }
}

TEST(MaskedComposite, ManyAppliesBetweenComposesStillCatchUp) {
  auto image = Image(32, 32);
  auto mask = HalfMask(32, 32);
  MaskedComposite comp;
  comp.Compose(image, mask);
  // More Applies than the texture remembers one by one: the whole image is composed again.
  for (int i = 0; i < 40; ++i) {
    mask->SetPixel(i % 16, i % 32, Color::Clear());
    mask->Apply();
  }
  const auto& out = comp.Compose(image, mask);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(out->GetPixel32(i % 16, i % 32).a, 0);
}

class MaskedDrawTest : public RenderTest {};

TEST_F(MaskedDrawTest, ASpriteThroughAMaskMaterialIsCutOnScreen) {
  MakeCamera({0, 0, -10}, Color::FromBytes(0, 0, 255));
  auto& sr = MakeSprite("cotton", {255, 0, 0, 255}, {0, 0, 0}, 4);
  sr.material = std::make_shared<Material>("cotton");
  sr.material->SetTexture("_AlphaTex", HalfMask(16, 16));
  ASSERT_TRUE(sr.material->HasTexture("_AlphaTex"));
  Texture2D got = ReadBack(1080, 1920);
  // The sprite spans 4 units (768 px) around the centre: left half red, right half background.
  EXPECT_TRUE(Near(got.GetPixel32(540 - 200, 960), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(got.GetPixel32(540 + 200, 960), {0, 0, 255, 255}));

  // A bite on the left shows the background there on the next frame.
  auto mask = sr.material->GetTexture("_AlphaTex");
  mask->SetPixels(0, 0, 8, 8, std::vector<Color>(64, Color::Clear()));  // lower-left quarter
  mask->Apply();
  Step();
  Texture2D next = ReadBack(1080, 1920);
  EXPECT_TRUE(Near(next.GetPixel32(540 - 200, 960 - 200), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(next.GetPixel32(540 - 200, 960 + 200), {255, 0, 0, 255}));
}

}  // namespace
