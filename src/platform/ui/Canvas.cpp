/*
 * Places screen-space canvases in front of their camera and draws the UI tree below each canvas.
 * Enabling and disabling keep the runtime's canvas list, the render layer registration and a
 * global structure version in step. UpdateRootTransform turns the camera's pixel size and the
 * scaler's factor into the root's size, position and scale; it runs on Awake and OnEnable, from
 * ForceUpdateCanvases and again before drawing. RenderWith then walks the objects through
 * DrawNode, which hands world rects and alpha down the tree and keeps the clip rects of the shared
 * DrawContext balanced.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WorldRectCache.h"

namespace sc {
namespace {
struct EnabledCanvases {
  std::vector<Canvas*> v;
};
std::vector<Canvas*>& Enabled() { return Runtime::Get().Module<EnabledCanvases>().v; }
uint64_t g_structureVersion = 1;
uint64_t g_nextEnable = 1;

void Forget(Canvas* c) {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

Canvas::Canvas(const Canvas& o)
    : Component(o),
      RenderLayer(o),
      renderMode(o.renderMode),
      worldCamera(o.worldCamera),
      planeDistance(o.planeDistance),
      sortingOrder(o.sortingOrder),
      overrideSorting(o.overrideSorting),
      referencePixelsPerUnit(o.referencePixelsPerUnit),
      scaleFactor_(o.scaleFactor_) {}

// Repeats the cleanup of OnDisable, so the list holds no dangling pointer if the canvas dies while
// still listed. Forget does nothing for a canvas that isn't in the list.
Canvas::~Canvas() {
  Forget(this);
  RenderLayer::Unregister(this);
  ++g_structureVersion;
}

uint64_t Canvas::structureVersion() { return g_structureVersion; }
const std::vector<Canvas*>& Canvas::AllEnabled() { return Enabled(); }

void Canvas::Awake() { UpdateRootTransform(); }

void Canvas::OnEnable() {
  // Enabling a canvas that is already listed keeps its place and its order number.
  if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) {
    Enabled().push_back(this);
    enableOrder_ = g_nextEnable++;
  }
  RenderLayer::Register(this);
  ++g_structureVersion;
  UpdateRootTransform();
}

void Canvas::OnDisable() {
  Forget(this);
  RenderLayer::Unregister(this);
  ++g_structureVersion;
}

void Canvas::OnTransformParentChanged() { ++g_structureVersion; }

bool Canvas::isRootCanvas() const {
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  // `root` is overwritten on the way up, so the topmost enabled canvas wins, not the nearest.
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->enabled()) root = c;
  return root;
}

Canvas& Canvas::sortingCanvas() {
  if (overrideSorting) return *this;
  for (const GameObject* g = gameObject().parent(); g; g = g->parent())
    for (Canvas* c : g->GetComponents<Canvas>())
      if (c->enabled() && (c->overrideSorting || c->isRootCanvas())) return *c;
  return *this;
}

Camera* Canvas::eventCamera() const {
  if (Camera* c = worldCamera.get(); c && c->isActiveAndEnabled()) return c;
  return Camera::main();
}

float Canvas::PixelsPerUIUnit(const Camera& camera) const {
  const float worldPerUI = const_cast<Canvas*>(this)->rootCanvas()->transform().lossyScale().y;
  // With orthographicSize 5, a target 1920 pixels high shows 10 world units at 192 pixels each. A
  // world scale of 10 / 1920 per UI unit then gives 1 pixel per UI unit.
  const float pixelsPerWorld = camera.orthographicSize > 0 ? camera.pixelHeight() / (2 * camera.orthographicSize) : 1.0f;
  const float p = std::fabs(worldPerUI) * pixelsPerWorld;
  return p > 0 ? p : 1.0f;
}

void Canvas::UpdateRootTransform() {
  if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  Camera* cam = eventCamera();
  if (!rt || !cam) return;
  const Vec2 pixels{static_cast<float>(std::max(1, cam->pixelWidth())), static_cast<float>(std::max(1, cam->pixelHeight()))};
  const auto* scaler = GetComponent<CanvasScaler>();
  scaleFactor_ = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(pixels) : 1.0f;
  if (scaleFactor_ <= 0) scaleFactor_ = 1.0f;
  // A 540x1200 screen with a factor of 0.5 gives a rect of 1080x2400 UI units. With
  // orthographicSize 5 the height spans 10 world units, so one UI unit is 10 / 2400 of a world
  // unit.
  const Vec2 uiSize = pixels / scaleFactor_;
  const float worldPerUI = 2 * cam->orthographicSize / uiSize.y;
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(uiSize);
  const Vec3 camPos = cam->transform().position();
  rt->SetPosition({camPos.x, camPos.y, camPos.z + planeDistance});
  rt->SetRotation(cam->transform().rotation());
  // The parent's scale is divided out, so the canvas ends up at worldPerUI in the world under a
  // scaled parent too. A zero scale can't be divided out and is ignored.
  const Vec2 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vec2{1, 1};
  rt->SetLocalScale({parentScale.x != 0 ? worldPerUI / parentScale.x : worldPerUI,
                     parentScale.y != 0 ? worldPerUI / parentScale.y : worldPerUI, 1});
}

void Canvas::ForceUpdateCanvases() {
  // Copies: a layout pass must not trip over a canvas list that changes under it.
  const std::vector<Canvas*> canvases = Enabled();
  for (Canvas* c : canvases) c->UpdateRootTransform();
  GridLayoutGroup::LayoutAll();
}

bool Canvas::DrawsWith(const Camera& camera) const {
  if (renderMode == RenderMode::WorldSpace) return camera.Sees(gameObject().layer());
  return eventCamera() == &camera;
}

void Canvas::RenderWith(Camera& camera, DrawContext& ctx) {
  if (!isActiveAndEnabled()) return;
  // Nested canvases that keep their parent's sorting are drawn inside the parent's pass.
  if (!overrideSorting && !isRootCanvas()) return;
  // The root decides which camera draws a nested canvas; the nested canvas's own mode and camera
  // play no part.
  if (!rootCanvas()->DrawsWith(camera)) return;
  // Must come before the world rect is taken below, or the tree would be drawn at the previous
  // placement.
  rootCanvas()->UpdateRootTransform();
  const GameObject* parent = gameObject().parent();
  // Only the alpha from above is passed in. DrawNode applies the groups on this object itself, and
  // including them here would count them twice.
  DrawNode(gameObject(), WorldRectCache::Of(gameObject()), parent ? CanvasGroup::InheritedAlpha(*parent) : 1.0f, ctx, true);
}

void Canvas::DrawNode(GameObject& obj, const WorldRect& where, float alpha, DrawContext& ctx, bool isSelf) {
  if (!obj.activeInHierarchy()) return;
  const auto& comps = obj.components();
  // A nested canvas that overrides the sorting gets its own RenderWith pass, so drawing it here
  // too would show it twice. isSelf exempts the canvas whose pass this is.
  if (!isSelf)
    for (auto& c : comps)
      if (auto* nested = dynamic_cast<Canvas*>(c.get()); nested && nested->enabled() && nested->overrideSorting) return;
  int clips = 0;
  // Groups and masks first: they apply to every graphic of their object.
  for (auto& c : comps) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    } else if (auto* m = dynamic_cast<RectMask2D*>(c.get())) {
      ctx.PushClipRect(m->ScreenRect(ctx.camera()));
      ++clips;
    }
  }
  if (alpha > 0) {
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->enabled()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c)) {
        g->DrawWithAlpha(ctx, alpha, &where);
      } else if (auto* d = dynamic_cast<Drawable*>(c); d && c != this) {
        d->Draw(ctx);
      }
    }
    const auto& children = obj.children();
    for (size_t i = 0; i < children.size(); ++i) {
      GameObject& child = *children[i];
      if (child.activeInHierarchy()) DrawNode(child, where.Child(child.transform()), alpha, ctx, false);
    }
  }
  // Pops exactly what this object pushed, after its children are drawn, so its masks clip the
  // subtree but not its siblings. A return between the pushes and this loop would leave the clip
  // stack unbalanced.
  for (int i = 0; i < clips; ++i) ctx.PopClipRect();
}

}  // namespace sc
