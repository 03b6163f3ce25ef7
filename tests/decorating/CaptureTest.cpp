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

constexpr int kW = 540, kH = 960;

// What a camera shows now, read back.
Texture2D Picture(Camera& cam) {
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

::testing::AssertionResult Near(Color32 got, Color32 want, int slack = 3) {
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

    const Vec2 cotton = ScreenOfWorld({-0.6f, 1.0f, 0});
    const Vec2 onSticker = ScreenOfWorld({0.6f, 1.5f, 0});
    const Vec2 onToy = ScreenOfWorld({1.3f, -0.8f, 0});
    const Vec2 outside = ScreenOfWorld({-1.8f, -1.5f, 0});
    const Texture2D seen = Picture(*Camera::main());
    Image& source = *G().cottonStick->CottonShape;

    ASSERT_TRUE(Tap("ButtonNext"));
    ASSERT_TRUE(WaitUntil([] { return CaptureCottonStickImg::cottonStickToys != nullptr; }, 2));
    const Texture2D& first = *CaptureCottonStickImg::cottonStickFinished;
    const Texture2D& second = *CaptureCottonStickImg::cottonStickToys;
    auto& capture = *Camera::main()->gameObject().GetComponent<CaptureCottonStickImg>();
    for (const Texture2D* t : {&first, &second}) {
      EXPECT_EQ(t->width(), capture.camera2->pixelWidth());
      EXPECT_EQ(t->height(), capture.camera2->pixelHeight());
      EXPECT_EQ(t->width(), kW);
      EXPECT_EQ(t->format(), TextureFormat::ARGB32);
    }

    // The cotton copy wears the flavour's tint, and looks as the player saw it.
    Image& copy = *capture.canvas2->transform().Find("Cotton")->gameObject().GetComponent<Image>();
    EXPECT_NE(source.color, Color::White());
    EXPECT_EQ(copy.color, source.color);
    EXPECT_EQ(copy.sprite, source.sprite);
    EXPECT_TRUE(Near(At(first, cotton), At(seen, cotton)));
    EXPECT_TRUE(Near(At(first, onSticker), At(seen, onSticker)));
    EXPECT_EQ(At(first, onToy).a, 0) << "no toys in the first picture";
    EXPECT_EQ(At(first, outside).a, 0) << "a clear background";

    EXPECT_EQ(At(second, cotton).a, 0) << "only toys in the second";
    EXPECT_EQ(At(second, onSticker).a, 0);
    EXPECT_EQ(At(second, outside).a, 0);
    if (withToy) {
      EXPECT_EQ(At(second, onToy).a, 255);
      EXPECT_TRUE(Near(At(second, onToy), At(seen, onToy)));
    } else {
      EXPECT_EQ(At(second, onToy).a, 0);
    }

    // The copies are plain pictures; the scene's decorations keep what they had.
    Transform& stickers = *capture.canvas2->transform().Find("DecorationsHolder");
    ASSERT_EQ(stickers.childCount(), 1);
    const GameObject& pictured = stickers.GetChild(0)->gameObject();
    EXPECT_FALSE(pictured.GetComponent<Decoration>());
    EXPECT_FALSE(pictured.GetComponent<Collider2D>());
    EXPECT_FALSE(pictured.GetComponent<Rigidbody2D>());
    EXPECT_TRUE(sticker.GetComponent<CircleCollider2D>());
    EXPECT_EQ(capture.canvas2->transform().Find("ToysHolder")->childCount(), withToy ? 1 : 0);
    sc::RenderModule::Shutdown();
  }
}

}  // namespace
