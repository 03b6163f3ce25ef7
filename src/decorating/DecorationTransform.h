#pragma once
#include "platform/core/Behaviour.h"

/// The move, scale, rotate and delete tool of the decorating phases. For now only its switch
/// for pointer-down selection; the tool itself comes with the decorating work.
class DecorationTransform : public sc::Behaviour {
 public:
  bool bMoveDecoratins = false;
};
