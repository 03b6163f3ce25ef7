// Every tap that changes the game is heard: the real scenes walked tap by tap, each one
// followed by a look at which effects started.
#include <functional>
#include <set>
#include <string>

#include "app/BlockClicks.h"
#include "audio/SoundManager.h"
#include "decorating/DecoratingFixture.h"
#include "eating/EatingFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "shell/ShellFixture.h"

using namespace sc;

namespace {

using Slot = Ref<AudioSource> SoundManager::*;
// One row ties a printable name to the SoundManager member that holds the effect's source. The
// member pointer is resolved against the live instance at each use, so the table outlasts scene
// changes.
struct Effect {
  const char* name;
  Slot slot;
};
// Every effect but the music and the machine's hum, which loop on their own.
const Effect kEffects[] = {
    {"ButtonClick", &SoundManager::ButtonClick},
    {"PopUpShow", &SoundManager::PopUpShow},
    {"PopUpHide", &SoundManager::PopUpHide},
    {"SelectStick", &SoundManager::SelectStick},
    {"SelectFlavor", &SoundManager::SelectFlavor},
    {"SelectDecoration", &SoundManager::SelectDecoration},
    {"ShowShelf", &SoundManager::ShowShelf},
    {"MenuHide", &SoundManager::MenuHide},
    {"EatingCompleted", &SoundManager::EatingCompleted},
    {"InsertSugar", &SoundManager::InsertSugar},
    {"Bite", &SoundManager::Bite},
    {"MachineOn", &SoundManager::MachineOn},
    {"CottonDone", &SoundManager::CottonDone},
    {"Coins", &SoundManager::Coins},
    {"UnlockedDecoration", &SoundManager::UnlockedDecoration},
    {"ShowDecorationMenu", &SoundManager::ShowDecorationMenu},
    {"HideDecorationMenu", &SoundManager::HideDecorationMenu},
};

/// A tap and what it must make heard: one effect by name, or any (nullptr).
struct Heard {
  const char* what;
  std::function<bool()> tap;  // false when the thing to tap is not there
  // Compared by text with the names in kEffects, so it must be spelt exactly as there.
  const char* sound;
};

// The path is copied and looked up only when the tap is made. A table of taps can therefore be
// built before the buttons it names are on screen.
std::function<bool()> TapOn(std::string path) {
  return [path] { return PointerDriver::TapObject(path); };
}

// The effects that start within `seconds` of game time after `tap`.
std::set<std::string> StartedBy(const std::function<bool()>& tap, double seconds, bool& tapped) {
  constexpr double kFrame = 1.0 / 60.0;
  SoundManager& sound = *SoundManager::Instance();
  // Silence whatever is still ringing from the step before, or its tail would be counted as an
  // answer to this tap.
  for (const Effect& e : kEffects)
    if (const auto& s = sound.*e.slot; s && s->isPlaying()) s->Stop();
  std::set<std::string> started;
  tapped = tap();
  // Look first, step after: an effect started inside the tap itself is seen at t = 0, before any
  // time has passed. With 0.15 seconds this makes about ten looks, one per frame, and the set
  // keeps a name once however many looks find it playing.
  for (double t = 0; t <= seconds; t += kFrame) {
    for (const Effect& e : kEffects)
      if (const auto& s = sound.*e.slot; s && s->isPlaying()) started.insert(e.name);
    Engine::Step(kFrame);
  }
  return started;
}

// Joins the names for a failure message, in the set's alphabetical order; an empty set reads as
// "nothing".
std::string Names(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "nothing" : out;
}

// A child hears the answer with the tap: a tenth of a second, and a few frames to spare.
void ExpectHeard(const Heard& c) {
  SCOPED_TRACE(c.what);
  bool tapped = false;
  const std::set<std::string> started = StartedBy(c.tap, 0.15, tapped);
  // A failed assertion here leaves only this helper, and the calling test goes on to its next tap.
  ASSERT_TRUE(tapped) << "nothing to tap";
  // Other effects may start alongside the named one: {ButtonClick, PopUpHide} satisfies
  // "ButtonClick". Without a name, one effect of the table is enough.
  if (c.sound) EXPECT_TRUE(started.count(c.sound)) << "expected " << c.sound << ", heard " << Names(started);
  else EXPECT_FALSE(started.empty()) << "a silent tap";
}

class MakingTapSoundsTest : public sctest::DecoratingSceneTest {};

TEST_F(MakingTapSoundsTest, EveryPickAndPressOfTheMakingSceneIsHeard) {
  Enter("Gameplay");
  // Waits up to 8 seconds for input to be unblocked, so that the next tap isn't swallowed by a
  // transition.
  auto free = [this] { ASSERT_TRUE(WaitUntil([] { return !BlockClicks::Instance->IsBlocking(); }, 8)); };
  ExpectHeard({"a shape", TapOn("ShapeButton1"), nullptr});
  // Each choice leads to the next panel, so the old one must be gone, and input free again, before
  // the next tap.
  ASSERT_TRUE(WaitUntil([] { return !Find("ShapePanel"); }, 6));
  free();
  ExpectHeard({"a locked stick: the video comes", TapOn("StickButton4"), nullptr});
  ASSERT_TRUE(Find("ButtonCloseVideo"));
  ExpectHeard({"the video's close", TapOn("ButtonCloseVideo"), "ButtonClick"});
  Advance(0.5);
  free();
  ExpectHeard({"a stick", TapOn("StickButton1"), "SelectStick"});
  ASSERT_TRUE(WaitUntil([] { return !Find("StickPanel"); }, 7));
  free();
  ExpectHeard({"a locked flavour: the video comes", TapOn("FlavorButton4"), nullptr});
  ExpectHeard({"the video's close", TapOn("ButtonCloseVideo"), "ButtonClick"});
  Advance(0.5);
  free();
  ExpectHeard({"a flavour", TapOn("FlavorButton1"), "SelectStick"});
  WaitForMachine();
  ExpectHeard({"the machine's switch", TapOn("Switch"), "MachineOn"});
}

// The taps form one path and their order matters: delete needs the item picked before it, and the
// video's close needs the locked item. The strip items are fetched when tapped, from whichever
// group is then open. Their lambdas report true regardless, so a tap that missed shows up as a
// silent one.
TEST_F(MakingTapSoundsTest, EveryTapOfTheDecoratingStageIsHeard) {
  MakeCandy();
  const Heard first[] = {
      {"a group button", TapOn("ButtonDecoration2"), nullptr},
      {"an item of the strip", [] { PointerDriver::TapObject(Strip().GetChild(2)->gameObject()); return true; }, "SelectDecoration"},
      {"the strip's right arrow", TapOn("ButtonRight"), nullptr},
      {"the strip's left arrow", TapOn("ButtonLeft"), nullptr},
      {"the tool's delete", TapOn("ButtonDelete"), "PopUpHide"},
      {"a locked item: the video comes", [] { PointerDriver::TapObject(Strip().GetChild(3)->gameObject()); return true; }, nullptr},
      {"the video's close", TapOn("ButtonCloseVideo"), "ButtonClick"},
      {"another group", TapOn("ButtonDecoration1"), nullptr},
      {"next, to the second stage", TapOn("ButtonNext"), nullptr},
      {"a group of the second stage", TapOn("ButtonDecoration6"), nullptr},
      {"back, to the first stage", TapOn("ButtonBack"), nullptr},
  };
  for (const Heard& c : first) {
    ExpectHeard(c);
    // Lets what the tap set off play out before the next one.
    Advance(1.2);
  }
  ExpectHeard({"replay, in the top bar", TapOn("ButtonReplay"), "ButtonClick"});
}

TEST_F(MakingTapSoundsTest, TheTopBarsHomeIsHeard) {
  Enter("Gameplay");
  ExpectHeard({"home, in the top bar", TapOn("ButtonHome"), "ButtonClick"});
}

class EatingTapSoundsTest : public sctest::EatingSceneTest {};

TEST_F(EatingTapSoundsTest, TheWrappingTheBitesAndTheEndMenuAreHeard) {
  for (const char* leave : {"ButtonReplay", "ButtonHome"}) {
    SCOPED_TRACE(leave);
    // Both ways out run inside one test, so the second pass has to clear the engine and the game's
    // statics itself.
    Engine::Reset();
    ResetGameStatics();
    // The crumb and the biting finger share this middle: on a screen 1080 wide the crumb covers x
    // from 511 to 569 and the finger lands on 540.
    const int w = Screen::width(), h = Screen::height();
    // A crumb in the middle: one bite eats it all.
    EnterWith(Capture([w, h](int x, int y) { return std::abs(x - w / 2) < 30 && std::abs(y - h / 2) < 30 ? 255 : 0; }));
    ExpectHeard({"the wrapped candy", TapOn("ButtonTapToEat"), "ButtonClick"});
    // The bite reports itself as tapped in any case, so it has to wait until eating is enabled.
    ASSERT_TRUE(WaitUntil([] { return E().bEnableEat; }, 3));
    ExpectHeard({"a bite", [w, h] { PointerDriver::TapAt({w / 2.0f, h / 2.0f}); return true; }, "Bite"});
    // The menu can be active while input is still blocked; its buttons are tapped only once both
    // conditions hold.
    ASSERT_TRUE(WaitUntil([] { return E().EndMenu->activeSelf() && !BlockClicks::Instance->IsBlocking(); }, 4));
    Advance(1);
    ExpectHeard({"the end menu", TapOn(leave), "ButtonClick"});
  }
}

class ShellTapSoundsTest : public sctest::ShellTest {};

TEST_F(ShellTapSoundsTest, HomeAndItsPopUpsAreHeard) {
  // The sixth start asks for stars.
  PlayerPrefs::SetInt("appStartedNumber", 5);
  PlayerPrefs::Save();
  Launch();
  ASSERT_TRUE(IsOpen("PopUpRate"));
  ExpectHeard({"a star", TapOn("StarBG4"), nullptr});
  // The star leads on to the parental gate, which needs this time to open.
  Advance(1.5);
  ASSERT_TRUE(IsOpen("ParentalGate"));
  const Heard gate[] = {
      {"a key of the gate", TapOn("Key3"), nullptr},
      {"the gate's clear", TapOn("KeyClear"), nullptr},
      {"another key", TapOn("Key5"), nullptr},
      {"the gate's OK, a wrong answer", TapOn("KeyOk"), nullptr},
  };
  for (const Heard& c : gate) {
    ExpectHeard(c);
    Advance(0.6);
  }
  Advance(1.5);
  ExpectHeard({"play", TapOn("ButtonPlay"), "ButtonClick"});
}

TEST_F(ShellTapSoundsTest, BothWaysOutOfTheStarsAreHeard) {
  // The second entry is a full path, so that it picks the close button belonging to this pop-up.
  for (const char* out : {"ButtonNoThanks", "PopUpRate/AnimationHolder/Body/ButtonClose"}) {
    SCOPED_TRACE(out);
    NewRun();
    PlayerPrefs::DeleteAll();  // each way out is a first answer
    // Set after the wipe, which would otherwise remove it, and before Launch, so the stars are
    // asked for in each pass.
    PlayerPrefs::SetInt("appStartedNumber", 5);
    PlayerPrefs::Save();
    Launch();
    ASSERT_TRUE(IsOpen("PopUpRate"));
    ExpectHeard({"a way out", TapOn(out), nullptr});
  }
}

TEST_F(ShellTapSoundsTest, CollectingTheDailyGiftIsHeard) {
  PlayerPrefs::SetInt("alreadyRated", 1);
  PlayerPrefs::SetInt("LevelReward", 2);
  // The last leave is dated one day before the fixture's today: if today is the 10th, the 9th is
  // stored. With the rating marked as answered, the daily gift is the menu expected at launch.
  PlayerPrefs::SetString("VremeIzlaska", DailyRewards::LeaveTimeText(today.AddDays(-1)));
  Launch();
  ASSERT_EQ(MenuManager::activeMenu, "DailyReward");
  ExpectHeard({"collect", TapOn("ButtonCollect"), "ButtonClick"});
}

}  // namespace
