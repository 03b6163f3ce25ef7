// The shop on the game's own scenes: a watched video unlocks in the making scene only, and a
// video that can't be shown opens the dialog over the locked item the child tapped.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ShellFixture.h"
#include "app/GameOptions.h"
#include "app/BlockClicks.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "decorating/DecoratingFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "rewards/RewardedVideoProvider.h"
#include "platform/ui/Text.h"
#include "rewards/BuiltInVideoProvider.h"
#include "rewards/Shop.h"

using namespace sc;

namespace {

using sctest::ShellTest;

// Null when the current provider is not the built-in one, or when it has no screen.
GameObject* VideoScreen() {
  auto* p = dynamic_cast<BuiltInVideoProvider*>(RewardedVideoProvider::Current());
  return p ? p->screen.get() : nullptr;
}
bool VideoShowing() { return VideoScreen() && VideoScreen()->activeInHierarchy(); }
// Sticks count from 1 and the registry from 0: stick 2 is UnlockedSticks[1].
bool StickUnlocked(int n) { return GameData::UnlockedSticks[static_cast<size_t>(n - 1)]; }

class ShopTest : public ShellTest {
 protected:
  // The base SetUp must come first, because it sets today, which is stored below. With the rate
  // prompt already answered, it can't open over the home screen.
  void SetUp() override {
    ShellTest::SetUp();
    PlayerPrefs::SetInt("alreadyRated", 1);
    PlayerPrefs::SetString("VremeIzlaska", today.ToLocaleString());
  }
  // Works just in a scene whose main camera carries a Gameplay; the pointer is not checked before
  // it is used.
  static Gameplay& G() { return *Camera::main()->gameObject().GetComponent<Gameplay>(); }
  void EnterAndSettle(const std::string& scene) {
    Enter(scene);
    Advance(1);
  }
  /// The making scene up to its stick panel (phase 2).
  void ToTheSticks() {
    Enter("Gameplay");
    ASSERT_TRUE(Tap("ShapeButton1"));
    // The stick panel follows the shape animation, so a tap on a stick has to wait until
    // ShapePanel is gone.
    ASSERT_TRUE(WaitUntil([] { return !Find("ShapePanel"); }, 6)) << "the shape animation did not end";
    Step(2);
  }
};

// Calls FinishWatchingVideo directly in three scenes. No time passes between the call and the
// checks, so unlock, saved key and coin sound must all be done when it returns.
TEST_F(ShopTest, OnlyTheMakingSceneIsToldOfAWatchedVideo) {
  struct Case {
    const char* scene;
    bool unlocks;
  };
  // The making scene last: its unlock is saved, and the store outlives each run.
  const Case cases[] = {{"Gameplay2", false}, {"HomeScene", false}, {"Gameplay", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    NewRun();
    if (c.unlocks) {
      ToTheSticks();
      ASSERT_TRUE(Tap("StickButton2"));  // locked: the request the answer belongs to
    } else {
      EnterAndSettle(c.scene);
    }
    // The coin sound is already running when the answer comes, so the call meets a sound in the
    // middle of playing.
    SoundManager& sound = *SoundManager::Instance();
    sound.Coins->Play();
    Advance(0.1);
    // Started after the scene is set up, so the text it is searched for can't come from the
    // loading.
    LogCapture log;
    Shop::Instance->FinishWatchingVideo();
    EXPECT_EQ(StickUnlocked(2), c.unlocks);
    EXPECT_EQ(PlayerPrefs::HasKey("Data8"), c.unlocks);
    EXPECT_FALSE(log.Contains("EndWatchingVideo")) << "no missing-receiver error: " << log.text();
    EXPECT_TRUE(sound.Coins->isPlaying()) << "the coin sound, from its start";
    EXPECT_FALSE(VideoShowing());
  }
}

TEST_F(ShopTest, WithTheSoundOffTheCoinSoundStopsAndStaysSilent) {
  PlayerPrefs::SetInt("SoundOn", 0);
  EnterAndSettle("Gameplay");
  SoundManager& sound = *SoundManager::Instance();
  // The test starts the sound itself, past the setting. Silence afterwards therefore means that
  // FinishWatchingVideo stopped it, not merely that it started none.
  sound.Coins->Play();  // heard before the sound went off
  Shop::Instance->FinishWatchingVideo();
  EXPECT_FALSE(sound.Coins->isPlaying());
}

// The checks at 4.5 s and 5.5 s after the tap bracket the end of the video.
TEST_F(ShopTest, AVideoWatchedToTheEndUnlocksAtItsEnd) {
  ToTheSticks();
  ASSERT_TRUE(Tap("StickButton2"));
  ASSERT_NE(VideoScreen(), nullptr);
  EXPECT_TRUE(VideoShowing());
  Advance(1);
  // Asked at 1 s. A restart would push the end back by that second, and the check at 5.5 s would
  // find the stick still locked.
  Shop::Instance->WatchVideo();  // a second ask while it plays starts no second video
  Advance(3.5);
  EXPECT_FALSE(StickUnlocked(2));
  Advance(1.0);
  EXPECT_TRUE(StickUnlocked(2));
  // The list holds zero-based indexes of all unlocked sticks: the 1 is stick 2, just won.
  EXPECT_EQ(PlayerPrefs::GetString("Data8"), "0;1;2;5;7;8;10");
  EXPECT_FALSE(VideoShowing());
  // Long enough for a whole further video, had the second ask been queued.
  Advance(6);
  EXPECT_FALSE(VideoShowing());
  EXPECT_FALSE(IsOpen("PopUpMessage"));
  EXPECT_EQ(G().GamePhase, 2) << "the unlock picks nothing";
}

TEST_F(ShopTest, AnAnswerFromElsewhereEndsTheVideoOnScreen) {
  ToTheSticks();
  ASSERT_TRUE(Tap("StickButton2"));
  Advance(1);
  Shop::Instance->FinishWatchingVideo();
  EXPECT_FALSE(VideoShowing());
  EXPECT_TRUE(StickUnlocked(2));
  // The next locked stick gets a video of its own, from its start.
  ASSERT_TRUE(Tap("StickButton4"));
  EXPECT_TRUE(VideoShowing());
  // By now 5.5 s have passed since the first tap, so the first video's end would have come and
  // unlocked stick 4 if it still counted. The second video is 4.5 s in and not yet over.
  Advance(4.5);
  EXPECT_FALSE(StickUnlocked(4)) << "the first video does not answer again";
  Advance(1);
  EXPECT_TRUE(StickUnlocked(4));
}

TEST_F(ShopTest, AVideoClosedEarlyOrLeftBehindGivesNothing) {
  struct Case {
    const char* name;
    std::function<void()> interrupt;
  };
  const Case cases[] = {
      {"closed by its button", [] { ASSERT_TRUE(Tap("ButtonCloseVideo")); }},
      {"the scene changed", [] { SceneManager::LoadScene("Gameplay2"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    ToTheSticks();
    ASSERT_TRUE(Tap("StickButton2"));
    Advance(2);
    c.interrupt();
    Step();
    EXPECT_FALSE(VideoShowing());
    // With the 2 s before the interruption this goes well past the video's normal end, so a late
    // reward would show.
    Advance(8);
    EXPECT_FALSE(StickUnlocked(2));
    EXPECT_FALSE(PlayerPrefs::HasKey("Data8"));
    EXPECT_FALSE(Find("PopUps/PopUpMessage")) << "no failure either";
  }
}

// --- no video to show: the dialog in the making scene, over each kind of locked item -----------

using sctest::DecoratingSceneTest;

// Runs on the decorating fixture, not on ShellTest, and makes each request for a video fail
// through the game option.
class VideoDialogTest : public DecoratingSceneTest {
 protected:
  void SetUp() override {
    DecoratingSceneTest::SetUp();
    GameOptions::Current().videoUnavailable = true;  // --video=unavailable
  }
  void TearDown() override {
    // The option is shared by the whole process and would otherwise stay on for later tests. The
    // engine resets inside the test below rely on it staying set between rounds.
    GameOptions::Current().videoUnavailable = false;
    DecoratingSceneTest::TearDown();
  }
  /// The message pop-up of the scene's menus, also while it is off; null when the scene has none.
  static GameObject* Dialog() {
    // Goes down from the canvas by path, which also reaches a pop-up that is switched off.
    GameObject* canvas = Find("Canvas");
    Transform* t = canvas ? canvas->transform().Find("PopUps/PopUpMessage") : nullptr;
    return t ? &t->gameObject() : nullptr;
  }
  static bool DialogOpen() { return Dialog() && Dialog()->activeSelf(); }
  static std::string DialogText(const char* part) {
    Transform* t = Dialog() ? Dialog()->transform().Find(std::string("AnimationHolder/Body/") + part) : nullptr;
    Text* label = t ? t->gameObject().GetComponent<Text>() : nullptr;
    // A missing dialog, part or label reads as "", so a comparison fails with a message instead of
    // a crash.
    return label ? label->text : "";
  }
  static bool Blocking() { return BlockClicks::Instance && BlockClicks::Instance->IsBlocking(); }
  /// Opens and settles, the way a child sees it.
  void ExpectTheDialogOpens() {
    // Must be called right after the tap on the locked item, while the dialog is still closed.
    EXPECT_FALSE(DialogOpen()) << "the answer comes after the request, not inside it";
    ASSERT_TRUE(WaitUntil([] { return DialogOpen(); }, 0.1)) << "no dialog";
    Advance(0.6);
    EXPECT_FALSE(VideoShowing());
    EXPECT_EQ(DialogText("HeaderHolder/TextHeader"), "Video not available");
    EXPECT_EQ(DialogText("ContentHolder/TextBG/TextMessage"),
              "Video is not available at this moment. Thank you for understanding.");
    EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
    EXPECT_FALSE(Blocking()) << "the dialog takes its own taps";
    // A child who can't read sees the video's screen asleep, beside the words.
    Transform* picture = Dialog()->transform().Find("AnimationHolder/Body/ContentHolder/Picture");
    Transform* words = Dialog()->transform().Find("AnimationHolder/Body/ContentHolder/TextBG/TextMessage");
    ASSERT_TRUE(picture && words);
    EXPECT_TRUE(picture->gameObject().activeInHierarchy());
    const Image* image = picture->gameObject().GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->name, "video_sleeping");
    EXPECT_FALSE(Resources::IsStandIn(image->sprite->texture.get())) << "its art is missing";
    const Rect seen = ScreenRect(picture->gameObject()), read = ScreenRect(words->gameObject());
    // Allows one pixel of overlap: a picture ending at x = 400 needs words that start at 399 or
    // later.
    EXPECT_LE(seen.x + seen.width, read.x + 1) << "the picture covers the words";
    // The width is turned from screen pixels into UI units, so one limit serves both screen sizes.
    EXPECT_GT(seen.width * UiPerPixel(), 250) << "a picture a child sees";
  }
  void ExpectClosed() {
    Advance(0.6);
    EXPECT_FALSE(DialogOpen());
    EXPECT_TRUE(MenuManager::activeMenu.empty());
    // No ExitGame entry is left here, unlike on the home screen: the dialog's entry was the sole
    // one.
    EXPECT_TRUE(EscapeButtonManager::EscapeButonFunctionStack.empty());
    EXPECT_FALSE(Blocking());
  }
  /// With SUGARCLOUD_TEST_SHOTS set to a folder, what the child sees is written there.
  static std::string ShotsDir() {
    const char* dir = std::getenv("SUGARCLOUD_TEST_SHOTS");
    return dir ? dir : "";
  }
};

TEST_F(VideoDialogTest, ALockedItemTellsTheChildThereIsNoVideoAndTheDialogCloses) {
  // One kind of locked item, as steps the test runs in order. The lambdas read the game's state
  // when called, so stillLocked can be asked again after the dialog has closed.
  struct Case {
    const char* name;
    std::function<void()> reach;  // up to the panel with the item
    std::function<void()> tapLocked;
    std::function<bool()> stillLocked;
    std::function<void()> tapOpen;  // an unlocked item: it still works afterwards
    std::function<bool()> openTaken;
  };
  const Case cases[] = {
      {"stick",
       [this] {
         Enter("Gameplay");
         PickShape(1);
       },
       [] { ASSERT_TRUE(Tap("StickButton2")); },
       [] { return !GameData::UnlockedSticks[1] && GameData::SelectedStick == 0; },
       [] { ASSERT_TRUE(Tap("StickButton3")); },
       [] { return GameData::SelectedStick == 3; }},
      {"flavour",
       [this] {
         Enter("Gameplay");
         PickShape(1);
         PickStick(1);
       },
       [] { ASSERT_TRUE(Tap("FlavorButton4")); },
       [] { return !GameData::UnlockedFlavors[3] && GameData::SelectedFlavor == 0; },
       [] { ASSERT_TRUE(Tap("FlavorButton3")); },
       [] { return GameData::SelectedFlavor == 3; }},
      {"decoration",
       [this] {
         MakeCandy();
         PickGroup(2);
       },
       [] { PointerDriver::TapObject(Strip().GetChild(1)->gameObject()); },
       [] { return !GameData::UnlockedFruitsCakes[1] && Menu().decorationsGroup1.empty(); },
       [] { PointerDriver::TapObject(Strip().GetChild(0)->gameObject()); },
       [] { return Menu().decorationsGroup1.size() == 1; }},
  };
  for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2400}})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at 1080x" + std::to_string(static_cast<int>(screen.y)));
    // Each of the six rounds starts from a fresh engine and fresh statics, since the open item
    // taken at the end of a round would leave a selection behind. The old renderer goes before the
    // screen size changes.
    Engine::Reset();
    ResetGameStatics();
    RenderModule::Shutdown();
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The name is made a std::string because == on two char pointers would compare addresses.
    const bool shoot = !ShotsDir().empty() && std::string(c.name) == "stick";
    if (shoot) InstallRenderer(static_cast<int>(screen.x), static_cast<int>(screen.y));
    c.reach();
    // Read after reach, as the phase differs between the panels; a refused item must not move it.
    const int phase = G().GamePhase;

    c.tapLocked();
    ExpectTheDialogOpens();
    EXPECT_TRUE(c.stillLocked());
    EXPECT_EQ(G().GamePhase, phase);
    if (shoot) {
      std::filesystem::create_directories(ShotsDir());
      EXPECT_TRUE(RenderModule::SaveScreenshot(ShotsDir() + "/video_not_available_stick_1080x" +
                                               std::to_string(static_cast<int>(screen.y)) + ".png"));
      // The picture is taken while the dialog is open; the rest of the round goes on without a
      // renderer.
      RenderModule::Shutdown();
    }

    // Its button closes it.
    ASSERT_TRUE(Tap("PopUpMessage/AnimationHolder/Body/ContentHolder/ButtonOk"));
    ExpectClosed();
    // Asked again, it comes again; the back key closes it too.
    c.tapLocked();
    ExpectTheDialogOpens();
    Input::PressBack();
    Step();
    ExpectClosed();

    // Two refused requests must leave the item locked and unselected before the open one is tried.
    EXPECT_TRUE(c.stillLocked());
    c.tapOpen();
    Step();
    EXPECT_TRUE(c.openTaken()) << "the scene takes taps again";
  }
}

}  // namespace
