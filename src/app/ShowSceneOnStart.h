#pragma once
#include "platform/core/Behaviour.h"

/// Opens the curtain when its scene starts, for scenes without a controller of their own.
class ShowSceneOnStart : public sc::Behaviour {
 public:
  void Start() override;
};
