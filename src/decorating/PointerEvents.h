#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

/// Hands the pointer's down, up and drag events of its object to callbacks set by the scene
/// (the tool's handle, the strip's arrows). An unset callback ignores its event.
class PointerEvents : public sc::Component,
                      public sc::IPointerDownHandler,
                      public sc::IPointerUpHandler,
                      public sc::IDragHandler {
 public:
  using Callback = std::function<void(sc::PointerEventData&)>;
  Callback onPointerDown;
  Callback onPointerUp;
  Callback onDrag;

  void OnPointerDown(sc::PointerEventData& data) override;
  void OnPointerUp(sc::PointerEventData& data) override;
  void OnDrag(sc::PointerEventData& data) override;
};
