// What a bite costs the picture: only the cells it changed are composed and uploaded again,
// the composed picture stays the one made from scratch, and the end test counts exactly.
#include <algorithm>
#include <memory>
#include <vector>

#include "eating/EatingFixture.h"
#include "platform/render/MaskedComposite.h"
#include "platform/render/Material.h"

using namespace sc;
using sctest::EatingSceneTest;

namespace {

class BiteUpdateTest : public EatingSceneTest {
 protected:
  void TearDown() override {
    EatingSceneTest::TearDown();
    Screen::SetSize(1080, 1920);
  }
  /// The picture as the cotton image draws it now (composed on demand, as a frame does).
  static const Texture2D* Composed() { return E().cottonImage->material->Resolve(E().cottonImage->texture); }
  /// The image pixels a box of mask cells covers.
  static RectInt ImageOf(RectInt cells) {
    const float k = static_cast<float>(Screen::width()) / 400.0f;
    const int x0 = static_cast<int>(cells.x * k), y0 = static_cast<int>(cells.y * k);
    const int x1 = static_cast<int>(std::ceil((cells.x + cells.width) * k));
    const int y1 = static_cast<int>(std::ceil((cells.y + cells.height) * k));
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

TEST_F(BiteUpdateTest, ABiteRecomposesOnlyAroundTheCellsItChangedAndMatchesAFreshComposition) {
  struct Shape {
    int w, h;
  };
  for (const Shape s : {Shape{1080, 1920}, Shape{1200, 1600}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Engine::Reset();
    ResetGameStatics();
    Screen::SetSize(s.w, s.h);
    EnterWith(FullCapture());
    Unwrap();
    // Cotton left only in a small patch under the finger; the stamp's box is far larger.
    const RectInt patch{190, 150, 20, 12};
    SetMask([&](int c, int r) {
      return c >= patch.x && c < patch.x + patch.width && r >= patch.y && r < patch.y + patch.height ? 255 : 0;
    });
    const Texture2D* before = Composed();
    ASSERT_TRUE(before);
    const uint64_t version = before->version();
    BiteCell(200, 156);
    EXPECT_EQ(Mask(200, 156), 0);
    const Texture2D* after = Composed();
    ASSERT_EQ(after, before) << "updated in place";
    std::vector<RectInt> changed;
    ASSERT_TRUE(after->ChangesSince(version, changed));
    ASSERT_FALSE(changed.empty());
    RectInt all;
    for (const RectInt& b : changed) all = RectInt::Union(all, b);
    const RectInt near = ImageOf({patch.x - 1, patch.y - 1, patch.width + 2, patch.height + 2});
    EXPECT_EQ(RectInt::Intersect(all, near), all)
        << "composed " << all.width << "x" << all.height << " at " << all.x << "," << all.y;
    // Incremental updates end where a composition from scratch does.
    MaskedComposite fresh;
    EXPECT_EQ(after->GetPixels32(), fresh.Compose(E().cottonImage->texture, E().texCopy)->GetPixels32());
  }
}

// A bite as the float comparisons say it, one cell at a time, on a copy of the mask.
bool FloatBite(std::vector<uint8_t>& mask, int mw, int mh, const Texture2D& stamp, int cx, int cy, Vec2& bitten) {
  const int x0 = cx - 64, y0 = cy - 64;
  double sumX = 0, sumY = 0;
  int taken = 0;
  for (int y = std::max(0, y0); y < std::min(mh, y0 + 128); ++y)
    for (int x = std::max(0, x0); x < std::min(mw, x0 + 128); ++x) {
      uint8_t& cell = mask[static_cast<size_t>(y) * mw + x];
      const float a = cell / 255.0f;
      if (a <= 0.05f) continue;
      const float m = stamp.GetPixel(x - x0, y - y0).b;
      if (m < 0.3f) cell = 0;
      else if (m < 0.8f) cell = 102;
      else continue;
      sumX += x + 0.5, sumY += y + 0.5;
      ++taken;
    }
  if (taken) bitten = {static_cast<float>(sumX / taken), static_cast<float>(sumY / taken)};
  return taken > 0;
}

TEST_F(BiteUpdateTest, EveryBiteTakesWhatTheFloatComparisonsTake) {
  EnterWith(FullCapture());
  Unwrap();
  // Opacities of every value, the game's own stamp, bites in the middle and over every edge.
  uint32_t s = 11;
  auto next = [&](int n) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
  };
  SetMask([&](int, int) { return next(256); });
  const int mw = 400, mh = MaskHeight();
  std::vector<uint8_t> expected = E().texCopy->GetRawTextureData();
  for (int i = 0; i < 60; ++i) {
    const int cx = next(mw + 100) - 50, cy = next(mh + 100) - 50;
    Vec2 want{-1, -1}, got{-1, -1};
    const bool wantTaken = FloatBite(expected, mw, mh, *E().BiteTex, cx, cy, want);
    const bool gotTaken = E().Bite(cx, cy, got);
    ASSERT_EQ(gotTaken, wantTaken) << "bite " << i << " at " << cx << "," << cy;
    ASSERT_EQ(E().texCopy->GetRawTextureData(), expected) << "bite " << i << " at " << cx << "," << cy;
    if (wantTaken) {
      EXPECT_EQ(got.x, want.x);
      EXPECT_EQ(got.y, want.y);
    }
  }
}

TEST_F(BiteUpdateTest, ABiteWhereNothingIsLeftComposesAndUploadsNothing) {
  EnterWith(FullCapture());
  Unwrap();
  SetMask([](int c, int) { return c < 20 ? 255 : 0; });  // cotton only along the left edge
  const Texture2D* composed = Composed();
  const uint64_t version = composed->version();
  BiteCell(300, 300);
  EXPECT_EQ(Composed()->version(), version) << "nothing changed, nothing to upload";
  EXPECT_TRUE(E().bEnableEat);
}

TEST_F(BiteUpdateTest, TheEndTestCountsExactlyWhatAPlainCountCounts) {
  EnterWith(FullCapture());
  Unwrap();
  // Random bytes, and a mask of an odd size so the tail after the last whole word counts too.
  uint32_t s = 5;
  auto fill = [&](Texture2D& t) {
    std::vector<uint8_t> b(t.GetRawTextureData().size());
    for (auto& v : b) {
      s = s * 1664525u + 1013904223u;
      v = static_cast<uint8_t>(s >> 24);
    }
    b[0] = 255, b[b.size() - 1] = 51;
    t.LoadRawTextureData(b);
  };
  fill(*E().texCopy);
  auto odd = std::make_shared<Texture2D>(13, 7, TextureFormat::Alpha8);
  fill(*odd);
  const auto whole = E().texCopy;
  for (const auto& mask : {whole, odd}) {
    E().texCopy = mask;
    for (int limit : {-1, 0, 12, 50, 51, 127, 128, 200, 254, 255}) {
      SCOPED_TRACE("limit " + std::to_string(limit) + ", " + std::to_string(mask->width()) + " wide");
      E().alphaLimit = limit;
      const auto& m = mask->GetRawTextureData();
      EXPECT_EQ(E().RemainingCells(), std::count_if(m.begin(), m.end(), [&](uint8_t b) { return b > limit; }));
    }
  }
  E().texCopy = whole;
  E().alphaLimit = 50;
}

TEST_F(BiteUpdateTest, AStampRepaintedInPlaceBitesWithItsNewShape) {
  EnterWith(FullCapture());
  Unwrap();
  E().BiteTex->Fill(Color::White());  // nothing of it bites
  E().BiteTex->Apply();
  BiteCell(200, 300);
  EXPECT_EQ(CountBelow(255), 0);
  E().BiteTex->Fill(Color::Black());  // all of it is a hole
  E().BiteTex->Apply();
  BiteCell(200, 300);
  EXPECT_EQ(CountBelow(1), 128 * 128);
  EXPECT_EQ(Mask(136, 236), 0);
  EXPECT_EQ(Mask(263, 363), 0);
}

}  // namespace
