// The making scene keeps a child with it: the machine comes quickly, its hints show the
// gesture and go on until the child acts, and a tap the input blocker swallows is answered
// where the finger was without changing anything.
#include <cmath>
#include <string>
#include <vector>

#include "app/BlockClicks.h"
#include "app/LevelTransition.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "making/CandyLayout.h"
#include "support/SceneFixture.h"
#include "platform/core/Time.h"

using namespace sc;

namespace {

using sctest::MakingSceneTest;

class LivelyWaitsTest : public MakingSceneTest {
 protected:
  static Animator& Machine() { return *G().AnimMiniGames[3]; }
  static CottonStick& Stick() { return *G().cottonStick; }
  static float Alpha(const std::string& path) { return Find(path)->GetComponent<Image>()->color.a; }
  static float ScaleOf(const std::string& path) { return Find(path)->transform().localScale().x; }

  /// Shape, stick and flavour picked; returns when the flavour's routine hands over (phase 5).
  void UpToTheMachine() {
    Enter("Gameplay");
    PickShape(1);
    PickStick(1);
    PickFlavor(1);
  }
  /// A later visit of the making scene: every hint has been seen once.
  void LaterVisit() {
    PlayerPrefs::SetInt("TUTORIAL", 2);
  }
};

// The machine's arrival is short, and the switch is live as soon as it ends: the wait after
// the flavour is the flavour routine's and the machine stage's own, no longer a long clip.
TEST_F(LivelyWaitsTest, TheMachineArrivesInUnderTwoAndAHalfSecondsAndItsSwitchIsLiveThen) {
  for (auto [w, h] : {std::pair{1080, 1920}, {768, 1024}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Engine::Reset();
    ResetGameStatics();
    Screen::SetSize(w, h);
    Enter("Gameplay");
    PickShape(2);
    PickStick(1);
    ASSERT_TRUE(Tap("FlavorButton1"));
    const float tapped = Time::time();
    ASSERT_TRUE(WaitUntil([] { return G().GamePhase >= 5; }, 10));
    const float stageBegan = Time::time();

    float clipLength = 0;
    ASSERT_TRUE(WaitUntil([&] {
      const AnimatorStateInfo info = Machine().GetCurrentAnimatorStateInfo();
      if (info.IsName("GameplayArrivalAnimation")) clipLength = info.length;
      return clipLength > 0;
    }, 2)) << "the machine never arrives";
    EXPECT_LE(clipLength, 2.5f);

    ASSERT_TRUE(WaitUntil([] { return G().ButtonMachineOn->enabled(); }, 10)) << "the switch never came on";
    const float live = Time::time();
    // The stage's own steps before the clip runs: 0.2 s, the 0.5 s fade, the machine held 1 s.
    EXPECT_LE(live - stageBegan, 0.2f + 0.5f + 1.0f + clipLength + 0.1f);
    EXPECT_LE(live - tapped, 12.5f) << "from the flavour tap to a switch that can be pressed";
    EXPECT_FALSE(BlockClicks::Instance->IsBlocking()) << "the switch takes the tap";
  }
}

// While the waits run, the chosen jar keeps moving on the screen: it sways in the middle,
// it sparkles while the machine is held, and it swoops over the bowl.
TEST_F(LivelyWaitsTest, TheChosenJarKeepsMovingThroughTheWaits) {
  Enter("Gameplay");
  PickShape(1);
  PickStick(1);
  ASSERT_TRUE(Tap("FlavorButton1"));
  // The flavour routine's quiet stretch: the jar in the middle, its own particles stopped.
  Advance(5.3);
  Transform* jar = G().tmp_selectedFlavor.get();
  ASSERT_NE(jar, nullptr);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 120; ++i) {
    Step();
    lo = std::min(lo, jar->rotation());
    hi = std::max(hi, jar->rotation());
  }
  EXPECT_GT(hi - lo, 4) << "the chosen jar stands still";

  // The machine held at its first frame: the jar waits where the child saw it, sparkling.
  ASSERT_TRUE(WaitUntil([] { return G().GamePhase >= 6 && Find("Machine/Jar"); }, 8));
  ASSERT_TRUE(WaitUntil([] { return !Machine().enabled(); }, 2));
  Advance(0.5);
  ASSERT_FALSE(Machine().enabled()) << "the machine is held for a second";
  const Rect seen = ScreenRect(*Find("Machine/Jar"));
  EXPECT_NEAR(seen.center().x, Screen::width() / 2.0f, Screen::width() * 0.05f) << "the jar stays in the middle";
  EXPECT_NEAR(seen.center().y, Screen::height() / 2.0f, Screen::height() * 0.05f);
  EXPECT_GT(Find("Machine/Jar/JarSparkles")->GetComponent<ParticleSystem>()->particleCount(), 3);
}

// The sugar's pour is heard while the jar is tipped over the bowl: not before it tips, not
// after it is upright again.
TEST_F(LivelyWaitsTest, TheSugarIsHeardWhileTheJarPours) {
  UpToTheMachine();
  SoundManager& sound = *SoundManager::Instance();
  ASSERT_TRUE(WaitUntil([] { return Find("Machine/Jar"); }, 2));
  const Transform& jar = Find("Machine/Jar")->transform();
  float tipped = -1, upright = -1, heard = -1;
  for (double t = 0; t < 10 && !(upright >= 0 && heard >= 0); t += kStep) {
    Step();
    const float now = Time::time();
    if (jar.localRotation() > 90 && tipped < 0) tipped = now;
    if (tipped >= 0 && upright < 0 && jar.localRotation() < 90) upright = now;
    if (heard < 0 && sound.InsertSugar->isPlaying()) heard = now;
  }
  ASSERT_GE(tipped, 0) << "the jar never poured";
  ASSERT_GE(heard, 0) << "the sugar was never heard";
  EXPECT_GE(heard, tipped - 0.15f) << "heard before the jar tips";
  EXPECT_LE(heard, tipped + 0.2f) << "heard late: the jar tipped " << heard - tipped << " s earlier";
}

// In the wait between the finished cotton and the decoration menu (5 s) the candy never
// stands still: every half second it moves, sways or its stars are out.
TEST_F(LivelyWaitsTest, TheFinishedCandyKeepsMovingUntilTheMenuComes) {
  MakeUpToTheStick();
  StirInTheBowl(30);
  ASSERT_TRUE(Stick().bFinished) << "the cotton never finished";
  PointerDriver::Up({0, 0});
  const float done = Stick().doneAt;
  const ParticleSystem& stars = *G().psAddCottonFinished;
  const Transform& candy = Stick().transform();
  const Transform* cotton = candy.Find("Cotton");
  ASSERT_NE(cotton, nullptr);
  std::string still;  // the half seconds with nothing moving
  for (int window = 0; Time::time() - done < 4.9f; ++window) {
    const Vec3 at = candy.position();
    const float turned = candy.rotation(), puffed = cotton->localScale().x;
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
      Step();
      moved = moved || stars.particleCount() > 0 || Vec3::Distance(candy.position(), at) > 0.01f ||
              std::fabs(candy.rotation() - turned) > 0.5f || std::fabs(cotton->localScale().x - puffed) > 0.02f;
    }
    if (!moved) still += std::to_string(window * 0.5f).substr(0, 3) + " s ";
  }
  EXPECT_EQ(still, "") << "nothing moves from these times after the cotton was done";
  EXPECT_TRUE(WaitUntil([] { return G().GamePhase == 10; }, 2)) << "the decoration stage never came";
}

// The machine's hint begins at the times the game gives (at once the first time, after 9 s
// later) and goes on pulsing until the switch is pressed.
TEST_F(LivelyWaitsTest, TheMachineHintPulsesUntilTheSwitchIsPressed) {
  struct Case {
    const char* name;
    bool later;
    double startsAfter;
  };
  const Case cases[] = {{"first visit", false, 0}, {"later visit", true, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    if (c.later) LaterVisit();
    UpToTheMachine();
    WaitForMachine();
    if (c.startsAfter > 0) {
      Advance(c.startsAfter - 0.5);
      EXPECT_NE(Machine().currentState(), "MachineTutorial") << "not before its time";
      Advance(0.6);
    }
    // Long after one pass of the hint, it still presses and pulses.
    Advance(12);
    ASSERT_EQ(Machine().currentState(), "MachineTutorial");
    float lo = 9, hi = 0, hand = 0;
    for (int i = 0; i < 90; ++i) {
      Step();
      lo = std::min(lo, ScaleOf("Machine/Switch"));
      hi = std::max(hi, ScaleOf("Machine/Switch"));
      hand = std::max(hand, Alpha("Machine/Hand"));
    }
    EXPECT_GT(hi - lo, 0.2f) << "the switch pulses";
    EXPECT_GT(hand, 0.9f) << "the hand shows where to press";

    StartMachine();
    Advance(3);
    EXPECT_NE(Machine().currentState(), "MachineTutorial");
    EXPECT_EQ(Alpha("Machine/Hand"), 0) << "the hint is gone once the switch is pressed";
    EXPECT_EQ(Alpha("Machine/SwitchHalo"), 0);
    EXPECT_NEAR(ScaleOf("Machine/Switch"), 1, 1e-3f);
  }
}

// The stick's hint is the gesture itself: the stick goes down into the bowl and round, then
// rests for 9 s, then shows it again; the first drag stops it where it is, and it does not
// come back.
TEST_F(LivelyWaitsTest, TheStickHintStirsInTheBowlThenRestsUntilTheFirstDrag) {
  struct Case {
    const char* name;
    bool later;
    double startsAfter;
  };
  const Case cases[] = {{"first visit", false, 0}, {"later visit", true, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    if (c.later) LaterVisit();
    UpToTheMachine();
    WaitForMachine();
    StartMachine();
    CottonStick& stick = Stick();
    if (c.startsAfter > 0) {
      Advance(c.startsAfter - 0.5);
      EXPECT_NE(stick.animCottonStick->currentState(), "tutorial") << "not before its time";
      Advance(0.6);
    }
    ASSERT_EQ(stick.animCottonStick->currentState(), "tutorial");

    // Two passes of the hint with the rest between, watched frame by frame: during a pass the
    // gathering point goes into the bowl (where a drag would gather) and turns round its
    // middle; during the rest the stick stays put.
    const Vec2 middle = candy::kBowlCentre;
    struct Pass {
      double turned = 0, inBowl = 0, length = 0;
      float hand = 0;
    };
    std::vector<Pass> passes;
    std::vector<double> rests;
    float lastAngle = 0;
    bool wasIn = false, wasHint = false;
    Vec3 restAt{};
    float restMoved = 0;
    for (double t = 0; t < 4.4 + 9 + 4.4 + 0.5; t += kStep) {
      const bool hint = stick.animCottonStick->currentState() == "tutorial";
      if (hint && !wasHint) passes.emplace_back();
      if (!hint && wasHint) rests.push_back(0), restAt = stick.transform().position();
      wasHint = hint;
      Step();
      if (!hint) {
        if (!rests.empty()) rests.back() += kStep;
        restMoved = std::max(restMoved, Vec3::Distance(stick.transform().position(), restAt));
        continue;
      }
      Pass& p = passes.back();
      p.length += kStep;
      const Vec3 tip = stick.AddCottonTarget->position();
      const bool in = tip.x >= candy::kFollowMinX - 0.05f && tip.x <= candy::kFollowMaxX + 0.05f &&
                      tip.y >= candy::kFollowMinY - 0.05f && tip.y <= candy::kFollowMaxY + 0.05f;
      const float angle = std::atan2(tip.y - middle.y, tip.x - middle.x);
      if (in && wasIn) {
        float d = angle - lastAngle;
        if (d > 3.1415927f) d -= 6.2831853f;
        if (d < -3.1415927f) d += 6.2831853f;
        p.turned += std::fabs(d);
      }
      if (in) p.inBowl += kStep;
      wasIn = in;
      lastAngle = angle;
      p.hand = std::max(p.hand, Alpha("StickHolder/Hand"));
    }
    ASSERT_EQ(passes.size(), 2u) << "a pass, a rest, a pass";
    for (const Pass& p : passes) {
      EXPECT_GE(p.turned / 6.2831853, 1.6) << "two turns a pass";
      EXPECT_GT(p.inBowl, 1.3) << "the hint keeps the stick in the bowl while it stirs";
      EXPECT_GT(p.hand, 0.9f) << "a hand holds the stick";
    }
    EXPECT_LT(passes[0].length, 5.0) << "one pass, not a loop";
    ASSERT_GE(rests.size(), 1u);
    EXPECT_NEAR(rests[0], 9.0, 0.1) << "9 s of rest between the hints";
    EXPECT_LT(restMoved, 0.05f) << "the stick rests between the hints";
    EXPECT_FALSE(stick.bDrag);
    if (stick.animCottonStick->currentState() != "tutorial") Advance(9.1);
    ASSERT_EQ(stick.animCottonStick->currentState(), "tutorial");

    // The first drag stops it at once; the stick then follows the finger, and no hint comes
    // back after the finger lets go.
    const Vec2 grip = PointerDriver::ScreenPointOf(*Find("StickHolder/Grip"));
    PointerDriver::Down(grip);
    PointerDriver::MoveTo(grip + Vec2{-40, -40});
    PointerDriver::MoveTo(grip + Vec2{-80, -80});
    ASSERT_TRUE(stick.bDrag);
    EXPECT_NE(stick.animCottonStick->currentState(), "tutorial");
    EXPECT_EQ(Alpha("StickHolder/Hand"), 0);
    PointerDriver::Up(grip + Vec2{-80, -80});
    const Vec3 resting = stick.transform().position();
    for (double t = 0; t < 20; t += kStep) {
      Step();
      ASSERT_NE(stick.animCottonStick->currentState(), "tutorial") << "the hint came back at " << t << " s";
    }
    EXPECT_LT(Vec3::Distance(stick.transform().position(), resting), 1e-4f) << "the stick moves by itself";
  }
}

// On every visit, Play or Replay, the stick is not on the stage until the machine brings it.
TEST_F(LivelyWaitsTest, NoBareStickWhileTheCurtainOpens) {
  struct Case {
    const char* name;
    bool replay;
  };
  for (const Case c : {Case{"from the home screen", false}, Case{"on Replay", true}}) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetGameStatics();
    Enter("Gameplay");
    if (c.replay) {
      const Ref<Gameplay> before = &G();
      Camera::main()->gameObject().SendMessage("ButtonReplayClicked");
      ASSERT_TRUE(WaitUntil([&] { return !before && Camera::main() && Camera::main()->gameObject().GetComponent<Gameplay>(); },
                            4))
          << "the scene never came again";
    } else {
      Engine::Reset();
      ResetGameStatics();
      EngineConfig::Current().startScene = "Gameplay";
      SceneManager::LoadSceneImmediate(kFirstScene);
      ASSERT_TRUE(WaitUntil([] { return SceneName() == "Gameplay" && Camera::main() &&
                                        Camera::main()->gameObject().GetComponent<Gameplay>(); }, 2));
    }
    for (double t = 0; t < 3; t += kStep) {
      ASSERT_FALSE(G().cottonStick->gameObject().activeInHierarchy()) << "a bare stick shows at " << t << " s";
      Step();
    }
  }
}

// A tap while the input blocker is up changes nothing in the game, but the child sees it
// was felt: sparkles and a ring where the finger was. Once the blocker is down, a tap works
// as before and nothing answers it.
TEST_F(LivelyWaitsTest, ASwallowedTapIsAnsweredWhereTheFingerWasAndChangesNothing) {
  Enter("Gameplay");
  BlockClicks& blocker = *BlockClicks::Instance;
  ParticleSystem& sparkles = *blocker.tapSparkles;
  Animator& ring = *blocker.tapRing;
  ASSERT_TRUE(Tap("ShapeButton1"));
  Advance(0.5);
  ASSERT_TRUE(blocker.IsBlocking()) << "the shape's selection runs under the blocker";

  struct Case {
    const char* name;
    std::string path;  // where the finger lands
  };
  const Case cases[] = {{"another shape", "ShapeButton3"}, {"the background", "Background"}, {"Home", "ButtonHome"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Advance(0.45);
    ASSERT_TRUE(blocker.IsBlocking());
    const int phase = G().GamePhase, shape = GameData::SelectedShape;
    const std::string scene = SceneName();
    const Vec2 at = PointerDriver::ScreenPointOf(*Find(c.path)) + Vec2{17, -11};
    PointerDriver::Down(at);
    const Vec3 world = Camera::main()->ScreenToWorldPoint({at.x, at.y, 10});
    EXPECT_GE(sparkles.particleCount(), BlockClicks::kAnswerSparkles);
    EXPECT_LT(Vec2::Distance(sparkles.transform().position().xy(), world.xy()), 0.01f) << "the sparkles are at the finger";
    EXPECT_EQ(ring.currentState(), "Answer");
    EXPECT_LT(Vec2::Distance(ring.transform().position().xy(), world.xy()), 0.01f);
    PointerDriver::Up(at);
    Advance(0.25);
    EXPECT_EQ(G().GamePhase, phase);
    EXPECT_EQ(GameData::SelectedShape, shape);
    EXPECT_EQ(SceneName(), scene) << "Home took the tap";
    EXPECT_FALSE(LevelTransition::Instance && LevelTransition::Instance->bLoadScene) << "a scene change began";
  }

  // With the blocker down the tap goes through and no answer comes.
  ASSERT_TRUE(WaitUntil([&] { return !blocker.IsBlocking(); }, 6));
  Advance(1);
  ASSERT_EQ(sparkles.particleCount(), 0);
  ASSERT_TRUE(Tap("StickButton1"));
  EXPECT_EQ(sparkles.particleCount(), 0);
  EXPECT_EQ(GameData::SelectedStick, 1);
}

}  // namespace
