/*
 * Checks a snapping carousel from its set-up to its resting place, its item scales and its arrow
 * buttons. Build makes the scroll view, grid, items and arrows and then wakes the controller on
 * the content; it has to run before the other helpers, which read the pointers it stores. PlaceAt
 * puts the content somewhere along its axis, Settle runs frames until the snapping is over, and
 * the tests then compare position, current item, scales and arrows.
 */
#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "ui/ScrollRectSnapController.h"
#include "ui/UiFixture.h"

using namespace sc;

namespace {

// A carousel of `n` cells over a visible area of one cell, with two arrow buttons below it.
class SnapListTest : public sctest::UiTest {
 protected:
  struct Options {
    int n = 3;
    bool horizontal = true;
    Vec2 cell{200, 200};
    float spacing = 20;
    Vec2 gridCell{0, 0};  // preset on the grid: wins over the behaviour's own numbers
  };

  ScrollRectSnapController& Build(const Options& o) {
    // View and content start at 10 × 10, a size no case expects, so the sizes checked later can
    // only come from the set-up.
    auto& view = Panel("View", *canvasObj, {0, 300}, {10, 10});
    scroll = &view.gameObject().AddComponent<ScrollRect>();
    auto& content = Node("Content", view.gameObject(), {0, 0}, {10, 10});
    scroll->content = &Rt(content);
    grid = &content.AddComponent<GridLayoutGroup>();
    // A zero cell leaves the choice to the controller's cellSizeX and cellSizeY; any preset cell
    // is kept instead.
    grid->cellSize = o.gridCell;
    // The wrong way round, so the set-up has to turn it (and a flexible grid with no cell
    // size yet is not something the layout handles).
    grid->constraint = o.horizontal ? GridLayoutGroup::Constraint::FixedColumnCount : GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 3;
    for (int i = 0; i < o.n; ++i) Panel("Item" + std::to_string(i), content, {0, 0}, o.cell);
    back = &CountingButton("Back", *canvasObj, backClicks, {-300, -600}, {160, 160});
    next = &CountingButton("Next", *canvasObj, nextClicks, {300, -600}, {160, 160});

    // The arrows must exist by now, because AddConfigured hands their objects to the controller
    // before it wakes.
    snap = &AddConfigured(content, o);
    // Added beside the counting listener, so a press is counted even when the controller does not
    // act on it.
    back->onClick.AddListener([this] { snap->BackwardButtonPressed(); });
    next->onClick.AddListener([this] { snap->ForwardButtonPressed(); });
    return *snap;
  }

  ScrollRectSnapController& AddConfigured(GameObject& content, const Options& o) {
    // As in a scene build, the values set on the object go in before the behaviour wakes:
    // it wakes when its object becomes active.
    content.SetActive(false);
    auto& s = content.AddComponent<ScrollRectSnapController>();
    s.cellSizeX = o.cell.x;
    s.cellSizeY = o.cell.y;
    s.spacing = o.spacing;
    s.horizontalList = o.horizontal;
    s.lerpingSpeed = 0.5f;
    s.focusedElementScale = 1.0f;
    s.unfocusedElementsScale = 0.6f;
    s.backwardButton = &back->gameObject();
    s.forwardButton = &next->gameObject();
    content.SetActive(true);
    return s;
  }

  float P() const { return snap->horizontalList ? snap->transform().localPosition().x : snap->transform().localPosition().y; }
  // Moves the content along the list's axis only, and stops the scroll view so that no leftover
  // velocity carries it on from there.
  void PlaceAt(float p) {
    Vec3 at = snap->transform().localPosition();
    (snap->horizontalList ? at.x : at.y) = p;
    snap->transform().SetLocalPosition(at);
    scroll->StopMovement();
  }
  // Returns true once the list is at rest, or false when the simulated time runs out. Both
  // velocities must be below 1 with no lerp running, and the lerp flag is looked at again a frame
  // later: a list that has just slowed down may only then begin to snap.
  bool Settle(double seconds = 3) {
    for (double t = 0; t < seconds; t += kStep) {
      Step();
      if (!snap->lerping && std::fabs(scroll->velocity().x) < 1 && std::fabs(scroll->velocity().y) < 1) {
        Step();
        if (!snap->lerping) return true;
      }
    }
    return false;
  }
  float ScaleOf(int i) const { return snap->listOfCharacters[i]->transform().localScale().x; }
  float AlphaOf(Button* b) const { return b->GetComponent<Image>()->color.a; }

  ScrollRect* scroll = nullptr;
  GridLayoutGroup* grid = nullptr;
  ScrollRectSnapController* snap = nullptr;
  Button* back = nullptr;
  Button* next = nullptr;
  int backClicks = 0, nextClicks = 0;
};

}  // namespace

namespace {

// The distance between snap points is cell plus spacing, and the half window is half of that. For
// the row of three, 200 + 20 = 220 gives 220, 0, -220 and 110, and the content is 3 × 200 + 2 × 20
// = 640 long. With the grid's 150 cell the step is 170, the half 85 and the length 490.
TEST_F(SnapListTest, SetUpSizesTheListAndItsSnapPoints) {
  struct Case {
    const char* name;
    Options o;
    std::vector<float> snaps;
    float half;
    Vec2 content, view, gridSpacing;
  } cases[] = {
      {"row of three", {3, true, {200, 200}, 20, {0, 0}}, {220, 0, -220}, 110, {640, 200}, {200, 200}, {20, 0}},
      {"the grid's cell wins", {3, true, {200, 200}, 20, {150, 100}}, {170, 0, -170}, 85, {490, 100}, {150, 100}, {20, 0}},
      {"column of three", {3, false, {100, 100}, 10, {0, 0}}, {110, 0, -110}, 55, {100, 320}, {100, 100}, {0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole table, so each case makes its own fresh scene.
    Engine::Reset();
    EventSystem::current().Reset();
    MakeScene(1080, 1920);
    Build(c.o);
    // No frame has run since Build: activating the content must have done the whole set-up by
    // itself.
    EXPECT_EQ(snap->snapPositions, c.snaps);
    EXPECT_FLOAT_EQ(snap->currentCharCheckTemp, c.half);
    EXPECT_EQ(Rt(snap->gameObject()).size(), c.content);
    EXPECT_EQ(Rt(scroll->gameObject()).size(), c.view);
    EXPECT_EQ(grid->spacing, c.gridSpacing);
    EXPECT_EQ(grid->constraintCount, 1);
    EXPECT_EQ(grid->constraint, c.o.horizontal ? GridLayoutGroup::Constraint::FixedRowCount
                                               : GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(scroll->horizontal, c.o.horizontal);
    EXPECT_EQ(scroll->vertical, !c.o.horizontal);
    EXPECT_EQ(ScaleOf(0), 1.0f);
    EXPECT_EQ(ScaleOf(1), 0.6f);
  }
}

TEST_F(SnapListTest, ReleasedListComesToRestOnTheNearestItem) {
  // An item's window reaches 110 either side of its snap point in the row. From 109 the middle
  // item is 109 away and the first 111, so the middle one wins; from -115 the last is 105 away and
  // the middle 115. In the column the step is 110, and item 0 rests at -110 although snapPositions
  // begins with 110.
  struct Case {
    bool horizontal;
    float from, rest;
    int item;
  } cases[] = {
      {true, 100, 0, 1},
      {true, 109, 0, 1},
      {true, 110, 220, 0},  // both windows hold it: the first item's wins
      {true, -115, -220, 2},
      {true, 300, 220, 0},  // past the end: the scroll view springs back and the list settles
      {false, -100, -110, 0},  // a column centres its first item with the content moved down
      {false, 0, 0, 1},
      {false, 100, 110, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.horizontal ? "row" : "column") + " from " + std::to_string(c.from));
    Engine::Reset();
    EventSystem::current().Reset();
    MakeScene(1080, 1920);
    Options o;
    o.horizontal = c.horizontal;
    if (!c.horizontal) {
      o.cell = {100, 100};
      o.spacing = 10;
    }
    Build(o);
    // Lets the scroll view and controller have their first frame before the list is moved, so
    // start-up work cannot disturb the chosen place.
    Step();
    PlaceAt(c.from);
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(P(), c.rest);
    EXPECT_EQ(snap->currentCharacter, c.item);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ScaleOf(i), i == c.item ? 1.0f : 0.6f) << "item " << i;
    // An arrow is usable only while there is an item on its side; at the ends it is both switched
    // off and faded to 0.3.
    EXPECT_EQ(back->interactable, c.item > 0);
    EXPECT_EQ(next->interactable, c.item < 2);
    EXPECT_FLOAT_EQ(AlphaOf(back), c.item > 0 ? 1.0f : 0.3f);
    EXPECT_FLOAT_EQ(AlphaOf(next), c.item < 2 ? 1.0f : 0.3f);
  }
}

// The scale falls linearly from 1 at an item's snap point to 0.6 one step (220) away, and stays
// there beyond. At 110 the first two items are each half a step off: 1 - 0.4 × 110 / 220 = 0.8. At
// 165 the first is 55 off, giving 0.9, the second 165 off, giving 0.7, and the third is past a
// whole step.
TEST_F(SnapListTest, NeighboursShrinkWithTheirDistanceWhileHeld) {
  Build({});
  ASSERT_TRUE(Settle());
  PointerDriver::Down({1000, 1800});  // a finger on the screen, away from the list
  PlaceAt(110);
  PointerDriver::Hold();
  EXPECT_NEAR(ScaleOf(0), 0.8f, 1e-4f);
  EXPECT_NEAR(ScaleOf(1), 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(ScaleOf(2), 0.6f);
  PlaceAt(165);
  PointerDriver::Hold();
  EXPECT_NEAR(ScaleOf(0), 0.9f, 1e-4f);
  EXPECT_NEAR(ScaleOf(1), 0.7f, 1e-4f);
  EXPECT_FLOAT_EQ(P(), 165) << "no snapping while held";
  PointerDriver::Up({1000, 1800});
  ASSERT_TRUE(Settle());
  // 165 lies 55 from the first item's point and 165 from the middle one's, so lifting the finger
  // sends the list to 220.
  EXPECT_FLOAT_EQ(P(), 220);
  EXPECT_EQ(snap->currentCharacter, 0);
}

TEST_F(SnapListTest, ArrowsStepOneItemAndGreyOutAtTheEnds) {
  Build({});
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(AlphaOf(back), 0.3f);
  PointerDriver::TapObject(back->gameObject());
  EXPECT_EQ(backClicks, 0) << "the greyed arrow takes no press";
  EXPECT_EQ(snap->currentCharacter, 0);

  PointerDriver::TapObject(next->gameObject());
  PointerDriver::TapObject(next->gameObject());  // within 0.4 s of the first
  // Both taps reached the button, so it is the controller that drops the second one, and the list
  // moves a single step.
  EXPECT_EQ(nextClicks, 2);
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(P(), 0) << "a second press waits for the first";
  EXPECT_EQ(snap->currentCharacter, 1);
  EXPECT_FLOAT_EQ(AlphaOf(back), 1.0f);
  EXPECT_FLOAT_EQ(AlphaOf(next), 1.0f);

  // Waits out the 0.4 s pause between presses, which the settling alone may not have used up.
  Advance(0.5);
  PointerDriver::TapObject(next->gameObject());
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(P(), -220);
  EXPECT_EQ(snap->currentCharacter, 2);
  EXPECT_FLOAT_EQ(AlphaOf(next), 0.3f);
  EXPECT_FALSE(next->interactable);
  Advance(0.5);
  PointerDriver::TapObject(back->gameObject());
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(P(), 0);
  EXPECT_EQ(snap->currentCharacter, 1);
}

// The only item is first and last at once, so neither arrow has anywhere to go. The long wait
// shows that the focus and position do not drift.
TEST_F(SnapListTest, SingleItemHasBothArrowsGreyAndStaysFocused) {
  Options o;
  o.n = 1;
  Build(o);
  Advance(3);
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(P(), 0);
  EXPECT_FLOAT_EQ(ScaleOf(0), 1.0f);
  EXPECT_FALSE(back->interactable);
  EXPECT_FALSE(next->interactable);
  EXPECT_FLOAT_EQ(AlphaOf(back), 0.3f);
  EXPECT_FLOAT_EQ(AlphaOf(next), 0.3f);
}

}  // namespace
