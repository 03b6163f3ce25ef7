// Taps as short as a child's, at ten frames a second: a press and its release both inside one
// frame, from SDL's queue through the window's handler, Input and the event system, on the
// game's own scenes, do everything a long press does.
#include <SDL.h>

#include <string>

#include "app/HomeScene.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "eating/EatingFixture.h"
#include "platform/app/App.h"
#include "platform/render/RenderModule.h"
#include "shell/ShellFixture.h"
#include "support/SceneFixture.h"

using namespace sc;

namespace {

constexpr double kSlowFrame = 0.1;

enum class Way { Mouse, Finger, BrowserFinger, BrowserFingerMouseLater };
const char* Name(Way w) {
  switch (w) {
    case Way::Mouse: return "mouse";
    case Way::Finger: return "finger";
    case Way::BrowserFinger: return "finger, the browser's mouse copy in the same frame";
    case Way::BrowserFingerMouseLater: return "finger, the browser's mouse copy after its 300 ms wait for a double tap";
  }
  return "";
}
constexpr Way kWays[] = {Way::Mouse, Way::Finger, Way::BrowserFinger, Way::BrowserFingerMouseLater};

// The window's events as SDL queues them: a headless screen is its own window, y down.
void PushMouse(Uint32 type, Vec2 screen) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(screen.x);
    e.motion.y = static_cast<Sint32>(static_cast<float>(Screen::height()) - screen.y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(screen.x);
    e.button.y = static_cast<Sint32>(static_cast<float>(Screen::height()) - screen.y);
  }
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}
void PushFinger(Uint32 type, Vec2 screen) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 7;
  e.tfinger.x = screen.x / static_cast<float>(Screen::width());
  e.tfinger.y = 1 - screen.y / static_cast<float>(Screen::height());
  e.tfinger.pressure = 1;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

/// The window's side of a game scene test: SDL's queue read by the render module's handler.
class SlowTaps {
 public:
  void Open() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    EngineConfig c;
    c.headless = true;
    c.width = Screen::width();
    c.height = Screen::height();
    ASSERT_TRUE(RenderModule::Install(c));
    listener_ = App::AddEventListener(RenderModule::HandleEvent);
  }
  void Close() {
    App::RemoveEventListener(listener_);
    RenderModule::Shutdown();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  /// One frame of the game's loop at ten frames a second.
  static void Frame() {
    App::PumpEvents();
    Engine::Step(kSlowFrame);
  }
  static bool Until(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kSlowFrame) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  /// A press and its release queued before one frame, then that frame.
  static void Tap(Way way, Vec2 at) {
    switch (way) {
      case Way::Mouse:
        PushMouse(SDL_MOUSEBUTTONDOWN, at);
        PushMouse(SDL_MOUSEBUTTONUP, at);
        break;
      case Way::Finger:
      case Way::BrowserFinger:
      case Way::BrowserFingerMouseLater:
        PushFinger(SDL_FINGERDOWN, at);
        PushFinger(SDL_FINGERUP, at);
        break;
    }
    if (way == Way::BrowserFingerMouseLater)
      for (int i = 0; i < 4; ++i) Frame();
    if (way == Way::BrowserFinger || way == Way::BrowserFingerMouseLater) {
      PushMouse(SDL_MOUSEMOTION, at);
      PushMouse(SDL_MOUSEBUTTONDOWN, at);
      PushMouse(SDL_MOUSEBUTTONUP, at);
    }
    Frame();
  }
  static void Tap(Way way, const std::string& object) {
    GameObject* obj = GameObject::Find(object);
    ASSERT_TRUE(obj) << "no " << object;
    Tap(way, PointerDriver::ScreenPointOf(*obj));
  }

 private:
  int listener_ = 0;
};

class QuickTapMakingTest : public sctest::MakingSceneTest {
 protected:
  void SetUp() override {
    MakingSceneTest::SetUp();
    taps.Open();
  }
  void TearDown() override {
    taps.Close();
    MakingSceneTest::TearDown();
  }
  SlowTaps taps;
};

TEST_F(QuickTapMakingTest, OneFrameTapsChooseTheShapeTheStickAndTheFlavour) {
  for (Way way : kWays) {
    SCOPED_TRACE(Name(way));
    Engine::Reset();
    ResetGameStatics();
    Enter("Gameplay");
    ASSERT_TRUE(SlowTaps::Until([] { return GameObject::Find("ShapeButton2") && !BlockClicks::Instance->IsBlocking(); }, 5));
    SlowTaps::Tap(way, "ShapeButton2");
    ASSERT_TRUE(SlowTaps::Until([] { return G().GamePhase == 2 && !Find("ShapePanel"); }, 8)) << "the shape was not taken";
    ASSERT_TRUE(SlowTaps::Until([] { return !BlockClicks::Instance->IsBlocking(); }, 5));
    SlowTaps::Tap(way, "StickButton3");
    EXPECT_EQ(GameData::SelectedStick, 3);
    ASSERT_TRUE(SlowTaps::Until([] { return G().GamePhase == 3 && !Find("StickPanel"); }, 8)) << "the stick was not taken";
    ASSERT_TRUE(SlowTaps::Until([] { return !BlockClicks::Instance->IsBlocking(); }, 5));
    SlowTaps::Tap(way, "FlavorButton6");
    EXPECT_EQ(GameData::SelectedFlavor, 6);
    EXPECT_TRUE(SlowTaps::Until([] { return G().GamePhase >= 5; }, 10)) << "the flavour was not taken";
  }
}

// A press released and the next one begun inside one slow frame: both taps count, each on
// what it touched.
TEST_F(QuickTapMakingTest, AReleaseAndTheNextPressInOneFrameAreTwoTaps) {
  Enter("Gameplay");
  ASSERT_TRUE(SlowTaps::Until([] { return !BlockClicks::Instance->IsBlocking(); }, 5));
  const Vec2 shape = PointerDriver::ScreenPointOf(*Find("ShapeButton1"));
  PushFinger(SDL_FINGERDOWN, shape);
  SlowTaps::Frame();
  SlowTaps::Frame();
  // The shape's tap ends; in the same frame the child already touches the screen again.
  PushFinger(SDL_FINGERUP, shape);
  PushFinger(SDL_FINGERDOWN, {10, 10});
  SlowTaps::Frame();
  PushFinger(SDL_FINGERUP, {10, 10});
  SlowTaps::Frame();
  EXPECT_TRUE(SlowTaps::Until([] { return G().GamePhase == 2; }, 3)) << "the first tap was lost";
}

class QuickTapHomeTest : public sctest::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    taps.Open();
  }
  void TearDown() override {
    taps.Close();
    ShellTest::TearDown();
  }
  SlowTaps taps;
};

// The sound switch flips with each tap: a tap counted twice, or cancelled, shows.
TEST_F(QuickTapHomeTest, OneFrameTapFlipsTheSoundSwitchOnce) {
  for (Way way : kWays) {
    SCOPED_TRACE(Name(way));
    NewRun();
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetString("VremeIzlaska", today.ToLocaleString());  // no gift pop-up over it
    Enter("HomeScene");
    const int before = SoundManager::soundOn;
    SlowTaps::Tap(way, "ButtonSound");
    for (int i = 0; i < 5; ++i) SlowTaps::Frame();
    EXPECT_NE(SoundManager::soundOn, before) << "not flipped, or flipped twice";
    // The next tap flips it back: nothing left over from the first one eats it.
    SlowTaps::Tap(way, "ButtonSound");
    for (int i = 0; i < 5; ++i) SlowTaps::Frame();
    EXPECT_EQ(SoundManager::soundOn, before) << "the second tap was lost";
  }
}

class QuickTapEatingTest : public sctest::EatingSceneTest {
 protected:
  void SetUp() override {
    EatingSceneTest::SetUp();
    taps.Open();
  }
  void TearDown() override {
    taps.Close();
    EatingSceneTest::TearDown();
  }
  SlowTaps taps;
};

TEST_F(QuickTapEatingTest, OneFrameTapUnwrapsAndTakesABite) {
  for (Way way : kWays) {
    SCOPED_TRACE(Name(way));
    Engine::Reset();
    ResetGameStatics();
    EnterWith(FullCapture());
    SlowTaps::Tap(way, "ButtonTapToEat");
    ASSERT_TRUE(SlowTaps::Until([] { return E().bEnableEat; }, 3)) << "the wrapping never came off";
    const int left = CountBelow(1);
    SlowTaps::Tap(way, ScreenOfCell(200, MaskHeight() / 2));
    for (int i = 0; i < 4; ++i) SlowTaps::Frame();
    EXPECT_GT(CountBelow(1), left) << "no bite";
  }
}

}  // namespace
