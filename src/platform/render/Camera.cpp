/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list, from which main and allCameras choose by flag, depth
 * and enable order. The conversions share one orthographic model: half the height is
 * orthographicSize, and half the width is that times the aspect of the target texture or screen.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"

namespace sc {
namespace {
struct EnabledCameras {
  std::vector<Camera*> v;
};
std::vector<Camera*>& Enabled() { return Runtime::Get().Module<EnabledCameras>().v; }
uint64_t g_nextEnable = 1;

Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad;
  const float c = std::cos(r), s = std::sin(r);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
}  // namespace

// enableOrder_ is left out: the copy gets its own number when it is enabled.
Camera::Camera(const Camera& o)
    : Component(o),
      orthographicSize(o.orthographicSize),
      backgroundColor(o.backgroundColor),
      clearFlags(o.clearFlags),
      cullingMask(o.cullingMask),
      depth(o.depth),
      targetTexture(o.targetTexture),
      isMain(o.isMain) {}

Camera::~Camera() {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// The search keeps a camera from being listed twice. Enabling it again after a disable gives a
// new, higher number.
void Camera::OnEnable() {
  auto& v = Enabled();
  if (std::find(v.begin(), v.end(), this) == v.end()) {
    enableOrder_ = g_nextEnable++;
    v.push_back(this);
  }
}

void Camera::OnDisable() {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Sorts a copy, lowest depth first, so the caller may enable or disable cameras while walking the
// result.
std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = Enabled();
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->enableOrder_ < b->enableOrder_;
  });
  return out;
}

// Among several marked cameras the one enabled earliest wins; null if there is none.
Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Enabled())
    if (c->isMain && c->isActiveAndEnabled() && (!best || c->enableOrder_ < best->enableOrder_)) best = c;
  return best;
}

void Camera::Render() {
  Renderer* r = Renderer::Current();
  if (!r) {
    static bool told = false;
    if (!told) Log::Error("Camera::Render: no renderer (RenderModule::Install was not called); nothing drawn");
    told = true;
    return;
  }
  r->RenderCamera(*this);
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const {
  const int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / h : 1.0f;
}

// Undoes the camera's position and rotation, then scales so that the view spans 0 to 1. With size
// 5 and aspect 2 the view is 20 wide, so a point 5 to the right of an unturned camera gets x = 5 /
// 20 + 0.5 = 0.75. z is the distance from the camera along z.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Vec3 cam = transform().position();
  const Vec2 d = Rotate({world.x - cam.x, world.y - cam.y}, -transform().rotation());
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  return {d.x / (2 * halfW) + 0.5f, d.y / (2 * halfH) + 0.5f, world.z - cam.z};
}

// Exact reverse of WorldToViewportPoint: scale first, then rotate, then add the position.
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const Vec3 cam = transform().position();
  const float halfH = orthographicSize, halfW = orthographicSize * aspect();
  const Vec2 d = Rotate({(v.x - 0.5f) * 2 * halfW, (v.y - 0.5f) * 2 * halfH}, transform().rotation());
  return {cam.x + d.x, cam.y + d.y, cam.z + v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

// The minimum of 1 avoids dividing by zero when the target has no size.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const float w = static_cast<float>(std::max(1, pixelWidth())), h = static_cast<float>(std::max(1, pixelHeight()));
  return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

}  // namespace sc
