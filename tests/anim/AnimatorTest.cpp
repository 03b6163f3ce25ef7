/*
 * Checks animation curves, clips and animator controllers by running them for a known number of
 * frames. The curve test evaluates curves directly; the others attach an animator to a game
 * object, step the engine and compare positions, states or logged events with values worked out by
 * hand. A default frame lasts 1/60 s, so Step(30) plays half a second. Animator tests that loop
 * over cases reset the engine and build their objects anew for each one.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anim/AnimFixture.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace sc;
using sctest::AnimTest;
using sctest::EventLog;

namespace {

float X(const GameObject& g) { return g.transform().localPosition().x; }

/// x of the animated object from `from` to `to` over `length` seconds.
std::shared_ptr<AnimationClip> Slide(float from, float to, float length = 1.0f) {
  auto c = AnimationClip::Create();
  // The empty path means the object that carries the animator. Keys are joined linearly by
  // default, so Slide(0, 10) is at 5 after 0.5 s.
  c->Length(length).Curve("", AnimProperty::LocalPositionX, {{0, from}, {length, to}});
  return c;
}

// The controller is assigned before the first step. It is shared, not copied, so one controller
// can serve the animators of several cases.
Animator& AddAnimator(GameObject& g, std::shared_ptr<AnimatorController> controller) {
  auto& a = g.AddComponent<Animator>();
  a.controller = std::move(controller);
  return a;
}

TEST(AnimationCurveTest, InterpolatesBetweenKeysAndHoldsOutside) {
  struct Case {
    const char* label;
    AnimationCurve curve;
    float time;
    float expected;
  };
  // Smooth follows 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. The Hermite keys list
  // time, value, incoming and outgoing tangent; with slope 1 on both inner sides the curve is a
  // straight line, hence 0.25 at 0.25. The last case needs the keys to be sorted by time.
  const Case cases[] = {
      {"linear half-way", AnimationCurve::Linear(0, 0, 2, 10), 1.0f, 5.0f},
      {"before the first key", AnimationCurve::Linear(0, 0, 2, 10), -1.0f, 0.0f},
      {"after the last key", AnimationCurve::Linear(0, 0, 2, 10), 3.0f, 10.0f},
      {"step holds until the next key", AnimationCurve({{0, 1}, {1, 5}, {2, 9}}, Interp::Step), 1.99f, 5.0f},
      {"step takes the key it reaches", AnimationCurve({{0, 1}, {1, 5}, {2, 9}}, Interp::Step), 1.0f, 5.0f},
      {"smooth eases in", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"smooth passes the middle", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"hermite follows its tangents", AnimationCurve({{0, 0, 0, 1}, {1, 1, 1, 0}}, Interp::Hermite), 0.25f, 0.25f},
      {"keys given out of order", AnimationCurve({{1, 10}, {0, 0}}), 0.5f, 5.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.label;
}

// Receives what the custom setter writes, since that value belongs to no component the test could
// read back.
float g_custom = 0;

// Each case adds one curve to a one-second clip, then reads the property at half time and after
// the end.
TEST_F(AnimTest, ClipWritesEveryKindOfPropertyOnItsTarget) {
  auto tex = std::make_shared<Texture2D>(4, 4);
  auto spriteA = Sprite::Create(tex), spriteB = Sprite::Create(tex);
  struct Case {
    const char* label;
    std::function<void(AnimationClip&)> add;  // curves over 1 s
    std::function<float(GameObject& root)> read;
    float atHalf, atEnd;
  };
  // These look the objects up by the same paths the clips use, starting at the object with the
  // animator.
  auto body = [](GameObject& root) -> GameObject& { return root.transform().Find("Body")->gameObject(); };
  auto lid = [](GameObject& root) -> GameObject& { return root.transform().Find("Body/Lid")->gameObject(); };
  // The lid starts inactive, so reading 1 at half time in the "active" case shows that the curve
  // switched it on. In the sprite case 0.5 s lies between the keys at 0.4 and 0.9, where spriteB
  // is shown; the end is back to spriteA.
  const Case cases[] = {
      {"local position of a grandchild",
       [](AnimationClip& c) { c.Curve("Body/Lid", AnimProperty::LocalPositionY, {{0, 0}, {1, 10}}); },
       [&](GameObject& r) { return lid(r).transform().localPosition().y; }, 5, 10},
      {"anchored position",
       [](AnimationClip& c) { c.Curve("Body", AnimProperty::AnchoredPositionX, {{0, -600}, {1, 0}}); },
       [&](GameObject& r) { return static_cast<RectTransform&>(body(r).transform()).anchoredPosition().x; }, -300, 0},
      {"uniform scale of the animated object itself",
       [](AnimationClip& c) { c.Curve("", AnimProperty::LocalScale, {{0, 1}, {1, 3}}); },
       [](GameObject& r) { return r.transform().localScale().z; }, 2, 3},
      {"vector position, smooth",
       [](AnimationClip& c) {
         // Smoothing changes the speed but not the midpoint, so y is still half of 8 at 0.5 s.
         c.CurveVec3("Body", AnimVec3Property::LocalPosition, {{0, {0, 0, 0}}, {1, {4, 8, 0}}}, Interp::Smooth);
       },
       [&](GameObject& r) { return body(r).transform().localPosition().y; }, 4, 8},
      {"rotation", [](AnimationClip& c) { c.Curve("Body", AnimProperty::LocalRotationZ, {{0, 0}, {1, 90}}); },
       [&](GameObject& r) { return body(r).transform().localRotation(); }, 45, 90},
      {"image colour",
       [](AnimationClip& c) { c.CurveColor("Body", {{0, Color::White()}, {1, Color(1, 0, 0, 0)}}); },
       [&](GameObject& r) { return body(r).GetComponent<Image>()->color.g; }, 0.5f, 0},
      {"canvas group alpha",
       [](AnimationClip& c) { c.Curve("Body", AnimProperty::CanvasGroupAlpha, {{0, 0}, {1, 1}}); },
       [&](GameObject& r) { return body(r).GetComponent<CanvasGroup>()->alpha; }, 0.5f, 1},
      {"fill amount", [](AnimationClip& c) { c.Curve("Body", AnimProperty::FillAmount, {{0, 1}, {1, 0}}); },
       [&](GameObject& r) { return body(r).GetComponent<Image>()->fillAmount; }, 0.5f, 0},
      {"active, switched off at 0.75 s (the lid is found while inactive)",
       [](AnimationClip& c) { c.Curve("Body/Lid", AnimProperty::Active, {{0, 1}, {0.75f, 0}}); },
       [&](GameObject& r) { return lid(r).activeSelf() ? 1.0f : 0.0f; }, 1, 0},
      {"sprite swaps at keys",
       [&](AnimationClip& c) { c.Sprites("Body", {{0, spriteA}, {0.4f, spriteB}, {0.9f, spriteA}}); },
       [&](GameObject& r) { return body(r).GetComponent<Image>()->sprite == spriteB ? 1.0f : 0.0f; }, 1, 0},
      {"custom setter",
       [](AnimationClip& c) {
         // The added 100 proves which object was passed in: at half time the curve gives 1 and the
         // target is "Body", so 101 is expected.
         c.Curve("Body", "wobble", [](GameObject& g, float v) { g_custom = v + (g.name() == "Body" ? 100 : 0); },
                 AnimationCurve::Linear(0, 0, 1, 2));
       },
       [](GameObject&) { return g_custom; }, 101, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    sc::Engine::Reset();
    auto& root = GameObject::Create<RectTransform>("Anim");
    auto& b = GameObject::Create<RectTransform>("Body", &root);
    b.AddComponent<Image>();
    b.AddComponent<CanvasGroup>();
    GameObject::Create<RectTransform>("Lid", &b).SetActive(false);
    auto clip = AnimationClip::Create();
    clip->Length(1);
    c.add(*clip);
    auto ctrl = AnimatorController::Create();
    ctrl->AddState("Play", clip);
    AddAnimator(root, ctrl);
    // 30 frames are 0.5 s. The 60 that follow run on to 1.5 s, past the clip's end, so the second
    // check is of the held last frame.
    Step(30);
    EXPECT_NEAR(c.read(root), c.atHalf, 1e-4f);
    Step(60);
    EXPECT_NEAR(c.read(root), c.atEnd, 1e-4f) << "a clip that doesn't loop holds its last frame";
  }
}

// Freezes a screen's arrival at its first frame, then lets it run. The state still writes its pose
// at speed 0, but its time doesn't move and no event fires.
TEST_F(AnimTest, SpeedZeroHoldsTheFirstFrameUntilSpeedOne) {
  auto arrival = Slide(100, 0);
  arrival->Event(0.5f, "Mark");
  auto ctrl = AnimatorController::Create();
  // The first state added is the default one, so the arrival has to be asked for with Play.
  ctrl->AddState("Idle");
  ctrl->AddState("ChooseShapeScreenArrival", arrival);
  auto& panel = GameObject::Create("Panel");
  auto& log = panel.AddComponent<EventLog>();
  auto& anim = AddAnimator(panel, ctrl);

  anim.Play("ChooseShapeScreenArrival");
  anim.speed = 0;
  Step(20);
  EXPECT_FLOAT_EQ(X(panel), 100);
  EXPECT_EQ(anim.GetCurrentAnimatorStateInfo().normalizedTime, 0);
  EXPECT_TRUE(log.calls.empty());

  anim.speed = 1;
  // 30 frames at speed 1 reach 0.5 s: x has gone from 100 to 50 and the event at 0.5 s has just
  // fired.
  Step(30);
  EXPECT_NEAR(X(panel), 50, 1e-3f);
  EXPECT_EQ(log.Names(), std::vector<std::string>{"Mark"});
  Step(60);
  EXPECT_FLOAT_EQ(X(panel), 0);
  EXPECT_EQ(anim.currentState(), "ChooseShapeScreenArrival");
  // Normalized time keeps counting after a clip that doesn't loop has ended, here to about 1.5,
  // while the position stays at the last key.
  EXPECT_GT(anim.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
  EXPECT_EQ(log.calls.size(), 1u);
}

// A bool, unlike a trigger, isn't used up by the transition it allows, so the two transitions test
// opposite values and the states can't bounce back and forth.
TEST_F(AnimTest, BoolMovesTheCurtainBetweenOpenAndClosed) {
  auto ctrl = AnimatorController::Create();
  ctrl->AddBool("bClose");
  ctrl->AddState("Open", Slide(0, -600));
  ctrl->AddState("Closed", Slide(-600, 0));
  ctrl->AddTransition("Open", "Closed").When("bClose", true);
  ctrl->AddTransition("Closed", "Open").When("bClose", false);
  auto& curtain = GameObject::Create("Curtain");
  auto& anim = AddAnimator(curtain, ctrl);

  Step(90);
  EXPECT_EQ(anim.currentState(), "Open");
  EXPECT_FLOAT_EQ(X(curtain), -600);

  anim.SetBool("bClose", true);
  Step();
  EXPECT_EQ(anim.currentState(), "Closed");
  Step(120);
  EXPECT_FLOAT_EQ(X(curtain), 0) << "the bool stays true and the state stays, held at its end";
  EXPECT_EQ(anim.currentState(), "Closed");

  anim.SetBool("bClose", false);
  // The first frame takes the transition and shows the new state at time 0; the other 30 play 0.5
  // s, which is half of the way to -600.
  Step(31);
  EXPECT_EQ(anim.currentState(), "Open");
  EXPECT_NEAR(X(curtain), -300, 1e-3f);
}

// Runs short scripts of setting, resetting and stepping, then checks both the state reached and
// whether the trigger is still set.
TEST_F(AnimTest, TriggersWaitUntilATransitionConsumesThem) {
  // Set and Reset use the name; Steps uses the frame count.
  struct Op {
    enum { Set, Reset, Steps } kind;
    const char* name;
    int frames = 0;
  };
  struct Case {
    const char* label;
    std::vector<Op> ops;
    const char* state;
    const char* trigger;
    bool triggerAfter;
  };
  const Case cases[] = {
      {"consumed by the transition it fires", {{Op::Set, "tOpen"}, {Op::Steps, "", 1}}, "Opened", "tOpen", false},
      {"reset before the frame: nothing happens",
       {{Op::Set, "tOpen"}, {Op::Reset, "tOpen"}, {Op::Steps, "", 1}}, "Hidden", "tOpen", false},
      {"kept while the exit time is not reached", {{Op::Set, "tStickSelected"}, {Op::Steps, "", 10}}, "Hidden",
       "tStickSelected", true},
      {"taken at the exit time", {{Op::Set, "tStickSelected"}, {Op::Steps, "", 30}}, "Selected", "tStickSelected",
       false},
      {"kept where no transition takes it",
       {{Op::Set, "tOpen"}, {Op::Steps, "", 1}, {Op::Set, "tStickSelected"}, {Op::Steps, "", 60}}, "Opened",
       "tStickSelected", true},
      {"one transition a frame, the other trigger waits",
       {{Op::Set, "tOpen"}, {Op::Set, "tClose"}, {Op::Steps, "", 1}}, "Opened", "tClose", true},
      {"and is taken the next frame",
       {{Op::Set, "tOpen"}, {Op::Set, "tClose"}, {Op::Steps, "", 2}}, "Closed", "tClose", false},
  };
  auto ctrl = AnimatorController::Create();
  ctrl->AddTrigger("tOpen").AddTrigger("tClose").AddTrigger("tStickSelected");
  // The clip doesn't move anything. It gives the state a length of 0.5 s, which the exit time
  // below is measured against.
  ctrl->AddState("Hidden", Slide(0, 0, 0.5f));
  ctrl->AddState("Opened");
  ctrl->AddState("Closed");
  ctrl->AddState("Selected");
  // This transition is added before the one for tClose, so with both triggers set it is taken
  // first and tClose waits for the next frame.
  ctrl->AddAnyStateTransition("Opened").WhenTrigger("tOpen");
  ctrl->AddAnyStateTransition("Closed").WhenTrigger("tClose");
  // Exit time is counted in lengths of the clip: 1.0 is one full pass, 30 frames here. After 10
  // frames the trigger is therefore still waiting, and after 30 it has been consumed. No other
  // state has a transition for it, so in "Opened" it stays set.
  ctrl->AddTransition("Hidden", "Selected").WhenTrigger("tStickSelected").ExitTime(1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    sc::Engine::Reset();
    auto& popup = GameObject::Create("Popup");
    auto& anim = AddAnimator(popup, ctrl);
    for (const Op& op : c.ops) {
      if (op.kind == Op::Set) anim.SetTrigger(op.name);
      if (op.kind == Op::Reset) anim.ResetTrigger(op.name);
      if (op.kind == Op::Steps) Step(op.frames);
    }
    EXPECT_EQ(anim.currentState(), c.state);
    EXPECT_EQ(anim.GetTrigger(c.trigger), c.triggerAfter);
  }
}

// Checks which events fire, in what order and on which frame, for holding and looping clips.
TEST_F(AnimTest, EventsFireOnceEachTimePlaybackPassesThem) {
  struct Case {
    const char* label;
    float length;
    bool loop;
    std::vector<float> times;  // event i calls Count(i)
    double step;
    int frames;
    std::vector<std::string> names;
    std::vector<long long> frameOf;
  };
  // In the long-frame case each step covers 0.1 s: frame 1 passes 0.05 and 0.1, frame 2 passes
  // 0.15 and frame 3 reaches 0.3. The events fire by time, although they were added in another
  // order. In the last case frame 30 ends one pass and begins the next, so the event at 0.5 s
  // fires before the one at 0.
  const Case cases[] = {
      {"start, middle and end of a clip that holds", 1.0f, false, {0, 0.5f, 1.0f}, 1.0 / 60, 120,
       {"Count0", "Count1", "Count2"}, {1, 30, 60}},
      {"a long frame passes several, in order", 0.3f, false, {0.15f, 0.05f, 0.1f, 0.3f}, 0.1, 5,
       {"Count1", "Count2", "Count0", "Count3"}, {1, 1, 2, 3}},
      {"a loop fires again each pass", 0.5f, true, {0.25f}, 1.0 / 60, 120,
       {"Count0", "Count0", "Count0", "Count0"}, {15, 45, 75, 105}},
      {"a loop's end comes before its next start", 0.5f, true, {0, 0.5f}, 1.0 / 60, 60,
       {"Count0", "Count1", "Count0", "Count1", "Count0"}, {1, 30, 30, 60, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The expected frame numbers count from 1 in each case, which relies on the reset restarting
    // the frame count.
    sc::Engine::Reset();
    auto clip = AnimationClip::Create();
    clip->Length(c.length).Loop(c.loop);
    // The index travels as the event's argument, so "Count2" in the log is the event at times[2].
    for (size_t i = 0; i < c.times.size(); ++i) clip->Event(c.times[i], "Count", static_cast<int>(i));
    auto ctrl = AnimatorController::Create();
    ctrl->AddState("S", clip);
    auto& g = GameObject::Create("Animated");
    auto& log = g.AddComponent<EventLog>();
    AddAnimator(g, ctrl);
    for (int f = 0; f < c.frames; ++f) sc::Engine::Step(c.step);
    EXPECT_EQ(log.Names(), c.names);
    std::vector<long long> frames;
    for (auto& call : log.calls) frames.push_back(call.frame);
    EXPECT_EQ(frames, c.frameOf);
  }
}

// The child has an EventLog too, but the animator sits on the parent, so the child must hear
// nothing.
TEST_F(AnimTest, EventsReachOnlyTheAnimatedObjectsBehaviours) {
  auto clip = AnimationClip::Create();
  clip->Length(0.5f)
      .Event(0.1f, "Say", std::string("AnimEventShowSceneAnimFinished"))
      .Event(0.2f, "Count", 7)
      .Event(0.3f, "NobodyAnswers");
  auto ctrl = AnimatorController::Create();
  ctrl->AddState("S", clip);
  auto& g = GameObject::Create("Animated");
  auto& mine = g.AddComponent<EventLog>();
  auto& other = GameObject::Create("Child", &g).AddComponent<EventLog>();
  AddAnimator(g, ctrl);
  // Capture begins before the clip plays, so that a complaint about the unanswered event would be
  // seen.
  sc::LogCapture logs;
  Advance(1.0);
  EXPECT_EQ(mine.Names(), (std::vector<std::string>{"Say:AnimEventShowSceneAnimFinished", "Count7"}));
  EXPECT_TRUE(other.calls.empty());
  EXPECT_FALSE(logs.Contains("NobodyAnswers")) << "animation events don't require a receiver";
}

// Compares two ways of stopping an animator: disabling the component keeps its time, while
// deactivating the object discards time and parameters unless keepAnimatorStateOnDisable is set.
TEST_F(AnimTest, DisablingPausesAndDeactivatingStartsAfresh) {
  auto ctrl = AnimatorController::Create();
  ctrl->AddBool("bFlag");
  ctrl->AddState("Slide", Slide(0, 10));
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "keepAnimatorStateOnDisable" : "default");
    sc::Engine::Reset();
    auto& g = GameObject::Create("Animated");
    auto& anim = AddAnimator(g, ctrl);
    anim.keepAnimatorStateOnDisable = keep;
    Step(30);
    anim.SetEnabled(false);
    // A position the clip never produces, so any write by the disabled animator would show.
    g.transform().SetLocalPosition({99, 0, 0});
    Step(30);
    EXPECT_FLOAT_EQ(X(g), 99) << "a disabled animator writes nothing";
    anim.SetEnabled(true);
    // The 30 frames before the pause and these 15 make 0.75 s, so x is 7.5; the paused frames
    // don't count.
    Step(15);
    EXPECT_NEAR(X(g), 7.5f, 1e-3f) << "and continues where it was";

    // No transition uses this bool. It is set to see whether parameter values survive the
    // deactivation.
    anim.SetBool("bFlag", true);
    g.SetActive(false);
    g.SetActive(true);
    Step(1);
    // One frame moves x by 10/60. With the state kept that is added to 7.5; otherwise the slide
    // begins again from 0.
    EXPECT_NEAR(X(g), keep ? 7.5f + 10.0f / 60 : 10.0f / 60, 1e-3f);
    EXPECT_EQ(anim.GetBool("bFlag"), keep);
  }
}

// Switches the object off in the middle of a frame, once by a curve and once by an event handler,
// with a "Mark" event due at the same moment.
TEST_F(AnimTest, AClipOrEventMaySwitchItsOwnObjectOff) {
  auto byCurve = AnimationClip::Create();
  // The curve and the event are both due at 0.5 s. The curve's value is written first, so the
  // object is already inactive when "Mark" comes up.
  byCurve->Length(0.5f).Curve("", AnimProperty::Active, {{0, 1}, {0.5f, 0}}).Event(0.5f, "Mark");
  auto byEvent = AnimationClip::Create();
  // Events with equal times fire in the order they were added, so "Hide" is heard and "Mark" is
  // not.
  byEvent->Length(0.5f).Event(0.5f, "Hide").Event(0.5f, "Mark");
  for (auto& clip : {byCurve, byEvent}) {
    sc::Engine::Reset();
    auto ctrl = AnimatorController::Create();
    ctrl->AddTrigger("tClose");
    ctrl->AddState("Opened");
    ctrl->AddState("Closed", clip);
    ctrl->AddAnyStateTransition("Closed").WhenTrigger("tClose");
    auto& popup = GameObject::Create("Popup");
    auto& log = popup.AddComponent<EventLog>();
    auto& anim = AddAnimator(popup, ctrl);
    anim.SetTrigger("tClose");
    // One frame takes the transition and 30 more reach 0.5 s, so 40 frames are enough.
    Step(40);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(log.Names(), clip == byCurve ? std::vector<std::string>{} : std::vector<std::string>{"Hide"})
        << "events after the switch-off reach nobody";
    // The trigger was consumed earlier and "Opened" has no clip, so nothing switches the object
    // off again after it returns to the default state.
    popup.SetActive(true);
    Step();
    EXPECT_EQ(anim.currentState(), "Opened") << "back as new: the default state";
    EXPECT_TRUE(popup.activeSelf());
  }
}

// The copy is made when the original is half-way. After 30 more frames the original has finished
// at 10, while the copy, counting from its own start, is at 5.
TEST_F(AnimTest, InstantiatedAnimatorDrivesItsOwnCopy) {
  auto clip = AnimationClip::Create();
  clip->Length(1).Curve("Lid", AnimProperty::LocalPositionX, {{0, 0}, {1, 10}});
  auto ctrl = AnimatorController::Create();
  ctrl->AddState("S", clip);
  auto& jar = GameObject::Create("Jar");
  auto& lid = GameObject::Create("Lid", &jar);
  AddAnimator(jar, ctrl);
  Step(30);
  GameObject& copy = GameObject::Instantiate(jar);
  Step(30);
  EXPECT_NEAR(X(lid), 10, 1e-3f);
  EXPECT_NEAR(X(copy.transform().Find("Lid")->gameObject()), 5, 1e-3f) << "the copy starts afresh";
}

TEST_F(AnimTest, CrossFadeMixesTheTwoStates) {
  // Each clip holds one constant x, so the mixed position depends on the fade's weight and not on
  // the time within either clip.
  auto at = [](float x) {
    auto c = AnimationClip::Create();
    c->Length(1).Loop().Curve("", AnimProperty::LocalPositionX, {{0, x}, {1, x}});
    return c;
  };
  auto ctrl = AnimatorController::Create();
  ctrl->AddBool("go");
  ctrl->AddState("A", at(0));
  ctrl->AddState("B", at(10));
  ctrl->AddTransition("A", "B").When("go", true).Duration(0.5f);
  auto& g = GameObject::Create("Animated");
  auto& anim = AddAnimator(g, ctrl);
  anim.SetBool("go", true);
  // This frame starts the transition without advancing the fade. The next 15 frames are 0.25 s of
  // a 0.5 s fade, so both states weigh one half: 0.5 * 0 + 0.5 * 10 = 5.
  Step();
  Step(15);
  EXPECT_TRUE(anim.IsInTransition());
  EXPECT_EQ(anim.GetNextAnimatorStateInfo().name, "B");
  EXPECT_NEAR(X(g), 5, 1e-3f);
  // Another 15 frames complete the 0.5 s, after which "B" is the current state and no longer the
  // next one.
  Step(15);
  EXPECT_FALSE(anim.IsInTransition());
  EXPECT_EQ(anim.currentState(), "B");
  EXPECT_NEAR(X(g), 10, 1e-3f);
}

// "Blink" exists only in the second layer, and Play is called without a layer number, so the
// animator has to find it there.
TEST_F(AnimTest, PlayFindsTheLayerOfTheState) {
  auto ctrl = AnimatorController::Create();
  ctrl->AddState("Slide", Slide(0, 10));
  auto blink = AnimationClip::Create();
  blink->Length(1).Curve("", AnimProperty::LocalRotationZ, {{0, 0}, {1, 90}});
  // Layer 0 is the one the controller starts with; "Face" becomes layer 1. The layers animate
  // different properties, position and rotation, so each result can be checked separately.
  ctrl->AddLayer("Face").AddState("Still");
  ctrl->layer(1).AddState("Blink", blink);
  auto& g = GameObject::Create("Animated");
  auto& anim = AddAnimator(g, ctrl);
  Step(30);
  anim.Play("Blink");
  // "Slide" has now played 60 frames and is at its end, while "Blink" has played 30 and is at 45
  // of 90 degrees.
  Step(30);
  EXPECT_EQ(anim.GetCurrentAnimatorStateInfo(1).name, "Blink");
  EXPECT_EQ(anim.currentState(), "Slide") << "layer 0 goes on";
  EXPECT_NEAR(X(g), 10, 1e-3f);
  EXPECT_NEAR(g.transform().localRotation(), 45, 1e-3f);
  // The state is already playing, but the given time of 0.5 puts it back to x = 5, and the one
  // frame that follows adds 10/60.
  anim.Play("Slide", 0, 0.5f);
  Step(1);
  EXPECT_NEAR(X(g), 5 + 10.0f / 60, 1e-3f) << "an explicit time restarts the state there";
}

// The button turns pointer events into triggers on the animator beside it, and the any-state
// transitions answer them.
TEST_F(AnimTest, AButtonWithTheAnimationTransitionDrivesItsAnimator) {
  auto ctrl = AnimatorController::Create();
  ctrl->AddTrigger("Normal").AddTrigger("Pressed");  // no "Highlighted": a controller may leave states out
  ctrl->AddState("Normal");
  ctrl->AddState("Pressed");
  ctrl->AddAnyStateTransition("Pressed").WhenTrigger("Pressed");
  ctrl->AddAnyStateTransition("Normal").WhenTrigger("Normal");
  auto& g = GameObject::Create<RectTransform>("btnPlay");
  auto& button = g.AddComponent<Button>();
  button.transition = Button::Transition::Animation;
  auto& anim = AddAnimator(g, ctrl);
  sc::LogCapture logs;
  PointerEventData data;
  // Entering before pressing takes the button through its highlighted state, for which this
  // controller has no trigger. That must not be logged.
  button.OnPointerEnter(data);
  button.OnPointerDown(data);
  Step();
  EXPECT_EQ(anim.currentState(), "Pressed");
  button.OnPointerUp(data);
  // The pointer leaves as well, so the button ends in its normal state and not in the highlighted
  // one.
  button.OnPointerExit(data);
  Step();
  EXPECT_EQ(anim.currentState(), "Normal");
  EXPECT_FALSE(logs.Contains("Highlighted"));
}

// Covers an unknown state, an undeclared parameter and a curve whose path leads to no object.
// Playback must carry on in "S".
TEST_F(AnimTest, MistakesAreLoggedOnceAndIgnored) {
  auto clip = AnimationClip::Create();
  clip->Length(1).Curve("Missing/Part", AnimProperty::LocalPositionX, {{0, 0}, {1, 1}});
  auto ctrl = AnimatorController::Create();
  ctrl->AddState("S", clip);
  auto& g = GameObject::Create("Animated");
  auto& anim = AddAnimator(g, ctrl);
  sc::LogCapture logs;
  anim.Play("Nope");
  anim.SetBool("bUndeclared", true);
  // Repeats the mistake with another value, to check that the message is given once per name and
  // not once per call.
  anim.SetBool("bUndeclared", false);
  // The missing path is met while playing, so several frames are needed to show that it isn't
  // logged on each one.
  Step(10);
  EXPECT_TRUE(logs.Contains("no state \"Nope\""));
  EXPECT_EQ(anim.currentState(), "S");
  auto count = [&](const std::string& s) {
    size_t n = 0;
    // Each search starts one character after the last match, and the loop ends when find returns
    // npos, so text that never occurs gives 0.
    for (size_t at = logs.text().find(s); at != std::string::npos; at = logs.text().find(s, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Missing/Part"), 1u);
  EXPECT_EQ(count("bUndeclared"), 1u);
}

}  // namespace
