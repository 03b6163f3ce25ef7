// A real SDL window (the dummy video driver in tests) resized and switched to full screen: the
// picture fills the window letterboxed and centred at once, and a click lands on what is shown.
#include <SDL.h>

#include "platform/input/Input.h"
#include "render/RenderFixture.h"

using namespace sc;
using sctest::RenderTest;

namespace {

constexpr int kScreenW = 216, kScreenH = 384;  // the game's screen, 9:16
const Color kBackground = Color::FromBytes(30, 60, 90);

struct Placement {
  int x = 0, y = 0, width = 0, height = 0;  // window pixels, origin top-left
};

class WindowResizeTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RenderModule::Shutdown();
    EngineConfig c;
    c.headless = false;
    c.width = kScreenW;
    c.height = kScreenH;
    ASSERT_TRUE(RenderModule::Install(c));
    if (Renderer::Current()->headless()) GTEST_SKIP() << "no video driver here";
    window_ = Renderer::Current()->window();
    camera_ = &MakeCamera({0, 0, -10}, kBackground);
    // A marker in the lower-left part of the picture, away from the centre.
    marker_ = &MakeSprite("marker", {255, 255, 0, 255}, {-1.5f, -3, 0}, 0.8f);
    Show();
  }

  /// Hands SDL's queued events to the window's handler, as the frame loop does, and draws.
  void Show() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) RenderModule::HandleEvent(e);
    Step();
  }

  void Resize(int w, int h) {
    SDL_SetWindowSize(window_, w, h);
    Show();
  }

  /// The pixels the window shows now.
  SDL_Surface* Shown() { return SDL_GetWindowSurface(window_); }

  static SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    Uint32 p = 0;
    SDL_memcpy(&p, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGB(p, s->format, &c.r, &c.g, &c.b);
    return c;
  }

  /// The rectangle of everything that isn't black (the bars are black; the picture isn't).
  static Placement PictureIn(SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const SDL_Color c = PixelAt(s, x, y);
        if (c.r + c.g + c.b < 24) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  }

  /// The centre of the marker's yellow, window pixels.
  static SDL_Point MarkerIn(SDL_Surface* s) {
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const SDL_Color c = PixelAt(s, x, y);
        if (c.r > 200 && c.g > 200 && c.b < 60) sx += x, sy += y, ++n;
      }
    if (n == 0) return {-1, -1};
    return {static_cast<int>(sx / n), static_cast<int>(sy / n)};
  }

  /// A left click at a window point, through SDL's queue and the window's handler.
  Vec3 ClickAt(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_Event pending;
    while (SDL_PollEvent(&pending)) RenderModule::HandleEvent(pending);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown()) << "click at " << x << ", " << y << " was not taken";
    const Vec3 at = Input::mousePosition();
    RenderModule::HandleEvent(e);
    Input::BeginFrame();
    return at;
  }

  /// The picture fills the window one way, keeps the game's shape and sits in the middle.
  void ExpectFilledAndCentred(int w, int h) {
    SDL_Surface* s = Shown();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, w);
    ASSERT_EQ(s->h, h);
    const Placement p = PictureIn(s);
    ASSERT_GT(p.width, 0) << "nothing shown";
    EXPECT_TRUE(p.width >= w - 1 || p.height >= h - 1) << "the picture fills neither way: " << p.width << "x" << p.height;
    EXPECT_NEAR(static_cast<double>(p.width) / p.height, static_cast<double>(kScreenW) / kScreenH, 0.02);
    EXPECT_NEAR(p.x, w - (p.x + p.width), 1) << "left and right bars differ";
    EXPECT_NEAR(p.y, h - (p.y + p.height), 1) << "top and bottom bars differ";
  }

  /// A click on the marker where the window shows it lands on the marker in the game.
  void ExpectClickOnMarkerHitsIt() {
    const SDL_Point m = MarkerIn(Shown());
    ASSERT_GE(m.x, 0) << "the marker isn't shown";
    const Vec3 got = ClickAt(m.x, m.y);
    const Vec3 want = camera_->WorldToScreenPoint(marker_->transform().position());
    // Scaling blurs the marker's edges by a pixel or two: allow two of the game's pixels and
    // two of the window's (a fingertip is some fifty of either).
    const float slack = 2.0f + 2.0f * kScreenH / std::min<float>(Shown()->h, Shown()->w * 16.0f / 9.0f);
    EXPECT_NEAR(got.x, want.x, slack);
    EXPECT_NEAR(got.y, want.y, slack);
  }

  SDL_Window* window_ = nullptr;
  Camera* camera_ = nullptr;
  SpriteRenderer* marker_ = nullptr;
};

TEST_F(WindowResizeTest, PictureFillsTheWindowAndClicksLandOnItAfterEachResize) {
  struct Case {
    const char* name;
    int w, h;
  };
  const Case cases[] = {
      {"landscape desktop", 900, 500},  {"taller than the game", 300, 800}, {"the game's shape, larger", 450, 800},
      {"very wide", 1000, 240},         {"small", 120, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Resize(c.w, c.h);
    ExpectFilledAndCentred(c.w, c.h);
    ExpectClickOnMarkerHitsIt();
  }
}

TEST_F(WindowResizeTest, ClickOnABarIsNoTap) {
  Resize(900, 500);
  const Placement p = PictureIn(Shown());
  ASSERT_GT(p.x, 10);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = p.x / 2;
  e.button.y = 250;
  RenderModule::HandleEvent(e);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetMouseButtonDown());
}

TEST_F(WindowResizeTest, FullScreenAndBackKeepThePictureFilledAndTheSameTextures) {
  Resize(500, 400);
  const uint64_t generation = Renderer::Current()->generation();
  SDL_DisplayMode desktop{};
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);

  Input::PressF11();
  Show();  // the Input stage switches; the window's events arrive at the next pump
  Show();
  EXPECT_TRUE(Renderer::Current()->fullscreen());
  ExpectFilledAndCentred(desktop.w, desktop.h);
  ExpectClickOnMarkerHitsIt();

  Input::PressF11();
  Show();
  Show();
  EXPECT_FALSE(Renderer::Current()->fullscreen());
  ExpectFilledAndCentred(500, 400);
  ExpectClickOnMarkerHitsIt();
  EXPECT_EQ(Renderer::Current()->generation(), generation) << "the renderer was made again: textures lost";
}

}  // namespace
