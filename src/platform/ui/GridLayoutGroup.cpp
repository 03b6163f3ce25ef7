/*
 * Arranges an object's active RectTransform children in equal cells. SetLayout collects the
 * children, has CellCounts decide the columns and rows, then aligns that block in the rect and
 * pins each child by its left and top edges. Enabled groups sit in a shared registry, which
 * LayoutAll walks to lay them all out again.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sc {
namespace {
std::vector<GridLayoutGroup*>& Registry() {
  // Never destroyed: scenes that outlive static destruction still unregister safely.
  static auto* v = new std::vector<GridLayoutGroup*>();
  return *v;
}

// Number of ancestors: 0 for a root object, 2 for a grandchild.
int Depth(const GameObject& g) {
  int d = 0;
  for (const GameObject* p = g.parent(); p; p = p->parent()) ++d;
  return d;
}
}  // namespace

// registered_ is left false: a copied true would keep the new group from entering the registry
// when it is enabled.
GridLayoutGroup::GridLayoutGroup(const GridLayoutGroup& o)
    : Component(o),
      padding(o.padding),
      cellSize(o.cellSize),
      spacing(o.spacing),
      startCorner(o.startCorner),
      startAxis(o.startAxis),
      childAlignment(o.childAlignment),
      constraint(o.constraint),
      constraintCount(o.constraintCount) {}

GridLayoutGroup::~GridLayoutGroup() { Unregister(); }

void GridLayoutGroup::OnEnable() {
  if (!registered_) {
    Registry().push_back(this);
    registered_ = true;
  }
  SetLayout();
}

void GridLayoutGroup::OnDisable() { Unregister(); }

void GridLayoutGroup::Unregister() {
  if (!registered_) return;
  auto& v = Registry();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  registered_ = false;
}

void GridLayoutGroup::LayoutAll() {
  // Sorting works on a copy, so the registry keeps its own order.
  std::vector<GridLayoutGroup*> groups = Registry();
  // Outer grids first, so a nested grid lays out in the cell it was just given.
  std::stable_sort(groups.begin(), groups.end(), [](GridLayoutGroup* a, GridLayoutGroup* b) {
    return Depth(a->gameObject()) < Depth(b->gameObject());
  });
  for (GridLayoutGroup* g : groups) g->SetLayout();
}

// Looks at each child's own active flag, so an inactive parent does not empty the list. Children
// with a plain Transform are skipped and take no cell.
std::vector<RectTransform*> GridLayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (auto& ch : gameObject().children())
    if (ch->activeSelf())
      if (auto* rt = dynamic_cast<RectTransform*>(&ch->transform())) out.push_back(rt);
  return out;
}

// Works in two steps: how many cells the constraint or the rect allows each way, then a cut down
// to what the children really fill.
void GridLayoutGroup::CellCounts(int& columns, int& rows) const {
  const int n = static_cast<int>(LayoutChildren().size());
  const auto* rt = dynamic_cast<const RectTransform*>(&transform());
  const Vec2 size = rt ? rt->size() : Vec2{};
  int cx = 1, cy = 1;
  const int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cx = count;
    // Rounds up: 7 children in 3 fixed columns give 7 / 3 + 1 = 3 rows.
    if (n > cx) cy = n / cx + (n % cx > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cy = count;
    if (n > cy) cx = n / cy + (n % cy > 0 ? 1 : 0);
  } else {
    // More cells per line than there are children changes nothing, and a zero cell fits any number.
    auto fit = [n](float avail, float cell, float gap) {
      const int most = std::max(1, n);
      if (cell + gap <= 0) return most;
      // The last cell has no gap after it, so one gap is added to the space: 320 available with
      // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps float error from losing a
      // cell that just fits.
      const double k = std::floor((avail + gap + 0.001) / (cell + gap));
      // Clamped while still a double, so a huge quotient can't overflow the int. At least one cell
      // is kept even when the rect is too small for it.
      return static_cast<int>(std::clamp(k, 1.0, static_cast<double>(most)));
    };
    cx = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
    cy = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
  }
  const int perMain = startAxis == Axis::Horizontal ? cx : cy;
  // Lines needed, rounded up. With 5 children filling horizontally and room for 3 columns and 4
  // rows, lines is (5 + 2) / 3 = 2, so rows drops from 4 to 2 and the alignment sees only the used
  // block.
  const int lines = n > 0 ? (n + perMain - 1) / perMain : 1;
  if (startAxis == Axis::Horizontal) {
    columns = std::clamp(cx, 1, std::max(1, n));
    rows = std::clamp(cy, 1, std::max(1, lines));
  } else {
    rows = std::clamp(cy, 1, std::max(1, n));
    columns = std::clamp(cx, 1, std::max(1, lines));
  }
}

void GridLayoutGroup::SetLayout() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return;
  const std::vector<RectTransform*> children = LayoutChildren();
  if (children.empty()) return;
  int columns = 1, rows = 1;
  CellCounts(columns, rows);
  const int n = static_cast<int>(children.size());
  // Relies on the order of the Corner values: odd ones are on the right, and the last two are at
  // the bottom. LowerLeft is 2, giving cornerX 0 and cornerY 1.
  const int cornerX = static_cast<int>(startCorner) % 2;
  const int cornerY = static_cast<int>(startCorner) / 2;
  const int perMain = std::max(1, startAxis == Axis::Horizontal ? columns : rows);

  const Vec2 size = rt->size();
  const Vec2 required{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  // The space left over is shared out by the alignment: a 400 wide rect without padding, a 320
  // wide block and a fraction of 0.5 start at 40. A block larger than the rect makes this negative
  // and sticks out accordingly.
  const float startX = padding.left + (size.x - required.x - padding.horizontal()) * HorizontalFraction(childAlignment);
  const float startY = padding.top + (size.y - required.y - padding.vertical()) * FractionFromTop(childAlignment);

  // With 3 per line along the horizontal axis, child 4 gets x = 1, y = 1. The line index is not
  // limited, so children that need more lines than the block has run on past its edge.
  for (int i = 0; i < n; ++i) {
    int x = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
    int y = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
    // Mirrors the index for a start at the far side: in 3 columns, x = 0 becomes 2. A last line
    // that is not full then has its empty cells on the left.
    if (cornerX == 1) x = columns - 1 - x;
    if (cornerY == 1) y = rows - 1 - y;
    children[i]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, startX + (cellSize.x + spacing.x) * x, cellSize.x);
    children[i]->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, startY + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

}  // namespace sc
