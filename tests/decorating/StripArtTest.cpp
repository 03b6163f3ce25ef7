// The pictures behind the decoration strip on the real making scene: an open strip of bags,
// bows or backgrounds holds only their thumbnails, and a pick loads that one full picture.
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
    Image& (*placed)();
  };
  const Case cases[] = {
      {7, "background_", 1080, 1920, []() -> Image& { return *Menu().Background; }},
      {4, "bag_", 512, 768, []() -> Image& { return *Menu().CottonBag; }},
      {5, "bow_", 256, 192, []() -> Image& { return *Menu().Bow; }},
  };
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    RenderModule::Shutdown();
    InstallRenderer(w, h);
    MakeCandy();
    SecondStage();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.prefix);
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

}  // namespace
