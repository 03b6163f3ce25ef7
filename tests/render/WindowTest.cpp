// A window (SDL's dummy video driver in tests) draws what headless draws.
#include "render/RenderFixture.h"

using namespace sc;
using sctest::RenderTest;

namespace {
// Draws one fixed scene twice, through a window and headless, and compares the pixels. DrawScene
// builds engine state and renderer anew and hands back a texture of its own, so the first picture
// survives the shutdown that the second call begins with.
class WindowTest : public RenderTest {
 protected:
  Texture2D DrawScene(bool headless);
};

Texture2D WindowTest::DrawScene(bool headless) {
  Engine::Reset();
  RenderModule::Shutdown();
  EngineConfig c;
  c.headless = headless;
  c.width = 216;
  c.height = 384;
  EXPECT_TRUE(RenderModule::Install(c));
  Renderer::Current()->SetAlwaysDraw(true);
  MakeCamera({0, 0, -10}, Color::FromBytes(30, 60, 90));
  MakeSprite("a", {255, 0, 0, 255}, {-1, -2, 0}, 1.5f).color = Color(1, 1, 1, 0.5f);
  auto& b = MakeSprite("b", {0, 255, 0, 255}, {1, 2, 0}, 2);
  b.transform().SetRotation(30);
  Engine::Step(1.0 / 60);
  Texture2D t(216, 384);
  t.ReadPixels({0, 0, 216, 384}, 0, 0);
  return t;
}

TEST_F(WindowTest, WindowAndHeadlessShowTheSamePicture) {
  Texture2D window = DrawScene(false);
  ASSERT_NE(Renderer::Current(), nullptr);
  // Install can fall back to headless, and then both pictures would come from the same path.
  if (Renderer::Current()->headless()) GTEST_SKIP() << "no video driver here";
  Texture2D headless = DrawScene(true);
  int differ = 0;
  for (int y = 0; y < 384; ++y)
    for (int x = 0; x < 216; ++x) differ += !Near(window.GetPixel32(x, y), headless.GetPixel32(x, y), 3);
  // 82944 pixels / 200 allows 414 to differ, half a percent.
  EXPECT_LE(differ, 216 * 384 / 200) << "pixels that differ";  // edges may round apart
  // At 38.4 pixels a unit the sprite's centre (-1, -2) is near (70, 115), and this pixel is (72,
  // 115). Red is (255 + 30) / 2 = 142.5, so 143.
  EXPECT_TRUE(Near(window.GetPixel32(108 - 36, 192 - 77), {143, 30, 45, 255}, 3));  // half-transparent red over the background
}

}  // namespace
