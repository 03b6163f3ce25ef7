// A candy made and decorated on the real making scene, with a headless renderer: Next keeps
// it in the album as a picture of what the player made, once.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "app/CandyAlbum.h"
#include "app/LevelTransition.h"
#include "decorating/CandyPhoto.h"
#include "decorating/CaptureCottonStickImg.h"
#include "decorating/DecoratingFixture.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderTexture.h"

using namespace sc;
namespace fs = std::filesystem;

namespace {

constexpr int kW = 540, kH = 960;

class CandyPhotoTest : public sctest::DecoratingSceneTest {
 protected:
  void SetUp() override {
    DecoratingSceneTest::SetUp();
    CandyAlbum::ResetForTests();
    if (const char* p = std::getenv("XDG_PICTURES_DIR")) savedPictures = p;
    setenv("XDG_PICTURES_DIR", pictures.path().c_str(), 1);
  }
  void TearDown() override {
    CandyAlbum::ResetForTests();
    if (savedPictures.empty()) unsetenv("XDG_PICTURES_DIR");
    else setenv("XDG_PICTURES_DIR", savedPictures.c_str(), 1);
    DecoratingSceneTest::TearDown();
  }
  static std::vector<fs::path> Kept() {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(CandyAlbum::Folder(), ec)) out.push_back(e.path());
    return out;
  }
  // What the main camera shows now, read back.
  static Texture2D Seen() {
    auto target = std::make_shared<RenderTexture>(kW, kH);
    Camera& cam = *Camera::main();
    cam.targetTexture = target;
    cam.Render();
    RenderTexture::SetActive(target.get());
    Texture2D t(kW, kH);
    t.ReadPixels({0, 0, kW, kH}, 0, 0);
    RenderTexture::SetActive(nullptr);
    cam.targetTexture = nullptr;
    return t;
  }

  sctest::TempDir pictures;
  std::string savedPictures;
};

::testing::AssertionResult Near(Color32 got, Color32 want, int slack) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= slack && d(got.g, want.g) <= slack && d(got.b, want.b) <= slack && d(got.a, want.a) <= slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                       << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                       << int(want.b) << "," << int(want.a) << ")";
}

TEST_F(CandyPhotoTest, NextKeepsTheDecoratedCandyOnceAsAPictureOfWhatThePlayerMade) {
  // Once with the scene on the screen, once as in a run without one, where the album is the
  // first to draw the background, the bag and the bow (and shows them from smaller copies).
  Texture2D seen(kW, kH);
  std::unique_ptr<Texture2D> firstPhoto;
  for (bool onScreen : {true, false}) {
    SCOPED_TRACE(onScreen ? "the scene on the screen" : "nothing drawn before");
    Engine::Reset();
    ResetGameStatics();
    CandyAlbum::ResetForTests();
    for (const fs::path& f : Kept()) fs::remove(f);
    fs::remove_all(fs::path(pictures.path()) / "Sugarcloud");
    InstallRenderer(kW, kH);
    MakeCandy(2, 3);
    PickGroup(1);
    PickItem(0);
    PutAt(LastSticker(), {0.6f, 1.5f});
    SecondStage();
    PickGroup(4);
    PickItem(2);  // a bag
    PickGroup(5);
    PickItem(0);  // a bow
    PickGroup(7);
    PickItem(4);  // a background
    PickGroup(6);
    PickItem(0);
    PutAt(LastToy(), {1.4f, 1.9f});
    TapWorld({-1.8f, -1.5f});  // the tool fades away
    Advance(0.5);
    if (onScreen) seen = Seen();
    const float cottonY = G().decorationsMenu->StickDecorationsHolder->position().y;
    const Texture2D* background = G().decorationsMenu->Background->sprite->texture.get();
    EXPECT_EQ(background->gpuCurrent(), onScreen);
    EXPECT_TRUE(Kept().empty());

    ASSERT_TRUE(Tap("ButtonNext"));
    ASSERT_TRUE(WaitUntil([] { return SceneName() == "Gameplay2"; }, 4));
    CandyAlbum::WaitForWork();
    const std::vector<fs::path> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(std::regex_match(kept[0].filename().string(), std::regex(R"(candy-\d{8}-\d{6}\.png)")))
        << kept[0] << ": named by date and time";
    std::string error;
    const auto photo = PngFile::Read(kept[0].string(), error);
    ASSERT_TRUE(photo) << error;
    ASSERT_EQ(photo->width(), CandyPhoto::kWidth);
    ASSERT_EQ(photo->height(), CandyPhoto::kHeight);
    for (const Color32& p : photo->GetPixels32()) ASSERT_EQ(p.a, 255) << "a photo: nothing see-through";

    // The frame: the screen's width, 3 : 4, a little below the cotton's middle, on the screen.
    const float worldPerPixel = 10.0f / kH;
    const float half = kW * worldPerPixel * CandyPhoto::kHeight / CandyPhoto::kWidth / 2;
    const float uiToWorld = 10.0f / (1080.0f * kH / kW);
    const float centre = std::clamp(cottonY - CandyPhoto::kFrameBelowCotton * uiToWorld, -5 + half, 5 - half);
    auto inPhoto = [&](Vec2 world) {
      const float u = (world.x / (kW * worldPerPixel) + 0.5f) * CandyPhoto::kWidth;
      const float v = ((world.y - centre) / (2 * half) + 0.5f) * CandyPhoto::kHeight;
      return photo->GetPixel32(static_cast<int>(u), static_cast<int>(v));
    };
    auto inSeen = [&](Vec2 world) {
      const Vec2 s = ScreenOfWorld({world.x, world.y, 0});
      return seen.GetPixel32(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The cotton in the bag's window, the sticker, the toy, the bag, the bow, the stick, the
    // background.
    const Vec2 spots[] = {{-0.3f, 1.0f}, {0.6f, 1.5f}, {1.4f, 1.9f}, {-0.9f, -0.6f},
                          {0.0f, -1.0f}, {0.0f, -2.05f}, {-2.4f, 2.6f}};
    // Art drawn from a smaller copy is smoother (the bow's dots blur), so without the screen the
    // photo is held against the first one, over a few pixels around each spot.
    auto around = [&](const Texture2D& t, Vec2 world) {
      const float u = (world.x / (kW * worldPerPixel) + 0.5f) * CandyPhoto::kWidth;
      const float v = ((world.y - centre) / (2 * half) + 0.5f) * CandyPhoto::kHeight;
      int r = 0, g = 0, b = 0, n = 0;
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx, ++n) {
          const Color32 q = t.GetPixel32(static_cast<int>(u) + dx, static_cast<int>(v) + dy);
          r += q.r, g += q.g, b += q.b;
        }
      return Color32{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255};
    };
    for (Vec2 p : spots) {
      if (onScreen) EXPECT_TRUE(Near(inPhoto(p), inSeen(p), 14)) << p.x << ", " << p.y;
      else EXPECT_TRUE(Near(around(*photo, p), around(*firstPhoto, p), 14)) << p.x << ", " << p.y;
    }
    if (onScreen) firstPhoto = std::make_unique<Texture2D>(std::move(*photo));
    EXPECT_FALSE(Near(inSeen({1.4f, 1.9f}), inSeen({-2.4f, 2.6f}), 14)) << "the toy is not background";
    EXPECT_FALSE(background->gpuCurrent() && !onScreen) << "the whole background was uploaded for the photo";

    const fs::path copy = fs::path(pictures.path()) / "Sugarcloud" / kept[0].filename();
    EXPECT_TRUE(fs::exists(copy)) << "a copy for the family's pictures";

    // Eating it again is the same candy: nothing more is kept.
    Advance(1.5);
    LevelTransition::Instance->HideSceneAndLoadNext("Gameplay2");
    Advance(3);
    ASSERT_EQ(SceneName(), "Gameplay2");
    CandyAlbum::WaitForWork();
    EXPECT_EQ(Kept().size(), 1u);
    sc::RenderModule::Shutdown();
  }
}

// The same candy made upright and on the same screen turned sideways is the same photo: the
// frame is as wide as the screen held upright.
TEST_F(CandyPhotoTest, ASidewaysScreenTakesTheSamePhotoAsTheUprightOne) {
  std::unique_ptr<Texture2D> upright;
  for (const auto& [w, h] : {std::pair{kW, kH}, std::pair{kH, kW}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Engine::Reset();
    ResetGameStatics();
    CandyAlbum::ResetForTests();
    for (const fs::path& f : Kept()) fs::remove(f);
    Screen::SetSize(w, h);
    InstallRenderer(w, h);
    MakeCandy(2, 3);
    PickGroup(1);
    PickItem(0);
    PutAt(LastSticker(), {0.6f, 1.5f});
    SecondStage();
    PickGroup(4);
    PickItem(2);  // a bag
    PickGroup(7);
    PickItem(4);  // a background
    TapWorld({-1.8f, -1.5f});
    Advance(0.5);
    ASSERT_TRUE(Tap("ButtonNext"));
    ASSERT_TRUE(WaitUntil([] { return SceneName() == "Gameplay2"; }, 4));
    CandyAlbum::WaitForWork();
    const std::vector<fs::path> kept = Kept();
    ASSERT_EQ(kept.size(), 1u);
    std::string error;
    auto photo = PngFile::Read(kept[0].string(), error);
    ASSERT_TRUE(photo) << error;
    sc::RenderModule::Shutdown();
    if (!upright) {
      upright = std::make_unique<Texture2D>(std::move(*photo));
      continue;
    }
    // Block averages: the sideways background comes from its wide copy, a smaller picture.
    constexpr int kBlock = 24;
    int differ = 0, blocks = 0;
    for (int y = 0; y + kBlock <= CandyPhoto::kHeight; y += kBlock)
      for (int x = 0; x + kBlock <= CandyPhoto::kWidth; x += kBlock, ++blocks) {
        long a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        for (int dy = 0; dy < kBlock; ++dy)
          for (int dx = 0; dx < kBlock; ++dx) {
            const Color32 p = upright->GetPixel32(x + dx, y + dy), q = photo->GetPixel32(x + dx, y + dy);
            a[0] += p.r, a[1] += p.g, a[2] += p.b, b[0] += q.r, b[1] += q.g, b[2] += q.b;
          }
        const long n = kBlock * kBlock;
        bool same = true;
        for (int c = 0; c < 3; ++c) same = same && std::labs(a[c] / n - b[c] / n) <= 16;
        differ += !same;
      }
    EXPECT_LE(differ, blocks / 50) << differ << " of " << blocks << " parts of the photo differ";
  }
}

}  // namespace
