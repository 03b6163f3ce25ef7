// Cell positions of GridLayoutGroup for its corner, axis, constraint, alignment and padding.
#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "ui/UiFixture.h"

using namespace sc;
using sctest::UiTest;

namespace {

// Lays out five cells, or a three-item row, with GridLayoutGroup and checks where the children end
// up. A test builds a parent with children, sets the grid's fields, calls Step so that the layout
// runs, and only then reads the children. The table test reads positions through CellOf, which
// turns the engine's y-up corners into the y-down offsets listed in the table. The carousel test
// reads localPosition directly.
class GridLayoutGroupTest : public UiTest {
 protected:
  // Top-left corner of a child, measured from the top-left of its parent, x right, y down.
  static Vec2 CellOf(RectTransform& child) {
    // The corners and the parent rect share one coordinate system with y up, so pr.y + pr.height
    // is the parent's top edge. For a 500 × 300 parent centred on its pivot, a corner at (-250,
    // 150) gives (-250 + 250, -150 + 300 - 150) = (0, 0).
    const Rect pr = child.ParentRect();
    Vec3 c[4];
    child.GetLocalCorners(c);
    return {c[3].x - pr.x, pr.y + pr.height - c[3].y};
  }
};

using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;
using Constraint = GridLayoutGroup::Constraint;

// The flexible case fits four columns because 4 × 100 + 3 × 10 = 430 stays within 500, while a
// fifth would need 540. The start corner changes the order inside the block of cells, not the
// block's place: from the upper right the first of two columns is at x = 110.
TEST_F(GridLayoutGroupTest, PlacesCellsByCornerAxisAndConstraint) {
  struct Case {
    const char* name;
    Constraint constraint;
    int count;
    Corner corner;
    Axis axis;
    TextAnchor alignment;
    // The first value is the left inset and the third the top one. With {20, 0, 10, 0}, a 210 ×
    // 160 block centres at x = 20 + (500 - 20 - 210) / 2 = 155 and y = 10 + (300 - 10 - 160) / 2 =
    // 75.
    RectOffset padding;
    std::vector<Vec2> want;
  };
  // Five 100 × 50 cells, spacing (10, 5), in a 500 × 300 rect.
  const Case cases[] = {
      {"flexible fills rows of four", Constraint::Flexible, 0, Corner::UpperLeft, Axis::Horizontal, TextAnchor::UpperLeft, {},
       {{0, 0}, {110, 0}, {220, 0}, {330, 0}, {0, 55}}},
      {"two columns", Constraint::FixedColumnCount, 2, Corner::UpperLeft, Axis::Horizontal, TextAnchor::UpperLeft, {},
       {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}}},
      {"two rows, columns first", Constraint::FixedRowCount, 2, Corner::UpperLeft, Axis::Vertical, TextAnchor::UpperLeft, {},
       {{0, 0}, {0, 55}, {110, 0}, {110, 55}, {220, 0}}},
      {"from the upper right", Constraint::FixedColumnCount, 2, Corner::UpperRight, Axis::Horizontal, TextAnchor::UpperLeft, {},
       {{110, 0}, {0, 0}, {110, 55}, {0, 55}, {110, 110}}},
      {"from the lower left", Constraint::FixedColumnCount, 2, Corner::LowerLeft, Axis::Horizontal, TextAnchor::UpperLeft, {},
       {{0, 110}, {110, 110}, {0, 55}, {110, 55}, {0, 0}}},
      {"centred with padding", Constraint::FixedColumnCount, 2, Corner::UpperLeft, Axis::Horizontal, TextAnchor::MiddleCenter,
       {20, 0, 10, 0}, {{155, 75}, {265, 75}, {155, 130}, {265, 130}, {155, 185}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& holder = Node("holder", *canvasObj, {0, 0}, {500, 300});
    std::vector<RectTransform*> kids;
    // The children start far off and 1 × 1 in size, so the checks below pass only if the grid both
    // moves and resizes them.
    for (int i = 0; i < 5; ++i) kids.push_back(&Rt(Node("cell" + std::to_string(i), holder, {999, 999}, {1, 1})));
    auto& grid = holder.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.constraint = c.constraint;
    grid.constraintCount = c.count;
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    grid.childAlignment = c.alignment;
    grid.padding = c.padding;
    Step();
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      const Vec2 got = CellOf(*kids[i]);
      EXPECT_NEAR(got.x, c.want[i].x, 1e-3f);
      EXPECT_NEAR(got.y, c.want[i].y, 1e-3f);
      EXPECT_NEAR(kids[i]->size().x, 100, 1e-3f);
      EXPECT_NEAR(kids[i]->size().y, 50, 1e-3f);
    }
    // The pointers in kids dangle from here on; the next case fills a new vector.
    GameObject::DestroyImmediate(&holder);
  }
}

TEST_F(GridLayoutGroupTest, OneRowCarouselCentresOnItsSnapPositionsAndSkipsInactiveItems) {
  // Three 200-wide cells with spacing 20 in one row: content 640 wide, centres at -220, 0, 220.
  auto& content = Node("content", *canvasObj, {0, 0}, {640, 300});
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i) items.push_back(&Rt(Node("item" + std::to_string(i), content)));
  auto& grid = content.AddComponent<GridLayoutGroup>();
  grid.cellSize = {200, 300};
  grid.spacing = {20, 0};
  grid.startAxis = Axis::Vertical;
  grid.constraint = Constraint::FixedRowCount;
  grid.constraintCount = 1;
  Step();
  const float want[3] = {-220, 0, 220};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(items[i]->localPosition().x, want[i], 1e-3f) << i;
  EXPECT_NEAR(items[0]->localPosition().y, 0, 1e-3f);

  // The remaining two items close up from the left, at -220 and 0. If the inactive item kept its
  // cell, the third would stay at 220.
  items[1]->gameObject().SetActive(false);
  Step();
  EXPECT_NEAR(items[2]->localPosition().x, 0, 1e-3f);  // the second cell now
}

}  // namespace
