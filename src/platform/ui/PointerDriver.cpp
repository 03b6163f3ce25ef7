/*
 * Acts as a finger by handing Input one pointer event and then running one engine step, so the
 * game reacts within an ordinary frame. Taps and drags are built from these single steps, and
 * tapping an object first turns it into a screen point. No state is kept here, so a caller using
 * the single steps has to pair each Down with an Up.
 */
#include "platform/ui/PointerDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/EngineConfig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sc {

double PointerDriver::step() {
  // A zero or negative configured step becomes 1/60 s, which also keeps the division in Drag
  // valid.
  const double s = EngineConfig::Current().fixedStep;
  return s > 0 ? s : 1.0 / 60.0;
}

void PointerDriver::Down(Vec2 p) {
  Input::PointerDown(p);
  Engine::Step(step());
}

void PointerDriver::MoveTo(Vec2 p) {
  Input::PointerMove(p);
  Engine::Step(step());
}

void PointerDriver::Up(Vec2 p) {
  Input::PointerUp(p);
  Engine::Step(step());
}

void PointerDriver::Hold() { Engine::Step(step()); }

void PointerDriver::TapAt(Vec2 p) {
  Down(p);
  Up(p);
}

Vec2 PointerDriver::ScreenPointOf(GameObject& obj) {
  Canvas::ForceUpdateCanvases();
  if (auto* rt = dynamic_cast<RectTransform*>(&obj.transform())) {
    Camera* cam = nullptr;
    // The root canvas's camera is preferred; the main camera stands in without a canvas or when
    // the canvas has none.
    if (Canvas* cv = obj.GetComponentInParent<Canvas>()) cam = cv->rootCanvas()->eventCamera();
    if (!cam) cam = Camera::main();
    if (!cam) return {};
    return cam->WorldToScreenPoint(rt->TransformPoint(Vec3(rt->rect().center()))).xy();
  }
  Camera* cam = Camera::main();
  return cam ? cam->WorldToScreenPoint(obj.transform().position()).xy() : Vec2{};
}

bool PointerDriver::TapObject(std::string_view nameOrPath) {
  GameObject* obj = GameObject::Find(nameOrPath);
  if (!obj) {
    Log::Error(Log::Format("PointerDriver: no active object \"", nameOrPath, "\" to tap"));
    return false;
  }
  TapObject(*obj);
  return true;
}

void PointerDriver::TapObject(GameObject& obj) { TapAt(ScreenPointOf(obj)); }

void PointerDriver::Drag(const std::vector<Vec2>& points, float secondsPerStep) {
  if (points.empty()) return;
  Down(points.front());
  // With a 1/60 s step, 0.1 s gives 6 frames; 0 s still gives one, which jumps straight to the
  // next point.
  const int frames = std::max(1, static_cast<int>(std::lround(secondsPerStep / step())));
  for (size_t i = 1; i < points.size(); ++i) {
    const Vec2 a = points[i - 1], b = points[i];
    for (int f = 1; f <= frames; ++f) {
      const float t = static_cast<float>(f) / frames;
      MoveTo(a + (b - a) * t);
    }
  }
  Up(points.back());
}

}  // namespace sc
