// A window (SDL's dummy video driver in tests) draws what headless draws.
#include <cstring>
#include <string>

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

// What the window's framebuffer shows at a window point, after the next frame.
Color32 Shown(int x, int y) {
  SDL_Surface* frame = SDL_GetWindowSurface(Renderer::Current()->window());
  if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return {1, 2, 3, 4};
  const uint8_t* p = static_cast<const uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch +
                     x * frame->format->BytesPerPixel;
  uint32_t v = 0;
  std::memcpy(&v, p, frame->format->BytesPerPixel);
  Color32 c{0, 0, 0, 255};
  SDL_GetRGB(v, frame->format, &c.r, &c.g, &c.b);
  return c;
}

// Without a GPU the window shows the software renderer's own screen, letterboxed in its
// framebuffer: same size, a wider window (bars at the sides) and a smaller one (filtered down).
TEST_F(WindowTest, TheSoftwareScreenIsShownInTheWindowLetterboxed) {
  Texture2D screen = DrawScene(false);
  Renderer* r = Renderer::Current();
  ASSERT_NE(r, nullptr);
  if (r->headless() || !r->software()) GTEST_SKIP() << "no window, or a GPU renderer";
  const Color32 background{30, 60, 90, 255}, black{0, 0, 0, 255};
  struct Case {
    int w, h;
    int left;     // where the screen starts in the window
    float scale;  // window pixels per screen pixel
  };
  for (const Case& c : {Case{216, 384, 0, 1}, Case{600, 384, 192, 1}, Case{300, 192, 96, 0.5f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SDL_SetWindowSize(r->window(), c.w, c.h);
    SDL_PumpEvents();
    Engine::Step(1.0 / 60);
    EXPECT_EQ(r->outputWidth(), c.w);
    EXPECT_TRUE(Near(Shown(c.left + 2, 2), background));  // the camera's clear in the corner
    if (c.left > 0) {  // the bars
      EXPECT_TRUE(Near(Shown(c.left - 3, c.h / 2), black));
      EXPECT_TRUE(Near(Shown(c.w - c.left + 2, c.h / 2), black));
    }
    // The half-transparent red sprite, at its place in the screen.
    const int sx = 108 - 36, sy = 384 - (192 - 77);
    EXPECT_TRUE(Near(Shown(c.left + static_cast<int>(sx * c.scale), static_cast<int>(sy * c.scale)),
                     screen.GetPixel32(108 - 36, 192 - 77), 4));
  }
}

}  // namespace
