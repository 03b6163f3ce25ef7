/*
 * Tests each callback before forwarding its event, because calling an empty std::function throws
 * an exception.
 */
#include "decorating/PointerEvents.h"

void PointerEvents::OnPointerDown(sc::PointerEventData& data) {
  if (onPointerDown) onPointerDown(data);
}

void PointerEvents::OnPointerUp(sc::PointerEventData& data) {
  if (onPointerUp) onPointerUp(data);
}

void PointerEvents::OnDrag(sc::PointerEventData& data) {
  if (onDrag) onDrag(data);
}
