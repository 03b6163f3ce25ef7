// The capture of the finished candy through Next on the real making scene, with a headless
// renderer: the two pictures against what the player saw.
#include <memory>

#include "decorating/CaptureCottonStickImg.h"
#include "decorating/DecoratingFixture.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderTexture.h"

using namespace sc;

namespace {

using sctest::DecoratingSceneTest;

// One size serves the renderer, the textures and the screen, so a point from ScreenOfWorld can be
// used as a pixel position in Picture's texture without any scaling.
constexpr int kW = 540, kH = 960;

// What a camera shows now, read back.
Texture2D Picture(Camera& cam) {
  // The camera draws into target for one Render only. ReadPixels reads whichever render texture is
  // active, so SetActive must come before it. Both links are cleared again because target is
  // released when this function returns, and later frames must not draw into it.
  auto target = std::make_shared<RenderTexture>(kW, kH);
  cam.targetTexture = target;
  cam.Render();
  RenderTexture::SetActive(target.get());
  Texture2D t(kW, kH);
  t.ReadPixels({0, 0, kW, kH}, 0, 0);
  RenderTexture::SetActive(nullptr);
  cam.targetTexture = nullptr;
  return t;
}

Color32 At(const Texture2D& t, Vec2 screen) {
  return t.GetPixel32(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

// A capture at a spot of the screen: it keeps only the block of the screen where it was taken.
Color32 Captured(const Texture2D& t, Vec2 screen) {
  // A capture's pixel (0, 0) is the screen's (block.x, block.y), so the block's corner is taken
  // off: with a block starting at x 100, screen x 250 is column 150.
  const RectInt at = CaptureCottonStickImg::WhereTaken(&t).block;
  return t.GetPixel32(static_cast<int>(screen.x) - at.x, static_cast<int>(screen.y) - at.y);
}

// Nothing drawn was cut off: the picture's border is clear wherever it is not the screen's edge.
::testing::AssertionResult BorderClear(const Texture2D& t) {
  const CaptureCottonStickImg::Taken at = CaptureCottonStickImg::WhereTaken(&t);
  auto clear = [&](int x, int y) { return t.GetPixel32(x, y).a == 0; };
  for (int x = 0; x < t.width(); ++x) {
    // A side is checked only where the screen goes on beyond it. A block with y 200 and height 760
    // ends at 960, the screen's top, so its top row may hold paint while its bottom row must be
    // clear.
    if (at.block.y > 0 && !clear(x, 0)) return ::testing::AssertionFailure() << "bottom row at " << x;
    if (at.block.y + at.block.height < at.screenHeight && !clear(x, t.height() - 1))
      return ::testing::AssertionFailure() << "top row at " << x;
  }
  for (int y = 0; y < t.height(); ++y) {
    if (at.block.x > 0 && !clear(0, y)) return ::testing::AssertionFailure() << "left column at " << y;
    if (at.block.x + at.block.width < at.screenWidth && !clear(t.width() - 1, y))
      return ::testing::AssertionFailure() << "right column at " << y;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(Color32 got, Color32 want, int slack = 3) {
  // The channels are compared as ints, larger minus smaller, so the difference can't wrap around.
  // Alpha has to be within the slack too.
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= slack && d(got.g, want.g) <= slack && d(got.b, want.b) <= slack && d(got.a, want.a) <= slack)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                       << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                       << int(want.b) << "," << int(want.a) << ")";
}

class CaptureTest : public DecoratingSceneTest {};

TEST_F(CaptureTest, CottonWithStickersThenToysAloneAtTheCaptureCamerasSize) {
  for (bool withToy : {true, false}) {
    SCOPED_TRACE(withToy ? "with a toy" : "without toys");
    // A picture left from the pass before would end the wait for cottonStickToys at once, so each
    // pass starts from a reset engine, reset statics and a new renderer.
    Engine::Reset();
    ResetGameStatics();
    InstallRenderer(kW, kH);
    MakeCandy(1, 1);
    PickGroup(1);
    PickItem(0);
    GameObject& sticker = LastSticker();
    PutAt(sticker, {0.6f, 1.5f});
    SecondStage();
    if (withToy) {
      PickGroup(6);
      PickItem(0);
      PutAt(LastToy(), {1.3f, -0.8f});
    }
    TapWorld({-1.8f, -1.5f});  // the tool fades away, as it is not captured
    Advance(0.5);

    // Four spots to sample: bare cotton, the sticker, the toy and a place off the candy. The toy's
    // spot is read in both passes, as without a toy the second picture has to be clear there.
    const Vec2 cotton = ScreenOfWorld({-0.6f, 1.0f, 0});
    const Vec2 onSticker = ScreenOfWorld({0.6f, 1.5f, 0});
    const Vec2 onToy = ScreenOfWorld({1.3f, -0.8f, 0});
    const Vec2 outside = ScreenOfWorld({-1.8f, -1.5f, 0});
    // This must be taken before Next is tapped, after the tool has had its half second to fade,
    // since the captures are compared with it pixel by pixel.
    const Texture2D seen = Picture(*Camera::main());
    Image& source = *G().cottonStick->CottonShape;

    ASSERT_TRUE(Tap("ButtonNext"));
    // The wait watches the second picture, but both are dereferenced right after it, so the first
    // must be ready by the time the second is.
    ASSERT_TRUE(WaitUntil([] { return CaptureCottonStickImg::cottonStickToys != nullptr; }, 2));
    const Texture2D& first = *CaptureCottonStickImg::cottonStickFinished;
    const Texture2D& second = *CaptureCottonStickImg::cottonStickToys;
    auto& capture = *Camera::main()->gameObject().GetComponent<CaptureCottonStickImg>();
    for (const Texture2D* t : {&first, &second}) {
      const CaptureCottonStickImg::Taken at = CaptureCottonStickImg::WhereTaken(t);
      EXPECT_EQ(at.screenWidth, capture.camera2->pixelWidth());
      EXPECT_EQ(at.screenHeight, capture.camera2->pixelHeight());
      EXPECT_EQ(at.screenWidth, kW);
      // The intersection equals the block only when the block lies wholly inside the 540 by 960
      // screen.
      EXPECT_EQ(RectInt::Intersect(at.block, {0, 0, kW, kH}), at.block);
      EXPECT_EQ(t->width(), at.block.width);
      EXPECT_EQ(t->height(), at.block.height);
      EXPECT_EQ(t->format(), TextureFormat::ARGB32);
      EXPECT_TRUE(BorderClear(*t));
    }
    EXPECT_LT(first.width() * first.height(), kW * kH / 2) << "the cotton's picture keeps the empty screen around it";

    // The cotton copy wears the flavour's tint, and looks as the player saw it.
    Image& copy = *capture.canvas2->transform().Find("Cotton")->gameObject().GetComponent<Image>();
    // A white source would let an untinted copy pass the next check, so the tint is first shown to
    // be a real one.
    EXPECT_NE(source.color, Color::White());
    EXPECT_EQ(copy.color, source.color);
    EXPECT_EQ(copy.sprite, source.sprite);
    EXPECT_TRUE(Near(Captured(first, cotton), At(seen, cotton)));
    EXPECT_TRUE(Near(Captured(first, onSticker), At(seen, onSticker)));
    EXPECT_EQ(Captured(first, onToy).a, 0) << "no toys in the first picture";
    EXPECT_EQ(Captured(first, outside).a, 0) << "a clear background";

    EXPECT_EQ(Captured(second, cotton).a, 0) << "only toys in the second";
    EXPECT_EQ(Captured(second, onSticker).a, 0);
    EXPECT_EQ(Captured(second, outside).a, 0);
    if (withToy) {
      EXPECT_EQ(Captured(second, onToy).a, 255);
      EXPECT_TRUE(Near(Captured(second, onToy), At(seen, onToy)));
    } else {
      EXPECT_EQ(Captured(second, onToy).a, 0);
    }

    // The copies are plain pictures; the scene's decorations keep what they had.
    Transform& stickers = *capture.canvas2->transform().Find("DecorationsHolder");
    ASSERT_EQ(stickers.childCount(), 1);
    const GameObject& pictured = stickers.GetChild(0)->gameObject();
    // The sticker in the scene is checked for its collider a few lines below, so the components
    // must be missing from the copy without having been taken from the original.
    EXPECT_FALSE(pictured.GetComponent<Decoration>());
    EXPECT_FALSE(pictured.GetComponent<Collider2D>());
    EXPECT_FALSE(pictured.GetComponent<Rigidbody2D>());
    EXPECT_TRUE(sticker.GetComponent<CircleCollider2D>());
    EXPECT_EQ(capture.canvas2->transform().Find("ToysHolder")->childCount(), withToy ? 1 : 0);
    // The next pass installs a renderer of its own, so this one goes first. If an assertion leaves
    // the test early, TearDown does the shutdown instead.
    sc::RenderModule::Shutdown();
  }
}

}  // namespace
