// The pictures behind the decoration strip on the real making scene: an open strip holds only
// its items' thumbnails, and a pick loads that one full picture.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "decorating/DecoratingFixture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"

using namespace sc;

namespace {

class StripArtTest : public sctest::DecoratingSceneTest {
 protected:
  /// The screen drawn whole, then a frame run (whose Render stage lets drawn art drop its pixels).
  void Draw() {
    Renderer::Current()->RenderFrame();
    Step();
  }
  static bool InMemory(const Resources::ArtEntry& e) { return e.pixelBytes > 0 || e.rendererBytes > 0; }
  static bool StartsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
  /// The full pictures of a group (not its thumbnails) that hold memory now, by name.
  static std::vector<std::string> FullInMemory(const std::string& prefix) {
    std::vector<std::string> out;
    for (const Resources::ArtEntry& e : Resources::LoadedArt())
      if (StartsWith(e.name, prefix) && !StartsWith(e.name, prefix + "thumb_") && InMemory(e)) out.push_back(e.name);
    return out;
  }
};

TEST_F(StripArtTest, AnOpenStripHoldsThumbnailsAndAPickLoadsOnlyThatFullPicture) {
  struct Case {
    int group;
    const char* prefix;
    int fullWidth, fullHeight;
    const Image& (*placed)();
  };
  auto sticker = []() -> const Image& { return *LastSticker().GetComponent<Image>(); };
  const Case cases[] = {
      {1, "pearl_", 256, 256, sticker},
      {2, "fruitcake_", 256, 256, sticker},
      {3, "heartflower_", 256, 256, sticker},
      // The second stage from here on.
      {7, "background_", 1080, 1920, []() -> const Image& { return *Menu().Background; }},
      {4, "bag_", 512, 768, []() -> const Image& { return *Menu().CottonBag; }},
      {5, "bow_", 256, 192, []() -> const Image& { return *Menu().Bow; }},
      {6, "toy_", 256, 256, []() -> const Image& { return *LastToy().GetComponent<Image>(); }},
  };
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    RenderModule::Shutdown();
    InstallRenderer(w, h);
    MakeCandy();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.prefix);
      if (c.group == 7) SecondStage();
      PickGroup(c.group);
      Draw();
      EXPECT_EQ(FullInMemory(c.prefix), std::vector<std::string>{}) << "the open strip decoded full pictures";
      int drawn = 0;
      for (int i = 0; i < Strip().childCount(); ++i) {
        const Image& icon = *Strip().GetChild(i)->GetChild(DecorationsMenuScript::kButtonIcon)->gameObject().GetComponent<Image>();
        ASSERT_TRUE(icon.sprite && icon.sprite->texture) << "item " << i;
        const Texture2D& t = *icon.sprite->texture;
        EXPECT_EQ(t.name, c.prefix + std::string("thumb_") + std::to_string(i + 1));
        EXPECT_FALSE(Resources::IsStandIn(&t)) << t.name << " is missing";
        // Never smaller than its box on a 1080-wide screen, or it would show blurred.
        EXPECT_GE(t.width(), 118) << t.name;
        EXPECT_GE(t.height(), 118) << t.name;
        EXPECT_LE(static_cast<long>(t.width()) * t.height(), 4L * 118 * 118) << t.name << " is far bigger than shown";
        drawn += t.pixelsLoaded() || t.gpuCurrent();
      }
      EXPECT_GT(drawn, 0) << "the thumbnails in view are drawn";

      PickItem(2);
      Draw();
      const Image& img = c.placed();
      ASSERT_TRUE(img.sprite && img.sprite->texture);
      const std::string third = c.prefix + std::string("3");
      EXPECT_EQ(img.sprite->texture->name, third);
      EXPECT_EQ(img.sprite->texture->width(), c.fullWidth);
      EXPECT_EQ(img.sprite->texture->height(), c.fullHeight);
      EXPECT_EQ(FullInMemory(c.prefix), std::vector<std::string>{third}) << "only the picked picture is loaded";
    }
  }
}

// Average colour of each cell of a grid laid over the whole picture, weighted by alpha, and
// the cell's alpha: a thumbnail must match its picture cell by cell (same picture, not cropped).
std::vector<std::array<double, 4>> GridMeans(const Texture2D& t, int cells) {
  const std::vector<Color32> px = t.GetPixels32();
  std::vector<std::array<double, 4>> sum(static_cast<size_t>(cells * cells), {0, 0, 0, 0});
  std::vector<int> n(sum.size(), 0);
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) {
      const Color32 c = px[static_cast<size_t>(y) * t.width() + x];
      const size_t cell = static_cast<size_t>(y * cells / t.height() * cells + x * cells / t.width());
      const double a = c.a / 255.0;
      sum[cell][0] += c.r * a, sum[cell][1] += c.g * a, sum[cell][2] += c.b * a, sum[cell][3] += a;
      ++n[cell];
    }
  for (size_t i = 0; i < sum.size(); ++i) {
    const double a = std::max(sum[i][3], 1e-9);
    sum[i] = {sum[i][0] / a, sum[i][1] / a, sum[i][2] / a, sum[i][3] / n[i]};
  }
  return sum;
}

TEST_F(StripArtTest, EachThumbnailIsItsWholePictureScaledDown) {
  struct Family {
    const char* prefix;
    int count;
  };
  constexpr int kCells = 6;
  for (const Family& f : {Family{"background_", 16}, Family{"bag_", 16}, Family{"bow_", 8}, Family{"pearl_", 16},
                          Family{"fruitcake_", 16}, Family{"heartflower_", 24}, Family{"toy_", 16}}) {
    for (int i = 1; i <= f.count; ++i) {
      const std::string full = f.prefix + std::to_string(i), thumb = f.prefix + std::string("thumb_") + std::to_string(i);
      SCOPED_TRACE(thumb);
      const auto big = Resources::LoadTexture(full), small = Resources::LoadTexture(thumb);
      ASSERT_FALSE(Resources::IsStandIn(big.get()) || Resources::IsStandIn(small.get()));
      const auto a = GridMeans(*big, kCells), b = GridMeans(*small, kCells);
      double worst = 0;
      for (size_t c = 0; c < a.size(); ++c) {
        // Colour only counts where there is something to see.
        if (a[c][3] > 0.2 && b[c][3] > 0.2)
          for (int k = 0; k < 3; ++k) worst = std::max(worst, std::fabs(a[c][k] - b[c][k]));
        worst = std::max(worst, 255 * std::fabs(a[c][3] - b[c][3]));
      }
      EXPECT_LT(worst, 12) << "the thumbnail does not look like " << full;
    }
  }
}

}  // namespace
