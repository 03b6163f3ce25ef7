// A window (the dummy video driver in tests) leaves undrawn and unshown a frame that would look
// like the one it shows, and draws every frame that differs in anything that is seen.
#include <SDL.h>

#include <functional>

#include "platform/render/FrameSignature.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "render/RenderFixture.h"

using namespace sc;
using sctest::RenderTest;

namespace {

// Runs a real, non-headless renderer on a small scene of one sprite and one UI image, and judges
// each frame by whether the renderer's count of drawn frames went up. SetUp ends by showing one
// frame, so every test starts with a picture to compare against. Shown passes on waiting window
// events and steps once; a test makes a change, calls it, and often calls it again to see that the
// new picture has become the one compared with.
class FrameSignatureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    RenderModule::Shutdown();
    EngineConfig c;
    c.headless = false;
    c.width = 216;
    c.height = 384;
    ASSERT_TRUE(RenderModule::Install(c));
    // Install can succeed and still leave a headless renderer, where these checks would mean
    // nothing, so the test is skipped. The pointers below then stay null, but the test body does
    // not run.
    if (Renderer::Current()->headless()) GTEST_SKIP() << "no video driver here";
    camera_ = &MakeCamera({0, 0, -10}, Color::FromBytes(30, 60, 90));
    sprite_ = &MakeSprite("sprite", {255, 255, 0, 255}, {0, 0, 0}, 1);
    auto& canvasObj = GameObject::Create<RectTransform>("Canvas");
    canvasObj.AddComponent<Canvas>().worldCamera = camera_;
    auto& imageObj = GameObject::Create<RectTransform>("Image", &canvasObj);
    static_cast<RectTransform&>(imageObj.transform()).SetSizeDelta({100, 100});
    image_ = &imageObj.AddComponent<Image>();
    Shown();
  }

  /// Window events as the loop hands them over, then one frame: whether it was drawn.
  bool Shown() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) RenderModule::HandleEvent(e);
    // The count is taken after the events are handled, so only drawing done by the step itself is
    // measured.
    const long long before = Renderer::Current()->framesDrawn();
    Step();
    return Renderer::Current()->framesDrawn() > before;
  }

 public:  // for the table's changes
  Camera* camera_ = nullptr;
  SpriteRenderer* sprite_ = nullptr;
  Image* image_ = nullptr;
};

TEST_F(FrameSignatureTest, OnlyAFrameThatLooksDifferentIsDrawn) {
  struct Case {
    const char* change;
    std::function<void(FrameSignatureTest&)> make;
    bool drawn;
  };
  // The rows run in order on one scene and their changes add up, so rows that need the sprite
  // visible must come before the one that disables it.
  const Case cases[] = {
      {"nothing", [](FrameSignatureTest&) {}, false},
      {"the sprite moves", [](FrameSignatureTest& t) { t.sprite_->transform().SetPosition({0.5f, 0, 0}); }, true},
      {"the sprite is tinted", [](FrameSignatureTest& t) { t.sprite_->color = Color(1, 0.5f, 0.5f, 1); }, true},
      {"the sprite's pixels change",
       [](FrameSignatureTest& t) {
         // The sprite keeps the same texture object here, so only the changed contents can tell
         // the frames apart.
         Texture2D& tex = *t.sprite_->sprite->texture;
         tex.SetPixel(3, 3, Color(0, 0, 1, 1));
         tex.Apply();
       },
       true},
      {"the sprite goes", [](FrameSignatureTest& t) { t.sprite_->SetEnabled(false); }, true},
      {"the camera's background", [](FrameSignatureTest& t) { t.camera_->backgroundColor = Color(1, 0, 0, 1); }, true},
      {"the camera moves", [](FrameSignatureTest& t) { t.camera_->transform().SetPosition({0.2f, 0, -10}); }, true},
      {"the camera's size", [](FrameSignatureTest& t) { t.camera_->orthographicSize = 4; }, true},
      {"a UI image's colour", [](FrameSignatureTest& t) { t.image_->color = Color(0, 1, 0, 0.5f); }, true},
      {"a UI image grows",
       [](FrameSignatureTest& t) { static_cast<RectTransform&>(t.image_->transform()).SetSizeDelta({300, 100}); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.make(*this);
    EXPECT_EQ(Shown(), c.drawn);
    EXPECT_FALSE(Shown()) << "the next frame is the same again";
  }
}

TEST_F(FrameSignatureTest, AWindowThatLostItsPictureIsShownAgain) {
  ASSERT_FALSE(Shown());
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  // The event must carry this window's ID to count as its own. Nothing in the scene changes, so
  // the redraw comes from the event alone.
  e.window.windowID = SDL_GetWindowID(Renderer::Current()->window());
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Shown());
  SDL_SetWindowSize(Renderer::Current()->window(), 300, 300);
  EXPECT_TRUE(Shown()) << "a resized window shows the picture anew";
}

TEST_F(FrameSignatureTest, AHeldFrameLeavesTheScreenAsItIsUntilLetGo) {
  FrameSignature::Hold(true);
  sprite_->transform().SetPosition({0.5f, 0, 0});
  // The sprite has moved, so this frame would be drawn if it were not held.
  EXPECT_FALSE(Shown());
  FrameSignature::Hold(false);
  EXPECT_TRUE(Shown()) << "the change made while held";
}

}  // namespace
