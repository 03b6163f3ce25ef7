/*
 * Drives the menu manager on live scenes: which pop-up greets the first arrival, how pop-ups open,
 * close and sound, and how failed scene loads are logged. Opening a pop-up sets activeMenu, pushes
 * "ClosePopUpMenuEsc*" plus its name on the back stack and blocks input until the animation ends.
 * Closing the active one clears the name and pops the entry at once, but the object stays on until
 * its own animation has run. Many checks therefore come in pairs, one right after the call and one
 * after Settle().
 */
#include "ShellFixture.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "scenes/PopUpBuilder.h"
#include "scenes/SceneKit.h"

using namespace sc;

namespace {

using sctest::ShellTest;

// Stores that give a quiet first arrival: answered prompt, already played today.
void QuietHome(const LocalDateTime& today) {
  PlayerPrefs::SetInt("alreadyRated", 1);
  PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(today));
  PlayerPrefs::SetInt("LevelReward", 2);
  PlayerPrefs::Save();
}

TEST_F(ShellTest, FirstHomeArrivalChoosesBetweenRatePromptAndDailyReward) {
  struct Case {
    const char* name;
    // Left empty, the key is not written at all, as on a device that has never run the game.
    std::optional<int> startsBefore;  // "appStartedNumber" before this launch
    std::optional<int> rated;
    bool prompt;
    int counterAfter;
    bool dailyTested;
  };
  // The launch itself adds one to the counter: 4 stored becomes 5 and stays quiet, while 5 stored
  // becomes the sixth start, shows the prompt and resets the counter to 0. An answer suppresses
  // the prompt whatever its value, so 7 works like 1, and the counter then runs on to 6 or 20.
  const Case cases[] = {
      {"first start, empty store", std::nullopt, std::nullopt, false, 1, true},
      {"fifth start", 4, std::nullopt, false, 5, true},
      {"sixth start, never answered", 5, std::nullopt, true, 0, false},
      {"sixth start, answered", 5, 1, false, 6, true},
      {"twentieth start, answered with any value", 19, 7, false, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    PlayerPrefs::DeleteAll();
    if (c.startsBefore) PlayerPrefs::SetInt("appStartedNumber", *c.startsBefore);
    if (c.rated) PlayerPrefs::SetInt("alreadyRated", *c.rated);
    PlayerPrefs::Save();
    Launch();
    EXPECT_EQ(IsOpen("PopUpRate"), c.prompt);
    EXPECT_EQ(MenuManager::activeMenu, c.prompt ? "PopUpRate" : (c.dailyTested ? "DailyReward" : ""));
    EXPECT_EQ(PlayerPrefs::GetInt("appStartedNumber"), c.counterAfter);
    if (c.prompt) {
      EXPECT_EQ(StoredInt("appStartedNumber"), 0) << "the reset is saved at once";
    }
    // The daily reward's test writes "LevelReward" on a fresh store; the prompt run never gets there.
    EXPECT_EQ(PlayerPrefs::HasKey("LevelReward"), c.dailyTested);
    // The level in memory stays 0 when the prompt takes the arrival, because the reward's test is
    // what sets it to 1 on a fresh store.
    EXPECT_EQ(DailyRewards::LevelReward, c.dailyTested ? 1 : 0);
    EXPECT_FALSE(MenuManager::bFirstLoadMainScene);
    EXPECT_FALSE(Blocking()) << "input is free once the pop-up is in";
  }
}

TEST_F(ShellTest, LaterHomeArrivalsInTheSameRunShowNothing) {
  Launch();  // the first one shows the daily reward of a fresh store
  ASSERT_EQ(MenuManager::activeMenu, "DailyReward");
  // The reward has to be collected and gone first, or activeMenu would still name it after the
  // second arrival.
  Find("PopUps/DailyReward")->GetComponent<DailyRewards>()->Collect();
  Advance(2);
  PlayerPrefs::DeleteKey("VremeIzlaska");  // a reward would be due again
  // Must still be 9 at the end: returning to the home scene within a run is not counted as a
  // start.
  PlayerPrefs::SetInt("appStartedNumber", 9);
  LevelTransition::Instance->HideSceneAndLoadNext("HomeScene");
  ASSERT_TRUE(WaitUntil([] { return SceneName() == "HomeScene" && HomeScene::Instance; }, 3));
  Advance(2.5);
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_FALSE(IsOpen("PopUpRate"));
  EXPECT_EQ(DailyRewards::LevelReward, 1) << "not tested again";
  EXPECT_EQ(PlayerPrefs::GetInt("appStartedNumber"), 9);
}

TEST_F(ShellTest, MessagePopUpOpensAndClosesUnderTheBlocker) {
  QuietHome(today);
  Enter("HomeScene");
  Advance(1);
  Menus().ShowPopUpMessage("Hello", "Some words");
  GameObject& popUp = PopUp("PopUpMessage");
  EXPECT_TRUE(popUp.activeSelf());
  EXPECT_EQ(popUp.transform().Find("AnimationHolder/Body/HeaderHolder/TextHeader")->gameObject().GetComponent<Text>()->text,
            "Hello");
  EXPECT_EQ(popUp.transform()
                .Find("AnimationHolder/Body/ContentHolder/TextBG/TextMessage")
                ->gameObject()
                .GetComponent<Text>()
                ->text,
            "Some words");
  EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*PopUpMessage"}));
  EXPECT_TRUE(Blocking()) << "held while it opens";
  // The same tap is made twice, during the opening and after it. The first shows that the blocker
  // holds, the second that the button really closes the pop-up.
  ASSERT_TRUE(Tap("ButtonOk"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage") << "the blocker took the tap";
  Settle();
  EXPECT_FALSE(Blocking()) << "the open animation's end frees input";

  EXPECT_TRUE(Tap("ButtonOk"));
  EXPECT_EQ(MenuManager::activeMenu, "");
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
  EXPECT_TRUE(popUp.activeSelf()) << "the close animation switches it off, not the call";
  EXPECT_TRUE(Blocking());
  Settle();
  EXPECT_FALSE(popUp.activeSelf());
  EXPECT_FALSE(Blocking());
}

// The pop-up sound waits 0.05 s (0.4 s when it closes); the switch is read when it is asked
// for, and the mute reaches it after the wait.
TEST_F(ShellTest, TheSoundSwitchedDuringAPopUpsSoundDelay) {
  struct Case {
    const char* name;
    int soundAtOpen;
    bool closing;  // else opening
    bool switched;
    bool playing, heard;
  };
  // Whether the clip starts and whether it is heard are settled at different moments. On, then
  // off: it starts but is muted, so playing is true and heard false. Off, then on: it was never
  // asked for, so switching on during the wait brings nothing.
  const Case cases[] = {
      {"opened with the sound on", 1, false, false, true, true},
      {"opened with the sound off, switched on in the wait", 0, false, true, false, false},
      {"opened with the sound on, switched off in the wait", 1, false, true, true, false},
      {"closed with the sound on", 1, true, false, true, true},
      {"closed with the sound off, switched on in the wait", 0, true, true, false, false},
      {"closed with the sound on, switched off in the wait", 1, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    QuietHome(today);
    PlayerPrefs::SetInt("SoundOn", c.soundAtOpen);
    Enter("HomeScene");
    Advance(1);
    SoundManager& sound = *SoundManager::Instance();
    AudioSource& clip = c.closing ? *sound.PopUpHide : *sound.PopUpShow;
    Menus().ShowPopUpMessage("A", "B");
    if (c.closing) {
      // The pop-up has to be fully open before it is closed, so that the closing delay is the one
      // being measured.
      Settle();
      Menus().ClosePopUpMenu(&PopUp("PopUpMessage"));
    }
    Step();
    ASSERT_FALSE(clip.isPlaying()) << "not before its delay";
    if (c.switched) {
      // Called directly, because the blocker would take a tap while the pop-up is still moving.
      HomeScene::Instance->btnSoundClicked();  // the one sound switch of the home screen
      ASSERT_EQ(SoundManager::soundOn, 1 - c.soundAtOpen);
      sound.ButtonClick->Stop();
    }
    // Just past the delay of 0.4 s or 0.05 s, and early enough that a clip which started is still
    // playing.
    Advance(c.closing ? 0.45 : 0.1);
    EXPECT_EQ(clip.isPlaying(), c.playing);
    EXPECT_EQ(clip.isPlaying() && !clip.mute() && clip.volume() > 0, c.heard);
  }
}

TEST_F(ShellTest, ClosingAPopUpThatIsNotActiveStillPopsTheTopEntry) {
  QuietHome(today);
  Enter("HomeScene");
  Menus().ShowPopUpMenu(&PopUp("PopUpRate"));
  Settle();
  Menus().ShowPopUpMessage("A", "B");
  Settle();
  ASSERT_EQ(MenuManager::activeMenu, "PopUpMessage");
  // The close acts on the object it is given but pops whatever entry is on top. Here the message's
  // entry goes while the rate prompt's stays, and activeMenu keeps its name because it did not
  // match the closed pop-up.
  Menus().ClosePopUpMenu(&PopUp("PopUpRate"));
  EXPECT_EQ(MenuManager::activeMenu, "PopUpMessage");
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame", "ClosePopUpMenuEsc*PopUpRate"}));
  Settle();
  EXPECT_FALSE(IsOpen("PopUpRate"));
  EXPECT_TRUE(IsOpen("PopUpMessage"));
}

TEST_F(ShellTest, BackKeyNameOfAPopUpThatIsOffDoesNothing) {
  QuietHome(today);
  Enter("HomeScene");
  // The first name belongs to a pop-up that is switched off, the second to no object. Neither call
  // may pop anything, or "ExitGame" would be lost and the back key could no longer quit.
  Menus().ClosePopUpMenuEsc("PopUpRate");
  Menus().ClosePopUpMenuEsc("NoSuchThing");
  EXPECT_EQ(BackStack(), (std::vector<std::string>{"ExitGame"}));
  EXPECT_FALSE(Blocking());
}

TEST_F(ShellTest, SceneLoadsByNameLogTheirFailures) {
  QuietHome(today);
  Enter("HomeScene");
  struct Case {
    std::string name;
    bool async;
    const char* logged;
  };
  const Case cases[] = {
      {"", false, "Can't load scene: Level name to set"},
      {"", true, "Can't load scene: Level name to set"},
      {"NoSuchScene", false, "Can't load scene: "},
      {"NoSuchScene", true, "Can't load scene: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + (c.async ? " async" : ""));
    // A new capture for each case, so a line logged by an earlier one cannot satisfy this check.
    LogCapture log;
    if (c.async) Menus().LoadSceneAsync(c.name);
    else Menus().LoadScene(c.name);
    // A few frames give an asynchronous load the time to report its failure; the current scene
    // must stay in either case.
    Step(3);
    EXPECT_TRUE(log.Contains(c.logged)) << log.text();
    EXPECT_EQ(SceneName(), "HomeScene");
  }
}

TEST_F(ShellTest, PopUpsDrawAndTakeTapsOverSceneryAddedAfterTheManager) {
  SceneManager::RegisterScene("PopUpOrder", [](Scene&) {
    auto& cam = kit::MainCamera();
    auto& canvas = kit::MakeCanvas("Canvas", cam).gameObject();
    MenuManager& manager = popup::AddMenuManager(canvas);
    // Built after the manager and able to take taps, so it would cover the pop-ups and swallow the
    // tap if children simply kept their order of creation.
    kit::StretchImg("Scenery", canvas, "white").raycastTarget = true;
    popup::MakeMessagePopUp(manager);
    kit::InputBlocker(canvas);
  });
  Enter("PopUpOrder");
  Menus().ShowPopUpMessage("A", "B");
  Settle();
  ASSERT_TRUE(Tap("ButtonOk"));
  EXPECT_EQ(MenuManager::activeMenu, "") << "the tap reached the pop-up's button";
  // Later children lie on top. The pop-ups must come after the scenery to be reachable, and the
  // blocker after the pop-ups to be able to hold them.
  const auto& order = Find("Canvas")->children();
  EXPECT_EQ(order.back()->name(), "BlockAll");
  EXPECT_EQ(order[order.size() - 2]->name(), "PopUps");
}

}  // namespace
