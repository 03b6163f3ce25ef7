#pragma once
// Lays out the active children of an object in a grid of equal cells.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UITypes.h"

namespace sc {

class RectTransform;

/// Places the active RectTransform children of its object in cells of `cellSize`, in child
/// order, starting at `startCorner` and filling along `startAxis` first. The children are
/// anchored to the top-left corner and sized to the cell. Layout runs when the group is
/// enabled and in every canvas update (Canvas::ForceUpdateCanvases, once a frame).
class GridLayoutGroup : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  GridLayoutGroup() = default;
  GridLayoutGroup(const GridLayoutGroup& other);
  ~GridLayoutGroup() override;

  RectOffset padding;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  /// Where the block of cells sits when it is smaller than the rect.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  Constraint constraint = Constraint::Flexible;
  /// Columns (FixedColumnCount) or rows (FixedRowCount).
  int constraintCount = 2;

  /// Lays the children out now.
  void SetLayout();
  /// Columns and rows the current children take.
  void CellCounts(int& columns, int& rows) const;
  /// Every enabled group, parents before their nested groups.
  static void LayoutAll();

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<RectTransform*> LayoutChildren() const;
  void Unregister();
  bool registered_ = false;
};

}  // namespace sc
