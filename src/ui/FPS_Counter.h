#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

/// Shows the frame rate on the text label of its own object, coloured by how good it is.
class FPS_Counter : public sc::Behaviour {
 public:
  float updateInterval = 0.5f;
  float accum = 0;
  int frames = 0;
  float timeleft = 0;
  sc::Ref<sc::Text> FPS_Text;

  void Awake() override;
  void Update() override;
};
