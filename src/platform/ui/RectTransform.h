#pragma once
// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle.
#include "platform/core/Transform.h"

namespace sc {

/// Position and size of a UI element relative to its parent's rectangle, in UI units.
/// The anchors (0..1 of the parent rect) give a reference area; the element's rect is that
/// area grown by sizeDelta, and its pivot sits at the anchors' pivot-weighted point plus
/// anchoredPosition. Nothing is cached, so a parent that changes size moves and resizes
/// its anchored children at once. A parent that is not a RectTransform counts as a
/// rectangle of zero size at its origin.
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform() = default;
  RectTransform(const RectTransform&) = default;

  Vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  Vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  /// Both anchors at once (a point when min == max, a stretch otherwise).
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
  /// 0..1 of the element's own rect: the point that anchoredPosition places, and the
  /// centre of rotation and scale.
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  /// The pivot's offset from the anchors' reference point, UI units.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  /// Size minus the size of the area between the anchors (the plain size when the
  /// anchors meet in a point), UI units.
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  /// Lower-left corner of the rect relative to the lower-left anchor.
  Vec2 offsetMin() const;
  void SetOffsetMin(Vec2 v);
  /// Upper-right corner of the rect relative to the upper-right anchor.
  Vec2 offsetMax() const;
  void SetOffsetMax(Vec2 v);

  /// The rect in the element's own space (the pivot at the origin).
  Rect rect() const;
  Vec2 size() const;
  /// Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors to one edge of the parent, `inset` from it, with that size (the layout groups'
  /// way of placing cells).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// World corners: bottom-left, bottom-right, top-right, top-left.
  void GetWorldCorners(Vec3 out[4]) const;
  /// Corners in the parent's space, same order.
  void GetLocalCorners(Vec3 out[4]) const;
  /// Whether a world point, seen straight along z, falls inside the rect (edges included).
  bool ContainsWorldPoint(Vec3 world) const;

  /// Derived from the anchors in the parent's current rect; z is kept as set.
  Vec3 localPosition() const override;
  /// Keeps the anchors and moves anchoredPosition so the pivot lands on `p`.
  void SetLocalPosition(Vec3 p) override;

  /// The reference point of the anchors in the parent's space (before anchoredPosition).
  Vec2 AnchorReference() const;

  /// The same quantities for a given parent rect, for walks that carry the parent's rect down
  /// the tree instead of asking each ancestor again.
  Vec2 SizeFor(const Rect& parentRect) const;
  Rect RectFor(const Rect& parentRect) const;
  Vec3 LocalPositionFor(const Rect& parentRect) const;
  Affine LocalMatrixFor(const Rect& parentRect) const {
    return Affine::TRS(LocalPositionFor(parentRect), localRotation_, localScale_);
  }
  /// The parent's rect, or an empty one at its origin when the parent is no RectTransform.
  Rect ParentRect() const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
};

}  // namespace sc
