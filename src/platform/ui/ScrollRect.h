#pragma once
// A view that scrolls its content by dragging, with inertia and an elastic or hard edge.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"

namespace sc {

class RectTransform;

/// Moves `content` inside `viewport` (its own rect when unset) by the pointer's drag events.
/// Released, the content coasts with `velocity` (UI units per second) that decays by
/// `decelerationRate` per second; past an edge it springs back (Elastic) or stops there
/// (Clamped). A normalised position is 0 at the left / bottom end and 1 at the right / top
/// end of the content's travel.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& other);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the elastic spring takes to pull the content back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the velocity left after one second.
  float decelerationRate = 0.135f;

  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  bool dragging() const { return dragging_; }

  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 v);
  /// Stops the coasting.
  void StopMovement() { velocity_ = {}; }

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform* ViewRect() const;
  /// View and content in the view's space; the content grown to the view where smaller.
  bool UpdateBounds(Bounds& view, Bounds& contentBounds) const;
  /// The move that brings the content, shifted by `delta`, back inside the view.
  Vec2 CalculateOffset(const Bounds& view, const Bounds& contentBounds, Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  void SetNormalized(float value, int axis);
  float Normalized(int axis) const;
  bool LocalCursor(const PointerEventData& data, Vec2& out) const;

  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 pointerStartLocal_{};
  Vec2 contentStartPosition_{};
  Vec2 prevPosition_{};
};

}  // namespace sc
