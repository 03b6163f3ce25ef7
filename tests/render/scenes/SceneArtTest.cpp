// The art of the game's own scenes: loaded by the scene that shows it, one copy once drawn,
// gone when the scene goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/MenuManager.h"
#include "audio/SoundManager.h"
#include "decorating/DecoratingFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Renderer.h"
#include "platform/render/Resources.h"
#include "platform/ui/Image.h"

using namespace sc;

namespace {

// Follows scene art through loading, first drawing and release by reading the byte counts that
// Resources reports and comparing frames read back from the renderer. The tests enter real scenes
// or the decorating stage, draw, and then ask which art holds CPU pixels, which holds a renderer
// copy and which is gone. The order matters: art shows renderer bytes only after a draw, and a
// further Step has to run before its CPU pixels are expected to be gone.
class SceneArtTest : public sctest::DecoratingSceneTest {
 protected:
  void SetUp() override {
    DecoratingSceneTest::SetUp();
    InstallRenderer(1080, 1920);
  }
  /// The screen drawn whole, as for a screenshot, then a frame run (whose Render stage lets
  /// the drawn art go of its CPU pixels).
  void Draw() {
    Renderer::Current()->RenderFrame();
    Step();
  }
  // Finds loaded art by name, or null. The pointer goes into a static list that the next call
  // fills anew, so use it before calling again.
  static const Resources::ArtEntry* Art(const std::string& name) {
    static std::vector<Resources::ArtEntry> art;
    art = Resources::LoadedArt();
    for (const auto& e : art)
      if (e.name == name) return &e;
    return nullptr;
  }
  /// The world-space box of a UI rect.
  static Rect WorldBox(const RectTransform& rt) {
    Vec3 c[4];
    rt.GetWorldCorners(c);
    // Takes the smallest and largest of the four corners, so the order of the corners doesn't
    // matter.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    return {x0, y0, x1 - x0, y1 - y0};
  }
  // Rects that just touch don't overlap: x 0 to 10 and x 10 to 20 fail the strict comparison.
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
};

TEST_F(SceneArtTest, AFinishedScenesArtGoesWhenTheNextLoadsAndRunWideArtAndSoundsStay) {
  Enter("HomeScene");
  Advance(2.0);  // a first arrival may bring a pop-up over Play: answer it as a child would
  if (MenuManager::activeMenu == "DailyReward") ASSERT_TRUE(Tap("ButtonCollect"));
  else if (!MenuManager::activeMenu.empty()) Input::PressBack();
  ASSERT_TRUE(WaitUntil([] { return MenuManager::activeMenu.empty(); }, 5)) << MenuManager::activeMenu;
  Advance(1.0);
  Draw();
  const char* homeOnly[] = {"home_bg", "logo", "btn_play"};
  for (const char* name : homeOnly) {
    const auto* e = Art(name);
    ASSERT_TRUE(e) << name;
    EXPECT_GT(e->rendererBytes, 0u) << name << " is drawn";
  }
  for (const auto& e : Resources::LoadedArt()) {
    // Art that is loaded but not yet drawn may still hold its CPU pixels, so it is passed over.
    if (e.rendererBytes) {
      EXPECT_EQ(e.pixelBytes, 0u) << e.name << ": drawn art keeps one copy";
    }
  }
  const char* curtain[] = {"curtain_left", "curtain_right", "curtain_top"};
  for (const char* name : curtain) EXPECT_TRUE(Art(name)) << name;
  ASSERT_TRUE(SoundManager::Instance() && SoundManager::Instance()->gameplayMusic);
  std::shared_ptr<AudioClip> music = SoundManager::Instance()->gameplayMusic->clip;
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->streams()) << "the music is read from its file, not held decoded";
  std::weak_ptr<AudioClip> heldMusic = music;
  // The test gives up its own hold on the clip. Otherwise the weak pointer could not expire, and
  // the check after the scene change would pass whatever happened.
  music.reset();

  ASSERT_TRUE(Tap("ButtonPlay"));
  ASSERT_TRUE(WaitUntil([] { return SceneName() == "Gameplay"; }, 5)) << "still in " << SceneName();
  Advance(1.5);
  Draw();
  for (const char* name : homeOnly) EXPECT_FALSE(Art(name)) << name << " outlived the home screen";
  for (const char* name : curtain) EXPECT_TRUE(Art(name)) << name << " is the run's";
  EXPECT_FALSE(heldMusic.expired()) << "the run's sounds stay";
  // The same clip object, not one loaded again under the same name.
  EXPECT_EQ(heldMusic.lock(), SoundManager::Instance()->gameplayMusic->clip);
}

// Runs at two screen shapes, each with a renderer made anew, so no art from the first round is
// already uploaded in the second. Entering the scene must load the art without drawing it.
TEST_F(SceneArtTest, TheHomeScreensFirstFrameIsWholeWithItsArtFoundAhead) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1200, 1600}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    RenderModule::Shutdown();
    InstallRenderer(w, h);
    Enter("HomeScene");
    for (const char* name : {"home_bg", "logo", "btn_play"}) {
      ASSERT_TRUE(Art(name)) << name;
      EXPECT_EQ(Art(name)->rendererBytes, 0u) << name << ": nothing drawn yet";
    }
    // The first frame anything looks at, its art decoded side by side, against the same
    // frame drawn again from the renderer's copies.
    std::vector<Color32> first, again;
    // This read makes the first frame be drawn: the renderer bytes are zero before it and above
    // zero after it.
    ASSERT_TRUE(Renderer::Current()->ReadPixels(nullptr, {0, 0, w, h}, first));
    for (const char* name : {"home_bg", "logo", "btn_play"}) EXPECT_GT(Art(name)->rendererBytes, 0u) << name;
    Renderer::Current()->RenderFrame();
    ASSERT_TRUE(Renderer::Current()->ReadPixels(nullptr, {0, 0, w, h}, again));
    size_t differ = 0;
    // Exact equality: both frames show the same moment, since no Step runs between them.
    for (size_t i = 0; i < first.size() && i < again.size(); ++i) differ += !(first[i] == again[i]);
    EXPECT_EQ(differ, 0u) << "the first frame lacked something the next one shows";
  }
}

// Opens the background strip on two screen shapes and compares, item by item, whether it lies in
// the viewport with whether its texture has been loaded.
TEST_F(SceneArtTest, TheBackgroundsStripLoadsOnlyTheItemsInView) {
  for (const auto& [w, h] : {std::pair{1080, 2340}, std::pair{1080, 1920}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    RenderModule::Shutdown();
    InstallRenderer(w, h);
    MakeCandy();
    SecondStage();
    PickGroup(7);
    Draw();
    // A set of texture pointers, so that strip images can be told apart from other images by what
    // they show.
    std::set<const Texture2D*> backgrounds;
    for (const auto& sprite : Menu().BackgroundSpites)
      if (sprite) backgrounds.insert(sprite->texture.get());
    // The chosen background shows behind everything anyway.
    if (Menu().Background && Menu().Background->sprite) backgrounds.erase(Menu().Background->sprite->texture.get());
    int inView = 0, loaded = 0;
    const Rect view = WorldBox(*Menu().scrollRect->viewport);
    for (int i = 0; i < Strip().childCount(); ++i) {
      std::vector<Image*> images;
      Strip().GetChild(i)->gameObject().GetComponentsInChildren<Image>(images);
      for (Image* item : images) {
        if (!item->sprite || !backgrounds.count(item->sprite->texture.get())) continue;
        const Texture2D& t = *item->sprite->texture;
        const bool visible = Overlap(view, WorldBox(static_cast<RectTransform&>(item->transform())));
        // A drawn texture may have given up its CPU pixels, so a current GPU copy counts as loaded
        // too.
        const bool isLoaded = t.pixelsLoaded() || t.gpuCurrent();
        inView += visible;
        loaded += isLoaded;
        if (!visible) {
          EXPECT_FALSE(isLoaded) << t.name << " is scrolled out of view";
        }
      }
    }
    // Without these two counts the test would also pass on a strip where no item was found or
    // nothing had loaded.
    EXPECT_GT(inView, 0);
    EXPECT_GT(loaded, 0) << "the items in view are drawn";
  }
}

}  // namespace
