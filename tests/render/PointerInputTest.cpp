// Window events → the primary pointer in screen pixels, through the letterbox; pause on focus.
#include "platform/input/Input.h"
#include "platform/render/Letterbox.h"
#include "platform/services/Application.h"
#include "render/RenderFixture.h"

using namespace sc;
using sctest::RenderTest;

namespace {

// Window points run down from the top left, screen pixels up from the bottom left. Output size and
// window size are given apart because a high-DPI window has more pixels than points.
TEST(Letterbox, MapsWindowPointsToScreenPixels) {
  struct Case {
    const char* name;
    int outW, outH, winW, winH;
    Vec2 window;
    Vec2 screen;
  };
  // In the 1000 × 960 window the scale is 960 / 1920 = 0.5, so the picture is 540 wide with bars
  // of (1000 - 540) / 2 = 230, and window x 230 is screen x 0. At high DPI, y 720 is output pixel
  // 1440, and 1920 - 1440 = 480.
  const Case cases[] = {
      {"same shape", 540, 960, 540, 960, {0, 0}, {0, 1920}},
      {"same shape, bottom right", 540, 960, 540, 960, {540, 960}, {1080, 0}},
      {"wide window: bars left and right", 1000, 960, 1000, 960, {230, 480}, {0, 960}},
      {"wide window, centre", 1000, 960, 1000, 960, {500, 480}, {540, 960}},
      {"tall window: bars above and below", 540, 1160, 540, 1160, {270, 100}, {540, 1920}},
      {"high-DPI: twice the pixels", 1080, 1920, 540, 960, {135, 720}, {270, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Letterbox box(1080, 1920, c.outW, c.outH, c.winW, c.winH);
    const Vec2 s = box.WindowToScreen(c.window);
    EXPECT_NEAR(s.x, c.screen.x, 1.0f);
    EXPECT_NEAR(s.y, c.screen.y, 1.0f);
  }
  Letterbox wide(1080, 1920, 1000, 960, 1000, 960);
  // x = 100 lies in the 230-wide bar and maps to (100 - 230) / 0.5 = -260, left of the screen.
  EXPECT_FALSE(wide.InsideScreen(wide.WindowToScreen({100, 480})));  // on a bar
}

class PointerInputTest : public RenderTest {
 protected:
  // SDL_Event is a union, so the position must go into the member that belongs to the type: motion
  // for moves, button for presses and releases.
  static SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window from 0 to 1, not as pixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
};

TEST_F(PointerInputTest, MouseBecomesThePointerWithYUp) {
  // Headless, the "window" is the screen itself.
  RenderModule::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 300));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  // y is turned over: 1920 - 300 = 1620.
  EXPECT_EQ(Input::mousePosition(), (Vec3{100, 1620, 0}));
  RenderModule::HandleEvent(Mouse(SDL_MOUSEMOTION, 200, 400));
  RenderModule::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 210, 410));
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  // The move and the release fall in one frame, and the later position wins: 1920 - 410 = 1510.
  EXPECT_EQ(Input::mousePosition(), (Vec3{210, 1510, 0}));
}

TEST_F(PointerInputTest, OnlyTheFirstFingerDrivesThePointer) {
  for (bool multiTouch : {false, true}) {
    SCOPED_TRACE(multiTouch ? "multi-touch on" : "multi-touch off");
    // Clears the finger state of the pass before, so finger 1 is the first one down again.
    Input::Reset();
    Input::SetMultiTouchEnabled(multiTouch);
    RenderModule::HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f));
    RenderModule::HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.1f));
    RenderModule::HandleEvent(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.2f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    // The first finger is at 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480; following the second
    // would give x = 864 after its move.
    EXPECT_NEAR(Input::mousePosition().x, 270, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, 480, 0.5f);
    RenderModule::HandleEvent(Finger(SDL_FINGERUP, 2, 0.8f, 0.2f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButton());  // the second finger going up is not the pointer's
    RenderModule::HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    EXPECT_NEAR(Input::mousePosition().y, 960, 0.5f);
  }
  Input::SetMultiTouchEnabled(true);
}

TEST_F(PointerInputTest, FocusLostPausesAndLetsGoOfThePointer) {
  Application::ResetForTests();
  RenderModule::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  RenderModule::HandleEvent(e);
  EXPECT_TRUE(Application::isPaused());
  Input::BeginFrame();
  // No button-up event was sent: losing focus itself must end the press, or the pointer would stay
  // held after the pause.
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_FALSE(Input::GetMouseButton());
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  RenderModule::HandleEvent(e);
  EXPECT_FALSE(Application::isPaused());
  Application::ResetForTests();
}

}  // namespace
