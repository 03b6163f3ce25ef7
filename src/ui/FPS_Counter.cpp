#include "ui/FPS_Counter.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void FPS_Counter::Awake() {
  timeleft = updateInterval;
  FPS_Text = GetComponent<sc::Text>();
}

void FPS_Counter::Update() {
  const float dt = sc::Time::deltaTime();
  timeleft -= dt;
  if (dt > 0) accum += sc::Time::timeScale() / dt;
  ++frames;
  if (timeleft > 0) return;
  // Coloured by the value shown (two decimals), so "15.00 FPS" is never red.
  const float fps = std::round((frames > 0 ? accum / static_cast<float>(frames) : 0.0f) * 100.0f) / 100.0f;
  if (FPS_Text) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", fps);
    FPS_Text->text = text;
    FPS_Text->color = fps < 15 ? sc::Color(1, 0, 0) : fps < 25 ? sc::Color(1, 0.92f, 0.016f) : sc::Color(0, 1, 0);
  }
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
}
