#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/ICanvasRaycastFilter.h"

/// Makes the graphic on its object (and those below it) transparent to pointer hits, so taps
/// reach whatever lies behind.
class GraphicIgnoreRaycast : public sc::Behaviour, public sc::ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(sc::Vec2 screenPoint, const sc::Camera* eventCamera) override;
};
