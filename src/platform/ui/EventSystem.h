#pragma once
// Turns the primary pointer into UI events: raycasts, press, click, enter/exit and drags.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace sc {

class GameObject;

/// One per run; UIModule::Install runs Process in the Events stage of every frame.
///
/// The pointer follows touch rules (the mouse acts as a finger): nothing is hovered while
/// the pointer is up. A press raycasts the graphics from the topmost drawn down (canvases by
/// sortingOrder, then reverse hierarchy order) and the first valid hit is the target:
/// - PointerEnter on the press, PointerExit when the pointer leaves an object while
///   pressed, and on release for whatever it is over then;
/// - PointerDown to the nearest down handler from the hit up; PointerUp to that same
///   object on release, wherever the pointer is;
/// - PointerClick on release when the click handler under the pointer is the object that
///   took the press (a press and release in the same frame click too);
/// - drags go to the nearest drag handler from the hit up: BeginDrag once the pointer has
///   moved `pixelDragThreshold()` from where it went down, Drag on each frame the pointer
///   moves (every held frame with sendDragWhileStill), EndDrag on release. When the dragged
///   object is not the pressed one, the drag takes the gesture over: the pressed object
///   gets its PointerUp then and no click follows.
class EventSystem {
 public:
  static EventSystem& current();

  /// Pixels at a 1080-wide screen; scaled to the screen's width.
  float dragThresholdAt1080 = 10.0f;
  /// Drag events also on held frames without movement (IsPointerMoving false then).
  bool sendDragWhileStill = false;

  int pixelDragThreshold() const;
  /// One frame of pointer processing (the Events stage).
  void Process();
  /// Forgets the gesture in progress without sending anything.
  void Reset();

  const PointerEventData& pointerEventData() const { return data_; }
  bool pointerPressed() const { return pressed_; }
  /// Whether a graphic is under the pointer now.
  bool IsPointerOverGameObject();

  /// Every valid hit at a screen point, topmost first.
  static void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out);
  /// The topmost hit, invalid when nothing is there.
  static RaycastResult RaycastTop(Vec2 screenPoint);

 private:
  /// The pointer is at `pos` now: delta, position and what is under it.
  void Point(Vec2 pos);
  void Press();
  void Release(bool allowClick);
  void Move();
  void Drag();
  void HandleEnterExit(GameObject* newEnter);

  PointerEventData data_;
  bool pressed_ = false;
  std::vector<Ref<GameObject>> hovered_;
  long long overFrame_ = -1;
  bool overCached_ = false;
};

}  // namespace sc
