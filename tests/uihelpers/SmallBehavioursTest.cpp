/*
 * Checks three small UI behaviours, each on a scene built for it. The first lays children out in a
 * line at the end of the frame, so the tests step before they look. The second ties a button's
 * presses to an animator, which needs the animation module and a controller with matching
 * parameter names. The third keeps an image from catching taps, shown by comparing the same tap
 * with and without it.
 */
#include "platform/anim/AnimModule.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "ui/ButtonControll.h"
#include "ui/DynamicContentSize.h"
#include "ui/GraphicIgnoreRaycast.h"
#include "ui/UiFixture.h"

using namespace sc;

namespace {

// --- DynamicContentSize -------------------------------------------------------------------

class ContentSizeTest : public sctest::UiTest {};

TEST_F(ContentSizeTest, LaysChildrenOutInOneLineAndFitsTheContent) {
  // Three items of 100 with gaps of 10 between them and at both ends give 3 × 100 + 4 × 10 = 340,
  // and centres 110 apart. Across the line the content keeps its 400 and the children are
  // stretched to it.
  struct Case {
    bool vertical;
    Vec2 size;     // of the content after the layout
    Vec2 centre[3];
  } cases[] = {
      {true, {400, 340}, {{0, 110}, {0, 0}, {0, -110}}},
      {false, {340, 400}, {{110, 0}, {0, 0}, {-110, 0}}},  // the first child at the right end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertical ? "column" : "row");
    auto& content = Node(c.vertical ? "Column" : "Row", *canvasObj, {0, 0}, {400, 400});
    auto& layout = content.AddComponent<DynamicContentSize>();
    layout.isVertical = c.vertical;
    // The first child sets the size for all; the others come in odd sizes and scales.
    Node("A", content, {55, 66}, {100, 100}).transform().SetLocalScale({0.5f, 0.5f, 1});
    Node("B", content, {-30, 12}, {70, 140});
    Node("C", content, {5, 5}, {130, 60}).transform().SetLocalScale({2, 2, 1});
    layout.SetSizeAndChildern();
    EXPECT_EQ(Rt(content).size(), Vec2(400, 400)) << "laid out at the end of the frame";
    Step();
    // Taken from the first child's own size; its scale of 0.5 does not count, and is set back to 1
    // like the others.
    EXPECT_EQ(layout.itemSize, 100);
    EXPECT_EQ(Rt(content).size(), c.size);
    for (int i = 0; i < 3; ++i) {
      auto& child = Rt(content.transform().GetChild(i)->gameObject());
      EXPECT_EQ(child.localPosition().xy(), c.centre[i]) << "child " << i;
      EXPECT_EQ(child.localScale(), Vec3(1, 1, 1)) << "child " << i;
      EXPECT_EQ(child.size(), c.vertical ? Vec2(400, 100) : Vec2(100, 400)) << "child " << i;
    }
  }
}

// With no first child there is no item size to work from. Two frames pass so that a postponed
// layout would have shown itself by now.
TEST_F(ContentSizeTest, EmptyContentIsLeftAlone) {
  auto& content = Node("Empty", *canvasObj, {10, 20}, {300, 250});
  auto& layout = content.AddComponent<DynamicContentSize>();
  layout.SetSizeAndChildern();
  Step(2);
  EXPECT_EQ(Rt(content).size(), Vec2(300, 250));
  EXPECT_EQ(Rt(content).anchoredPosition(), Vec2(10, 20));
}

// --- ButtonControll -----------------------------------------------------------------------

// Counts the entries into the button's "Highlighted" state.
class HighlightCounter : public Behaviour {
 public:
  int count = 0;
  void Highlighted() { ++count; }
  const MessageTable& Messages() const override {
    // Built on the first call and shared by all counters. The name must equal that of the clip's
    // event, or the count stays at zero.
    static const MessageTable t = MessageTable::For<HighlightCounter>().Handler("Highlighted", &HighlightCounter::Highlighted);
    return t;
  }
};

class ButtonControllTest : public sctest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    AnimModule::Install();
  }
  // Animator, counter and control all sit on the button's own object, so the control can find the
  // first and the clip's event reaches the second.
  void Build(bool changeInteractable) {
    button = &CountingButton("Button", *canvasObj, clicks, {0, 0}, {300, 300});
    auto highlighted = AnimationClip::Create("Highlighted");
    // The event lies at time 0, so it fires as the state is entered and the count equals the
    // number of entries.
    highlighted->Length(0.2f).Event(0, "Highlighted");
    auto c = AnimatorController::Create();
    c->AddBool("bPointerIn");
    c->AddTrigger("Highlighted");
    c->AddState("Normal");
    c->AddState("Highlighted", highlighted);
    c->AddAnyStateTransition("Highlighted").WhenTrigger("Highlighted");
    // Leaves once the clip has played through, so the state does not hold on after its 0.2 s.
    c->AddTransition("Highlighted", "Normal").ExitTime(1);
    anim = &button->gameObject().AddComponent<Animator>();
    anim->controller = c;
    counter = &button->gameObject().AddComponent<HighlightCounter>();
    control = &button->gameObject().AddComponent<ButtonControll>();
    control->changeInteractable = changeInteractable;
    Step();  // its first frame finds the animator and the button
  }
  Vec2 On() { return At(button->gameObject()); }
  // The button covers 150 px either side of the screen's centre (540, 960), so this point is well
  // outside it.
  static constexpr Vec2 kOff{900, 1700};

  Button* button = nullptr;
  Animator* anim = nullptr;
  HighlightCounter* counter = nullptr;
  ButtonControll* control = nullptr;
  int clicks = 0;
};

// The control's flag and the animator's parameter of the same name have to change together, within
// the press and release themselves; no extra frames are run between.
TEST_F(ButtonControllTest, PressShowsThePressedLookAndReleaseClicks) {
  Build(true);
  PointerDriver::Down(On());
  EXPECT_TRUE(anim->GetBool("bPointerIn"));
  EXPECT_TRUE(control->bPointerIn);
  EXPECT_FALSE(control->bPointerUp);
  PointerDriver::Up(On());
  EXPECT_FALSE(anim->GetBool("bPointerIn"));
  EXPECT_TRUE(control->bPointerUp);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonControllTest, SlidingOffAPressedButtonLetsGoOfIt) {
  // With changeInteractable on, sliding off disables the button and plays the highlight once; with
  // it off, neither happens.
  struct Case {
    bool changeInteractable;
    bool interactableAfter;
    int highlighted;
  } cases[] = {{true, false, 1}, {false, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.changeInteractable ? "changes interactable" : "leaves interactable");
    Engine::Reset();
    EventSystem::current().Reset();
    MakeScene(1080, 1920);
    // The counter belongs to the fixture and outlives the scene, so it is cleared by hand.
    clicks = 0;
    Build(c.changeInteractable);
    PointerDriver::Down(On());
    PointerDriver::MoveTo(kOff);
    PointerDriver::Up(kOff);
    // Gives the animator frames in which to take the trigger and fire the clip's event, and in the
    // other case to show that nothing comes.
    Step(20);
    EXPECT_FALSE(anim->GetBool("bPointerIn"));
    EXPECT_FALSE(control->bPointerIn);
    EXPECT_EQ(button->interactable, c.interactableAfter);
    EXPECT_EQ(counter->count, c.highlighted);
    EXPECT_EQ(clicks, 0);

    // The next press on it takes the button back (a lifted finger leaves it again).
    PointerDriver::Down(On());
    // Already usable during the press, even where sliding off had disabled it, so the release of
    // this same press counts as a click.
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(anim->GetBool("bPointerIn"));
    PointerDriver::Up(On());
    EXPECT_EQ(clicks, 1);
  }
}

// --- GraphicIgnoreRaycast -----------------------------------------------------------------

class IgnoreRaycastTest : public sctest::UiTest {};

// The cover is created after the button and lies on top, so without the filter it takes the tap,
// half transparent or not. The log on the cover shows where the tap went: it holds events exactly
// when the button got no click.
TEST_F(IgnoreRaycastTest, TapsPassThroughToTheButtonBehind) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "with the filter" : "without it");
    Engine::Reset();
    EventSystem::current().Reset();
    MakeScene(1080, 1920);
    int clicks = 0;
    auto& button = CountingButton("Behind", *canvasObj, clicks, {0, 0}, {300, 300});
    auto& cover = FullScreen("Sparkle", *canvasObj);  // drawn over the button
    cover.color = Color(1, 1, 1, 0.5f);
    auto& log = cover.gameObject().AddComponent<sctest::EventLog>();
    if (ignore) cover.gameObject().AddComponent<GraphicIgnoreRaycast>();
    PointerDriver::TapObject(button.gameObject());
    EXPECT_EQ(clicks, ignore ? 1 : 0);
    EXPECT_EQ(log.events.empty(), ignore);
  }
}

}  // namespace
