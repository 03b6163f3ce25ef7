#pragma once
// The state of the primary pointer as the event handlers see it.
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RaycastResult.h"

namespace sc {

/// Filled by the event system and handed to every pointer hook. Positions are screen
/// pixels, origin lower-left, y up.
class PointerEventData {
 public:
  /// The pointer now.
  Vec2 position;
  /// Movement since the previous frame.
  Vec2 delta;
  /// Where the pointer went down.
  Vec2 pressPosition;
  /// The object that took the pointer down (or would take the click); cleared on release
  /// and when a drag of another object takes over the gesture.
  Ref<GameObject> pointerPress;
  /// The object that was hit when the pointer went down.
  Ref<GameObject> rawPointerPress;
  /// The object that gets the drag events of this gesture.
  Ref<GameObject> pointerDrag;
  /// The object the pointer is over (while pressed).
  Ref<GameObject> pointerEnter;
  /// What is under the pointer this frame.
  RaycastResult pointerCurrentRaycast;
  /// What was under the pointer when it went down.
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  /// Whether BeginDrag waits for the drag threshold (a potential-drag handler may clear it).
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;
  /// 0: the primary pointer (the only one there is).
  int button = 0;
  /// Set by a handler that consumed the event.
  bool used = false;

  /// The pointer moved in this frame.
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsDragging() const { return dragging; }
  void Use() { used = true; }
  void Reset() { used = false; }
  /// The camera of the canvas that was hit when the pointer went down (null if nothing was).
  Camera* pressEventCamera() const { return pointerPressRaycast.camera.get(); }
  /// The camera of the canvas under the pointer now.
  Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.get(); }
};

}  // namespace sc
