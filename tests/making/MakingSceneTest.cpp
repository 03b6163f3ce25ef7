/*
 * Plays the making scene from the first shape choice to the decorating phase and checks its rules:
 * locks, phases, hints, the look of each flavour and the gathering of cotton. Tests mostly go
 * through the fixture's picks and taps, and send messages straight to the camera's object where a
 * button is hidden or blocked. GamePhase is the thread through them: 1 to 3 while choosing, 10 and
 * 11 while decorating. Engine::Reset and ResetGameStatics start a new visit inside a test, while
 * PlayerPrefs carries unlocks and the hint counter over to it.
 */
#include <cmath>

#include "content/Flavors.h"
#include "data/GameData.h"
#include "decorating/DecorationsMenuScript.h"
#include "making/CottonStick.h"
#include "rewards/Shop.h"
#include "support/SceneFixture.h"

using namespace sc;

namespace {

using sctest::MakingSceneTest;

// The lock icon of stick or flavour button n, found through the controller as the panels
// may be inactive.
bool LockShown(int panel, int n) {
  Gameplay& g = *Camera::main()->gameObject().GetComponent<Gameplay>();
  // The lock sits at a different child index in the two panels, 5 for sticks and 8 for flavours,
  // so a change to either button's hierarchy must be matched here. activeSelf gives the lock's own
  // state even under a hidden panel.
  return g.AnimMiniGames[panel]->transform().GetChild(n)->GetChild(0)->GetChild(panel == 1 ? 5 : 8)->gameObject().activeSelf();
}
bool StickLockShown(int n) { return LockShown(1, n); }
bool FlavorLockShown(int n) { return LockShown(2, n); }

TEST_F(MakingSceneTest, FreshInstallShowsTheLocksOfTheInitialPattern) {
  Enter("Gameplay");
  EXPECT_EQ(G().GamePhase, 1);
  for (int n = 1; n <= 12; ++n) {
    // Both families start with the same six locks. The open buttons 1, 3, 6, 8, 9 and 11 are ids
    // 0, 2, 5, 7, 8 and 10 in the saved lists.
    const bool locked = n == 2 || n == 4 || n == 5 || n == 7 || n == 10 || n == 12;
    EXPECT_EQ(StickLockShown(n), locked) << "stick " << n;
    EXPECT_EQ(FlavorLockShown(n), locked) << "flavour " << n;
  }
}

TEST_F(MakingSceneTest, LockedStickAsksForAVideoAndTheVideoUnlocksOnlyThatStick) {
  Enter("Gameplay");
  PickShape(2);
  ASSERT_EQ(G().GamePhase, 2);
  ASSERT_TRUE(Tap("StickButton4"));
  Step();
  EXPECT_EQ(G().GamePhase, 2);
  // The pending unlock is an id counted from 0, so button 4 waits as 3, while SelectedStick below
  // counts from 1 and keeps 0 for no choice.
  EXPECT_EQ(G().stickToUnlock, 3);
  EXPECT_EQ(GameData::SelectedStick, 0) << "a locked tap picks nothing";
  EXPECT_FALSE(PlayerPrefs::HasKey("Data8"));

  Shop::Instance->FinishWatchingVideo();  // the provider's success
  EXPECT_FALSE(StickLockShown(4));
  for (int n : {2, 5, 7, 10, 12}) EXPECT_TRUE(StickLockShown(n)) << n;
  // The key is absent until the first unlock, which then writes the full set: the six ids open
  // from the start plus the new 3.
  EXPECT_EQ(PlayerPrefs::GetString("Data8"), "0;2;3;5;7;8;10");
  EXPECT_EQ(G().GamePhase, 2);

  // The unlock itself neither picks the stick nor moves the phase, so a second tap is needed to go
  // on to phase 3.
  ASSERT_TRUE(Tap("StickButton4"));
  EXPECT_EQ(GameData::SelectedStick, 4) << "now it can be picked";
  EXPECT_EQ(G().GamePhase, 3);
}

TEST_F(MakingSceneTest, TopButtonsOnlyClickOutsideTheirPhases) {
  Enter("Gameplay");
  EXPECT_FALSE(Tap("ButtonNext")) << "only Home is shown while choosing";
  EXPECT_FALSE(Tap("ButtonBack"));
  EXPECT_TRUE(Find("ButtonHome"));
  // Next and Back are hidden here and cannot be tapped, so the handlers are called directly to
  // show that they guard the phase themselves.
  for (const char* message : {"ButtonNextClicked", "ButtonBackClicked"}) {
    Camera::main()->gameObject().SendMessage(message);
    EXPECT_EQ(G().GamePhase, 1) << message;
  }
  PickShape(1);
  Camera::main()->gameObject().SendMessage("ButtonBackClicked");
  Camera::main()->gameObject().SendMessage("ButtonNextClicked");
  EXPECT_EQ(G().GamePhase, 2);
}

TEST_F(MakingSceneTest, FlavourDressesTheMachineTintedOrMagic) {
  // Set once before the loop, as the store outlives Engine::Reset. The id 3 is flavour 4, counted
  // from 0.
  PlayerPrefs::SetString("Data9", "3");  // the magic flavour, unlocked earlier
  struct Case {
    int flavor;
    bool magic;
  } cases[] = {{1, false}, {4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("flavour " + std::to_string(c.flavor));
    Engine::Reset();
    ResetGameStatics();
    Enter("Gameplay");
    PickShape(3);
    PickStick(1);
    PickFlavor(c.flavor);
    Gameplay& g = G();
    Image& shape = *g.cottonStick->CottonShape;
    if (c.magic) {
      // The first seven images share one treatment. The eighth, index 7, is left out because the
      // tinted case gives it a paler colour of its own.
      for (int i = 0; i < 7; ++i) {
        // The magic sprites carry their own colours, so the image colour must be white; a tint
        // left from another flavour would multiply into them.
        EXPECT_EQ(g.CottonImages[i]->sprite, g.MagicCottonSprites[i]);
        EXPECT_EQ(g.CottonImages[i]->color, Color::White());
      }
      // Shape 3 was picked, which is index 2 in both sprite arrays.
      EXPECT_EQ(shape.sprite, g.ShapeSpritesMagic[2]);
      EXPECT_EQ(shape.color, Color::White());
      EXPECT_EQ(g.PSFlavor->transform().parent(), g.psHolder.get());
    } else {
      const auto& f = content::kFlavors[c.flavor - 1];
      const Color tint = Color::FromBytes(f.r, f.g, f.b);
      EXPECT_EQ(g.CottonSpriteSugar->color, tint);
      for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(g.CottonImages[i]->sprite, g.WhiteCottonSprites[i]);
        EXPECT_EQ(g.CottonImages[i]->color, tint);
      }
      // Each channel lies midway between the tint and 1, so a tint channel of 0.6 gives 0.8 here.
      EXPECT_EQ(g.CottonImages[7]->color, Color::Lerp(Color::White(), tint, 0.5f)) << "halfway to white";
      EXPECT_EQ(shape.sprite, g.ShapeSprites[2]);
      EXPECT_EQ(shape.color, tint);
      EXPECT_NE(g.PSFlavor->transform().parent(), g.psHolder.get());
    }
  }
}

// The magic jar pours sparkles: seen on the screen, beside the jar, while it pours.
TEST_F(MakingSceneTest, MagicSparklesPourBesideTheJarOnTheScreen) {
  for (auto [w, h] : {std::pair{768, 1024}, {1080, 1920}, {1440, 3200}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Engine::Reset();
    ResetGameStatics();
    Screen::SetSize(w, h);
    PlayerPrefs::SetString("Data9", "3");  // the magic flavour, unlocked earlier
    // A fatal failure inside a helper only leaves that helper, so the wrapper is what stops this
    // test before it uses a scene that was never reached.
    ASSERT_NO_FATAL_FAILURE(Enter("Gameplay"));
    ASSERT_NO_FATAL_FAILURE(PickShape(1));
    ASSERT_NO_FATAL_FAILURE(PickStick(1));
    ASSERT_NO_FATAL_FAILURE(PickFlavor(4));
    GameObject* jar = nullptr;
    // The assignment inside the condition keeps the jar found in the last check, so the pointer is
    // set once the wait succeeds.
    ASSERT_TRUE(WaitUntil([&] { return (jar = Find("Machine/Jar")) != nullptr; }, 3)) << "the machine never came";
    ASSERT_TRUE(WaitUntil([&] { return jar->transform().localRotation() > 100; }, 8)) << "the jar never poured";
    // Gives the tipped jar time to let out enough sparkles to count.
    Advance(0.5);

    const Texture2D* star = G().PSFlavorMagic->sprite->texture.get();
    const Rect jarOnScreen = ScreenRect(*jar);
    const Vec2 jarMiddle = jarOnScreen.center();
    // Scales with the jar's size on each screen: a jar drawn 200 by 300 pixels allows sparkles up
    // to 600 pixels from its middle.
    const float reach = 2 * std::max(jarOnScreen.width, jarOnScreen.height);  // as they trickle down
    int seen = 0, strays = 0;
    for (const auto& draw : sctest::DrawnFrame().draws) {
      if (draw.texture != star) continue;
      // Each sparkle is a quad of four corners, and their mean is its centre. The q + 3 bound
      // skips an incomplete group at the end.
      for (size_t q = 0; q + 3 < draw.screen.size(); q += 4) {
        const Vec2 c = (draw.screen[q] + draw.screen[q + 1] + draw.screen[q + 2] + draw.screen[q + 3]) / 4;
        const bool onScreen = c.x >= 0 && c.y >= 0 && c.x <= static_cast<float>(w) && c.y <= static_cast<float>(h);
        const bool besideTheJar = Vec2::Distance(c, jarMiddle) < reach;
        ++seen;
        strays += !(onScreen && besideTheJar);
      }
    }
    // Without a minimum, the check for strays would also pass on a frame that drew no sparkles at
    // all.
    EXPECT_GE(seen, 5) << "no sparkles drawn";
    EXPECT_EQ(strays, 0) << "sparkles away from the jar, or off the screen";
  }
}

TEST_F(MakingSceneTest, TutorialHintsOnTheFirstRunAndLaterRuns) {
  MakeUpToTheStick();
  // The machine's hint raises the counter to 1 and the stick's hint to 2, so a finished first run
  // leaves 2.
  EXPECT_EQ(PlayerPrefs::GetInt("TUTORIAL"), 2);
  EXPECT_EQ(G().cottonStick->animCottonStick->currentState(), "tutorial") << "the stick's hint plays at once";
  EXPECT_TRUE(G().cottonStick->bTutorial);

  // A later visit: hints wait 9 s, and a press of the switch in time cancels the machine's.
  Engine::Reset();
  ResetGameStatics();
  Enter("Gameplay");
  PickShape(1);
  PickStick(1);
  PickFlavor(1);
  WaitForMachine();
  Animator& machine = *G().AnimMiniGames[3];
  EXPECT_NE(machine.currentState(), "MachineTutorial");
  // Just past the 9 s delay, counted from when the machine is ready.
  Advance(9.1);
  EXPECT_EQ(machine.currentState(), "MachineTutorial") << "the machine's hint after 9 s";
  StartMachine();
  CottonStick& stick = *G().cottonStick;
  // Pressing the switch starts a fresh 9 s wait for the stick's own hint, so it must not be
  // playing yet.
  EXPECT_FALSE(stick.bTutorial);
  EXPECT_NE(stick.animCottonStick->currentState(), "tutorial");
  Advance(9.1);
  EXPECT_EQ(stick.animCottonStick->currentState(), "tutorial") << "the stick's hint after 9 s of rest";
  EXPECT_EQ(PlayerPrefs::GetInt("TUTORIAL"), 2);
}

TEST_F(MakingSceneTest, FirstRunPlaysTheMachineHintAtOnce) {
  Enter("Gameplay");
  PickShape(1);
  PickStick(1);
  PickFlavor(1);
  WaitForMachine();
  EXPECT_EQ(PlayerPrefs::GetInt("TUTORIAL"), 1);
  EXPECT_EQ(G().AnimMiniGames[3]->currentState(), "MachineTutorial");
}

TEST_F(MakingSceneTest, DragWithoutMovementGathersNothing) {
  MakeUpToTheStick();
  CottonStick& stick = *G().cottonStick;
  // A default event has no movement. Calling the handlers directly keeps the pointer driver from
  // adding any.
  PointerEventData still;
  stick.OnBeginDrag(still);
  ASSERT_TRUE(stick.bDrag);
  for (int i = 0; i < 60; ++i) {
    stick.OnDrag(still);
    Step();
  }
  // The stick starts at 0.3, and a full second of holding must leave it exactly there.
  EXPECT_FLOAT_EQ(stick.percent, 0.3f);
  EXPECT_FALSE(stick.animCottonStick->GetBool("AddCotton"));
}

// The whole machine stage through the event system, measured frame by frame.
TEST_F(MakingSceneTest, GatheringRulesUpToTheDecoratingPhase) {
  MakeUpToTheStick(2, 3, 1);
  CottonStick& stick = *G().cottonStick;
  Transform& target = *stick.AddCottonTarget;
  const Vec2 grip = PointerDriver::ScreenPointOf(*GameObject::Find("StickHolder/Grip"));
  PointerDriver::Down(grip);

  double activeSeconds = 0;
  bool sawHighTargetWhileMoving = false;
  // Runs one frame, moving or holding the pointer, and adds its time to activeSeconds only if the
  // amount grew. The total therefore measures gathering, not dragging.
  auto frame = [&](Vec2 screen, bool move) {
    const float before = stick.percent;
    const bool below = target.position().y < CottonStick::kGatherBelowY;
    if (move) PointerDriver::MoveTo(screen); else PointerDriver::Hold();
    if (stick.percent > before) {
      activeSeconds += kStep;
      // The stick may cross the height limit within the frame, so being below it either before or
      // after the step counts.
      EXPECT_TRUE(below || target.position().y < CottonStick::kGatherBelowY) << "no cotton above the bowl";
    } else if (move && !below) {
      sawHighTargetWhileMoving = true;
    }
  };
  // Stir in the bowl for 2 seconds.
  for (int i = 0; i < 120 && !stick.bFinished; ++i) {
    const float t = i * static_cast<float>(kStep);
    frame(ScreenOfWorld({-0.4f + std::cos(t * 3) , -5.8f, 0}), true);
  }
  EXPECT_TRUE(sawHighTargetWhileMoving) << "the stick starts above the bowl and gathers only once down";
  // From 0.3 at 0.075 a second, 0.35 takes about 0.67 s of gathering, well within the 2 s of
  // stirring even with the time spent going down.
  EXPECT_TRUE(stick.CottonShape->enabled()) << "visible past 0.35";
  const Vec3 inBowl = target.position();
  EXPECT_GE(inBowl.x, CottonStick::kMinX - 1e-3f);
  EXPECT_LE(inBowl.x, CottonStick::kMaxX + 1e-3f);
  EXPECT_GE(inBowl.y, CottonStick::kMinY - 1e-3f);
  EXPECT_LE(inBowl.y, CottonStick::kMaxY + 1e-3f);

  // Rest: gathering goes on for half a second, then pauses.
  const float beforeRest = stick.percent;
  // The 90 held frames last 1.5 s, longer than the half second that still gathers, so the amount
  // has settled before it is compared. At 0.075 a second the expected gain is 0.0375, give or take
  // two and a half frames.
  for (int i = 0; i < 90; ++i) frame({}, false);
  EXPECT_NEAR(stick.percent - beforeRest, 0.5f * stick.addCottonSpeed, 2.5f * kStep * stick.addCottonSpeed);
  EXPECT_FALSE(stick.animCottonStick->GetBool("AddCotton"));

  // Far away: the gathering point stays on the box's edge, the stick keeps its depth.
  for (int i = 0; i < 60; ++i) frame({5, 1910}, true);
  // The finger is far to the left and high up, which pins the point to the lowest x and highest y
  // of the box.
  EXPECT_NEAR(target.position().x, CottonStick::kMinX, 0.02f);
  EXPECT_NEAR(target.position().y, CottonStick::kMaxY, 0.02f);

  // Letting go keeps the amount; the next drag goes on from it.
  PointerDriver::Up({5, 1910});
  const float kept = stick.percent;
  EXPECT_FALSE(stick.bDrag);
  Advance(1);
  EXPECT_FLOAT_EQ(stick.percent, kept);

  // The grip has moved with the stick, so its screen position is looked up again; the one from the
  // first drag is stale.
  PointerDriver::Down(PointerDriver::ScreenPointOf(*GameObject::Find("StickHolder/Grip")));
  for (int i = 0; i < 900 && !stick.bFinished; ++i) {
    const float t = i * static_cast<float>(kStep);
    frame(ScreenOfWorld({-0.4f + std::cos(t * 3), -5.8f, 0}), true);
  }
  ASSERT_TRUE(stick.bFinished);
  // The sum covers both drags, so it also shows that letting go neither loses nor adds gathering
  // time. The margin of three frames absorbs rounding at the starts and stops.
  EXPECT_NEAR(activeSeconds, (1.0 - 0.3) / 0.075, 3 * kStep) << "9 1/3 s of active gathering";
  EXPECT_FALSE(CottonStick::bEnableDrag);
  PointerDriver::Up({0, 0});

  ASSERT_TRUE(WaitUntil([] { return G().GamePhase == 10; }, 8));
  EXPECT_NEAR(stick.transform().position().y, -2.2f, 1e-3f);
  EXPECT_EQ(stick.gameObject().parent()->name(), "DecorationsHolder");
  EXPECT_TRUE(Find("ButtonHome") && Find("ButtonNext") && Find("ButtonReplay"));
  EXPECT_FALSE(Find("ButtonBack"));

  // Next and Back between the two decorating stages; the outlines never both on.
  Gameplay& g = G();
  auto outlinesExclusive = [&] {
    // Differing states mean exactly one outline is on, so this fails when both are off as well as
    // when both are on. With shape 2, entry 1 belongs to phase 10 and entry 4 to phase 11.
    return g.shapeEdgeColliders[1]->activeSelf() != g.shapeEdgeColliders[4]->activeSelf();
  };
  EXPECT_TRUE(outlinesExclusive());
  EXPECT_TRUE(g.shapeEdgeColliders[1]->activeSelf());
  // Sent as a message because Back is hidden in the first decorating stage.
  Camera::main()->gameObject().SendMessage("ButtonBackClicked");
  EXPECT_EQ(g.GamePhase, 10) << "Back only clicks in phase 10";
  const int expected[] = {11, 10, 11};
  const char* taps[] = {"ButtonNext", "ButtonBack", "ButtonNext"};
  for (int i = 0; i < 3; ++i) {
    // A tap made sooner would be swallowed by the input blocker, and the phase would stay as it
    // was.
    Advance(1.1);  // the blocker's release
    ASSERT_TRUE(Tap(taps[i])) << taps[i];
    EXPECT_EQ(g.GamePhase, expected[i]);
    EXPECT_TRUE(outlinesExclusive());
    EXPECT_EQ(g.shapeEdgeColliders[4]->activeSelf(), g.GamePhase == 11);
  }
  EXPECT_EQ(g.decorationsMenu->MenuNo, 2);
}

TEST_F(MakingSceneTest, HomeStopsEveryRoutineOfTheScene) {
  Enter("Gameplay");
  ASSERT_TRUE(Tap("ShapeButton1"));
  Advance(1);
  Gameplay& g = G();
  ASSERT_GT(g.RunningRoutineCount(), 0) << "the shape animation runs";
  // The shape's animation runs under the input blocker, which would swallow a real tap on Home, so
  // the handler is called directly.
  Camera::main()->gameObject().SendMessage("btnHomeClicked");
  // Checked before another frame runs, while this controller still exists: the handler itself must
  // stop the routines, not the later unloading of the scene.
  EXPECT_EQ(g.RunningRoutineCount(), 0);
  ASSERT_TRUE(WaitUntil([] { return SceneName() == "HomeScene"; }, 2));
  EXPECT_EQ(GameData::SelectedShape, 1) << "leaving does not clear the choices";
}

}  // namespace
