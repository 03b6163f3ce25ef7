#include "ui/FPS_Counter.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void FPS_Counter::Awake() {
  timeleft = updateInterval;
  FPS_Text = GetComponent<sc::Text>();
}

void FPS_Counter::Update() {
  // The real frame time: the game's own is cut at 0.1 s, which would never let it read below 10.
  const double dt = sc::Time::realDeltaTime();
  timeleft -= static_cast<float>(dt);
  if (dt > 0) accum += static_cast<float>(1.0 / dt);
  ++frames;
  if (timeleft > 0) return;
  const float fps = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
  if (FPS_Text) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", fps);
    FPS_Text->text = text;
    // By the rate itself: 14.996 shows as "15.00 FPS" but is still below 15.
    FPS_Text->color = fps < 15 ? sc::Color(1, 0, 0) : fps < 25 ? sc::Color(1, 0.92f, 0.016f) : sc::Color(0, 1, 0);
  }
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
}
