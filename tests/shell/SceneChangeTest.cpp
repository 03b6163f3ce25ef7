// Scene changes behind the curtain and the input blocker, on the game's own scenes.
#include <SDL.h>

#include "ShellFixture.h"
#include "app/BlockClicks.h"
#include "platform/anim/Animator.h"
#include "platform/app/App.h"
#include "platform/core/Log.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"

using namespace sc;

namespace {

using sctest::ShellTest;

// Gives the tests a home screen with no pop-up in the way, and one wait that tells when a scene
// change is completely over.
class SceneChangeTest : public ShellTest {
 protected:
  // Both values must be stored before Enter, since the pop-up decision is made on arrival: they
  // keep the rating prompt and the daily reward from covering the buttons.
  void EnterQuietHome() {
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(today));
    Enter("HomeScene");
    Advance(1);
  }
  // Asks for the instance at each call, so no test holds on to a curtain across a scene change.
  static LevelTransition& Curtain() { return *LevelTransition::Instance; }
  // This is the animator's parameter, so it turns true as soon as closing is asked for, before the
  // curtain has visibly shut.
  static bool CurtainClosed() { return Curtain().anim->GetBool("bClose"); }
  /// Waits for `scene` to be the one on screen, its curtain open and its input free.
  bool Arrives(const std::string& scene) {
    // The scene's name alone is too early a sign: it changes while the curtain is still shut, and
    // a tap made then could be swallowed by the blocker. False after 5 s without all three.
    return WaitUntil([&] { return SceneName() == scene && !CurtainClosed() && !Blocking(); }, 5);
  }
};

TEST_F(SceneChangeTest, HideAndShowNeverCostsALaterSceneChange) {
  struct Case {
    const char* name;
    bool playFirst;  // Play pressed just before the hide-and-show
  };
  const Case cases[] = {{"on its own", false}, {"while Play's change is under way", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    EnterQuietHome();
    if (c.playFirst) {
      ASSERT_TRUE(Tap("ButtonPlay"));
      // Long enough for Play's change to be under way, too short for it to have finished, so the
      // two uses of the curtain overlap.
      Advance(0.3);
    }
    Curtain().HideAndShowSceneWithoutLoading();
    EXPECT_TRUE(CurtainClosed());
    EXPECT_TRUE(Blocking());
    // With Play pressed first this part is skipped: the change already under way has to reach
    // Gameplay without another tap.
    if (!c.playFirst) {
      // Opens again 2 s later and lets go of the input a second after that.
      Advance(2.05);
      EXPECT_FALSE(CurtainClosed());
      EXPECT_EQ(SceneName(), "HomeScene");
      ASSERT_TRUE(Arrives("HomeScene"));
      ASSERT_TRUE(Tap("ButtonPlay"));
    }
    ASSERT_TRUE(Arrives("Gameplay")) << "still in " << SceneName();
    // And every change after it still goes through.
    Curtain().HideSceneAndLoadNext("HomeScene");
    ASSERT_TRUE(Arrives("HomeScene")) << "still in " << SceneName();
    ASSERT_TRUE(Tap("ButtonPlay"));
    EXPECT_TRUE(Arrives("Gameplay")) << "still in " << SceneName();
  }
}

TEST_F(SceneChangeTest, AnUnknownSceneIsLoggedAndTheChildStaysWhereItIs) {
  EnterQuietHome();
  // The capture starts before the call because the error is logged inside it, with no frame
  // stepped in between.
  LogCapture log;
  Curtain().HideSceneAndLoadNext("Gameplay3");
  EXPECT_TRUE(log.Contains("Can't load scene: scene \"Gameplay3\" does not exist")) << log.text();
  // The name is refused before the curtain moves, so there is nothing to open again.
  EXPECT_FALSE(CurtainClosed());
  Advance(2);
  EXPECT_EQ(SceneName(), "HomeScene");
  EXPECT_FALSE(Blocking());
  ASSERT_TRUE(Tap("ButtonPlay"));
  EXPECT_EQ(LevelTransition::nextLevelName, "Gameplay") << "the home screen still takes taps";
  EXPECT_TRUE(Arrives("Gameplay")) << "still in " << SceneName();
}

TEST_F(SceneChangeTest, ADestinationThatFailsBehindTheCurtainGoesHome) {
  EnterQuietHome();
  ASSERT_TRUE(Tap("ButtonPlay"));
  // Set after the tap has passed the check on the name and before the closed curtain loads it, so
  // the failure comes at the load itself.
  LevelTransition::nextLevelName = "Gameplay3";  // gone by the time the curtain is shut
  LogCapture log;
  Advance(1.3);
  EXPECT_TRUE(log.Contains("Can't load scene: scene \"Gameplay3\" does not exist")) << log.text();
  EXPECT_TRUE(Arrives("HomeScene")) << "still in " << SceneName();
  ASSERT_TRUE(Tap("ButtonPlay"));
  EXPECT_TRUE(Arrives("Gameplay")) << "still in " << SceneName();
}

TEST_F(SceneChangeTest, ADelayedReleaseReachesAReplacedPanel) {
  struct Case {
    const char* name;
    bool replaceBeforeTheCall;  // else during the wait
  };
  const Case cases[] = {{"replaced before the call", true}, {"replaced during the wait", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    EnterQuietHome();
    // The blocker outlives the swap; only the panel it points to is destroyed, so this reference
    // stays good throughout.
    BlockClicks& blocker = *BlockClicks::Instance;
    GameObject& canvas = *Find("Canvas");
    auto replace = [&] {
      GameObject::Destroy(Find("BlockAll"));
      // The step lets the destruction take effect; the blocker's own reference then reads as null
      // and it has to find the new panel by name.
      Step();
      ASSERT_FALSE(blocker.BlockAll);
      // A new panel of the same name, blocking, over everything.
      GameObject& panel = kit::Stretch("BlockAll", canvas);
      auto& look = panel.AddComponent<Image>();
      // Fully transparent, yet still a raycast target: it takes taps without being seen.
      look.color = Color(1, 1, 1, 0);
      look.raycastTarget = true;
      panel.AddComponent<CanvasGroup>().blocksRaycasts = true;
    };
    blocker.SetBlockAll(true);
    if (c.replaceBeforeTheCall) replace();
    blocker.SetBlockAllDelay(0.5f, false);
    if (!c.replaceBeforeTheCall) {
      Advance(0.2);
      replace();
    }
    EXPECT_TRUE(Blocking());
    // For a panel replaced during the wait, 0.2 + 0.5 = 0.7 s have passed since the call, beyond
    // the 0.5 s delay; for the other case it is the delay itself.
    Advance(0.5);
    EXPECT_FALSE(Blocking()) << "the release went to the panel on screen";
    ASSERT_TRUE(Tap("ButtonPlay"));
    EXPECT_EQ(LevelTransition::nextLevelName, "Gameplay");
  }
}

// The platform's key events as a phone or a keyboard sends them, through the app's own event
// pump, up to what the home screen does with the back key.
TEST_F(SceneChangeTest, TheBackKeyComesFromEscapeAndTheAndroidBackKey) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  struct Case {
    const char* name;
    SDL_Keycode key;
    Uint8 repeat;
    bool back;
  };
  const Case cases[] = {
      {"escape", SDLK_ESCAPE, 0, true},
      {"Android back", SDLK_AC_BACK, 0, true},
      {"escape held down (a repeat)", SDLK_ESCAPE, 1, false},
      {"another key", SDLK_BACKSPACE, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    EnterQuietHome();
    ASSERT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
    // Clears leftovers from setup or an earlier case, so the pumped key is the one pushed below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    // Nonzero marks the auto-repeat of a held key, which must not count as another press of back.
    e.key.repeat = c.repeat;
    e.key.keysym.sym = c.key;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    App::PumpEvents();
    // Pumping only delivers the key; the home screen acts on it in the next frame.
    Step();
    EXPECT_EQ(Application::IsQuitRequested(), c.back) << "the home screen quits on the back key";
    // Going back uses up the "ExitGame" entry; an ignored key leaves it on the stack.
    EXPECT_EQ(BackStack().empty(), c.back);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// A screen drawn every frame, as a window draws it: new art comes in over a few frames.
class LiveSceneChangeTest : public SceneChangeTest {
 protected:
  void SetUp() override {
    SceneChangeTest::SetUp();
    EngineConfig c;
    c.headless = true;
    c.width = 1080;
    c.height = 1920;
    ASSERT_TRUE(RenderModule::Install(c));
    // With every step drawn, the count of left-out art read after a Step belongs to that very
    // frame. Needs the renderer installed just above.
    Renderer::Current()->SetAlwaysDraw(true);
  }
  void TearDown() override {
    // The scenes go first, while the renderer they draw with still exists.
    SceneChangeTest::TearDown();
    RenderModule::Shutdown();
  }
};

TEST_F(LiveSceneChangeTest, TheCurtainOpensOnAFrameThatShowsAllOfTheNewScenesArt) {
  EnterQuietHome();
  for (const char* scene : {"Gameplay", "Gameplay2", "HomeScene"}) {
    SCOPED_TRACE(scene);
    Curtain().HideSceneAndLoadNext(scene);
    // The -1 stands for "no closed frame seen in the new scene" and fails the check for 0 below,
    // so a curtain that opens at once can't pass.
    int held = 0, leftOutBefore = -1;
    bool opened = false;
    for (int frame = 0; frame < 600 && !opened; ++frame) {
      Step();
      // Frames of the scene being left say nothing about the new art.
      if (SceneName() != scene) continue;
      const int leftOut = Texture2D::ArtLeftOutOfLastFrame();
      if (CurtainClosed()) {
        // Adds 1 for a closed frame with art missing. Closed frames leaving out 3, 1 and 0 give
        // held = 2 and leftOutBefore = 0, and the curtain may open on the next.
        held += leftOut > 0;
        leftOutBefore = leftOut;
        continue;
      }
      opened = true;
      EXPECT_EQ(leftOutBefore, 0) << "the frame before the curtain moved left art out";
      EXPECT_EQ(leftOut, 0) << "the curtain's first open frame left art out";
    }
    ASSERT_TRUE(opened) << "the curtain never opened on " << scene;
    // Guards the test itself: had the art been ready at once, the two zero checks would prove
    // nothing about waiting.
    EXPECT_GT(held, 0) << "the scene's art was all in at once: nothing was waited for";
    ASSERT_TRUE(Arrives(scene)) << "still in " << SceneName();
  }
}

}  // namespace
