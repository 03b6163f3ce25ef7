/*
 * Scrolls a content rect behind a view rect, by dragging, coasting and code. Drag handlers place
 * the content from the gesture's start point, while LateUpdate measures the drag speed and, once
 * the finger is up, coasts or pulls the content back inside. Limits are worked out in the view's
 * space and positions are stored in the space of the content's parent, so displacements are
 * converted between the two. OnBeginDrag must succeed before OnDrag has any effect.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace sc {
namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A critically damped spring toward `target` (the classic game-maths smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below finite when the smooth time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // A step that would pass the target stops on it; the speed then comes out as zero. The division
  // needs dt above zero, which LateUpdate checks.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

// How far content dragged `overStretch` past the edge follows the finger: less the farther.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  const float s = overStretch < 0 ? -1.0f : 1.0f;
  return (1 - (1 / ((std::fabs(overStretch) * 0.55f / viewSize) + 1))) * viewSize * s;
}

// Carries a displacement, not a point, so only rotation and scale matter. A null `to` means world
// space, for content without a parent.
Vec2 VectorBetween(const Transform& from, const Transform* to, Vec2 v) {
  const Vec2 world = from.LocalToWorld().ApplyVector(v);
  return to ? to->WorldToLocal().ApplyVector(world) : world;
}
}  // namespace

// Copies the references and settings but not the drag state or velocity, so a copy doesn't
// continue a gesture. A new setting has to be added to this list by hand.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      IInitializePotentialDragHandler(o),
      IBeginDragHandler(o),
      IDragHandler(o),
      IEndDragHandler(o),
      content(o.content),
      viewport(o.viewport),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate) {}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return dynamic_cast<RectTransform*>(&transform());
}

bool ScrollRect::UpdateBounds(Bounds& view, Bounds& cb) const {
  RectTransform* v = ViewRect();
  RectTransform* c = content.get();
  if (!v || !c) return false;
  const Rect vr = v->rect();
  view = {{vr.x, vr.y}, {vr.x + vr.width, vr.y + vr.height}};
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  // Corners go through world space into the view's, so scaled or rotated content is measured by
  // its bounding box there.
  const Affine toView = v->WorldToLocal();
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  for (const Vec3& w : corners) {
    const Vec2 p = toView.Apply(w).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  const Vec2 pivot = c->pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = At(view.size(), axis) - At(size, axis);
    if (excess > 0) {
      // With a view 100 high, content 40 high and pivot y 1, the excess is 60 and the centre drops
      // by 30; the grown box keeps its top edge where it was.
      At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
      At(size, axis) = At(view.size(), axis);
    }
  }
  cb = {centre - size * 0.5f, centre + size * 0.5f};
  return true;
}

Vec2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& cb, Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  if (horizontal) {
    const float minOffset = view.min.x - (cb.min.x + delta.x);
    const float maxOffset = view.max.x - (cb.max.x + delta.x);
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    const float minOffset = view.min.y - (cb.min.y + delta.y);
    const float maxOffset = view.max.y - (cb.max.y + delta.y);
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 now = c->anchoredPosition();
  // An axis that is turned off keeps its present value, whatever was asked for.
  if (!horizontal) p.x = now.x;
  if (!vertical) p.y = now.y;
  c->SetAnchoredPosition(p);
}

bool ScrollRect::LocalCursor(const PointerEventData& data, Vec2& out) const {
  RectTransform* v = ViewRect();
  if (!v) return false;
  // The camera from the press is used for the whole gesture, even when the pointer moves off the
  // canvas.
  const Camera* cam = data.pressEventCamera();
  if (!cam)
    if (Canvas* cv = GetComponentInParent<Canvas>()) cam = cv->eventCamera();
  if (!cam) return false;
  out = v->InverseTransformPoint(cam->ScreenToWorldPoint({data.position.x, data.position.y, 0})).xy();
  return true;
}

// Touching the content stops its coasting at once, before any drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!isActiveAndEnabled() || !content) return;
  // If the cursor can't be placed, dragging_ stays unset and OnDrag ignores the gesture.
  if (!LocalCursor(data, pointerStartLocal_)) return;
  contentStartPosition_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !isActiveAndEnabled()) return;
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  Vec2 local;
  Bounds view, cb;
  if (!c || !LocalCursor(data, local) || !UpdateBounds(view, cb)) return;
  const Transform* contentParent = c->parent();
  // Measured from the start of the drag, not from the last frame, so corrections to earlier
  // positions don't add up.
  Vec2 position = contentStartPosition_ + VectorBetween(*v, contentParent, local - pointerStartLocal_);
  // Offsets are worked out in the view's space and applied in the content's parent's.
  const Vec2 moveInView = contentParent ? VectorBetween(*contentParent, v, position - c->anchoredPosition())
                                        : position - c->anchoredPosition();
  // The bounds describe the content where it is now, so the move passed in runs from there to the
  // wanted position.
  const Vec2 offset = CalculateOffset(view, cb, moveInView);
  Vec2 shift = offset;
  if (movementType == MovementType::Elastic) {
    // Takes back only part of the overshoot. Pulled 100 past the edge of a view 100 wide,
    // RubberDelta gives about 35.5, so the content is moved back by 64.5 and stays 35.5 outside.
    if (offset.x != 0) shift.x -= RubberDelta(offset.x, view.size().x);
    if (offset.y != 0) shift.y -= RubberDelta(offset.y, view.size().y);
  }
  position += VectorBetween(*v, contentParent, shift);
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  Bounds view, cb;
  if (!c || !UpdateBounds(view, cb)) return;
  const float dt = Time::unscaledDeltaTime();
  const Transform* contentParent = c->parent();
  const Vec2 offsetView = CalculateOffset(view, cb, {});
  // While a drag is on, OnDrag alone places the content; this branch would fight it.
  if (!dragging_ && dt > 0 && (offsetView != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    const Vec2 offset = VectorBetween(*v, contentParent, offsetView);
    for (int axis = 0; axis < 2; ++axis) {
      float& vel = At(velocity_, axis);
      // Each axis is handled by itself: one can spring back while the other coasts.
      if (movementType == MovementType::Elastic && At(offsetView, axis) != 0) {
        float speed = vel;
        At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), speed, elasticity, dt);
        // Speeds under 1 unit per second are dropped, so the content comes to rest instead of
        // creeping.
        if (std::fabs(speed) < 1) speed = 0;
        vel = speed;
      } else if (inertia) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25 over
        // half a second leaves 0.5.
        vel *= std::pow(decelerationRate, dt);
        if (std::fabs(vel) < 1) vel = 0;
        At(position, axis) += vel * dt;
      } else {
        vel = 0;
      }
    }
    // Coasting may have carried the content past an edge, so the new position is corrected before
    // it is stored.
    if (movementType == MovementType::Clamped) {
      const Vec2 moveInView = contentParent ? VectorBetween(*contentParent, v, position - c->anchoredPosition())
                                            : position - c->anchoredPosition();
      position += VectorBetween(*v, contentParent, CalculateOffset(view, cb, moveInView));
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0) {
    const Vec2 measured = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends the measured speed in over several frames, so one jerky frame doesn't set the throw:
    // at dt 0.02 a fifth is taken, and from 0.1 s up all of it.
    const float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (measured - velocity_) * k;
  }
  // Kept current outside drags too, so a drag's first measurement covers one frame only.
  prevPosition_ = c->anchoredPosition();
}

float ScrollRect::Normalized(int axis) const {
  Bounds view, cb;
  if (!UpdateBounds(view, cb)) return 0;
  const float hidden = At(cb.size(), axis) - At(view.size(), axis);
  // With nothing hidden there is no range to divide by, so the answer is one end or the other.
  if (hidden <= 0) return At(view.min, axis) > At(cb.min, axis) ? 1.0f : 0.0f;
  // 0 means the low edges meet, 1 the high edges. A view of 0..100 over content -50..250 hides 200
  // and gives 50 / 200 = 0.25.
  return (At(view.min, axis) - At(cb.min, axis)) / hidden;
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content.get();
  RectTransform* v = ViewRect();
  Bounds view, cb;
  if (!c || !UpdateBounds(view, cb)) return;
  if (movementType == MovementType::Clamped) value = std::clamp(value, 0.0f, 1.0f);
  const float hidden = At(cb.size(), axis) - At(view.size(), axis);
  // The inverse of Normalized: value 0.25 with 200 hidden puts the content's low edge 50 below the
  // view's.
  const float wantedMin = At(view.min, axis) - value * hidden;
  Vec2 move{};
  At(move, axis) = wantedMin - At(cb.min, axis);
  // A move this small is skipped, and any coasting on the axis goes on.
  if (std::fabs(At(move, axis)) <= 0.01f) return;
  // Bypasses SetContentAnchoredPosition, so code can scroll an axis that is turned off for
  // dragging.
  c->SetAnchoredPosition(c->anchoredPosition() + VectorBetween(*v, c->parent(), move));
  At(velocity_, axis) = 0;
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(value, 1); }
void ScrollRect::SetNormalizedPosition(Vec2 p) {
  SetNormalized(p.x, 0);
  SetNormalized(p.y, 1);
}

}  // namespace sc
