/*
 * Keeps the list of enabled graphics and gives each one its canvas lookup, hit checks, tint fade
 * and drawing entry. A draw stores the element's placement in where_, works out the final colour
 * and hands over to the subclass's DrawGraphic, which reads that placement back through the
 * protected helpers. A fade needs no update per frame: the tint is computed from the clock
 * whenever it is asked for.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ICanvasRaycastFilter.h"
#include "platform/ui/RectTransform.h"

namespace sc {
namespace {
std::vector<Graphic*>& Registry() {
  // Never destroyed: scenes that outlive static destruction still unregister safely.
  static auto* v = new std::vector<Graphic*>();
  return *v;
}
}  // namespace

// The copy takes the source's target tint with no fade running, so it never starts halfway. slot_
// is left at -1, which lets the copy register itself when it is enabled.
Graphic::Graphic(const Graphic& o)
    : Component(o),
      Drawable(o),
      color(o.color),
      raycastTarget(o.raycastTarget),
      material(o.material),
      tintFrom_(o.tintTo_),
      tintTo_(o.tintTo_) {}

Graphic::~Graphic() { Unregister(); }

const std::vector<Graphic*>& Graphic::AllEnabled() { return Registry(); }

void Graphic::OnEnable() {
  if (slot_ >= 0) return;
  slot_ = static_cast<int>(Registry().size());
  Registry().push_back(this);
}

void Graphic::OnDisable() { Unregister(); }

// Runs from both OnDisable and the destructor; slot_ at -1 makes the second call do nothing.
// Removing slot 1 of 4 moves the last entry from 3 to 1, and that entry's own slot_ must be
// updated or its later removal would miss.
void Graphic::Unregister() {
  if (slot_ < 0) return;
  auto& v = Registry();
  // Swap-remove: the registry's order means nothing, hits are sorted by the hierarchy.
  if (slot_ < static_cast<int>(v.size()) && v[slot_] == this) {
    v[slot_] = v.back();
    v[slot_]->slot_ = slot_;
    v.pop_back();
  }
  slot_ = -1;
}

void Graphic::OnTransformParentChanged() { canvasVersion_ = 0; }

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const {
  // A search that finds no canvas is cached as well, so it is not repeated until the structure
  // version changes.
  if (canvasVersion_ != Canvas::structureVersion()) {
    canvas_ = nullptr;
    for (const GameObject* g = &gameObject(); g; g = g->parent())
      if (Canvas* c = g->GetComponent<Canvas>()) {
        canvas_ = c;
        break;
      }
    canvasVersion_ = Canvas::structureVersion();
  }
  return canvas_.get();
}

bool Graphic::RectContainsScreenPoint(Vec2 sp, const Camera* cam) const {
  const RectTransform* rt = rectTransform();
  if (!rt || !cam) return false;
  return rt->ContainsWorldPoint(cam->ScreenToWorldPoint({sp.x, sp.y, 0}));
}

// Checks the vetoes only, not whether the point lies in the rect; RectContainsScreenPoint does
// that.
bool Graphic::Raycast(Vec2 sp, const Camera* cam) const {
  if (!isActiveAndEnabled()) return false;
  bool ignoreParentGroups = false;
  for (const GameObject* g = &gameObject(); g; g = g->parent()) {
    bool continueUp = true;
    for (auto& comp : g->components()) {
      Component* c = comp.get();
      // The flag stops the walk only after this object's remaining components have been asked, so
      // filters beside the canvas still count.
      if (auto* cv = dynamic_cast<Canvas*>(c); cv && cv->enabled() && cv->overrideSorting) continueUp = false;
      if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
        // A group with ignoreParentGroups silences the groups met after it, but not the raycast
        // filters further up.
        if (!group->enabled() || ignoreParentGroups) continue;
        // An enabled group with blocksRaycasts off rejects the hit for everything below it.
        if (!group->blocksRaycasts) return false;
        if (group->ignoreParentGroups) ignoreParentGroups = true;
        continue;
      }
      if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c)) {
        if (!c->isActiveAndEnabled()) continue;
        if (!filter->IsRaycastLocationValid(sp, cam)) return false;
      }
    }
    if (!continueUp) break;
  }
  return true;
}

Color Graphic::canvasTint() const {
  // Also keeps a zero duration out of the division below. With a duration of 0.2, a call 0.05
  // seconds after the start gives t = 0.25.
  if (fadeDuration_ <= 0) return tintTo_;
  const double now = fadeUnscaled_ ? Time::unscaledTime() : Time::timeAsDouble();
  const float t = static_cast<float>((now - fadeStart_) / fadeDuration_);
  return t >= 1 ? tintTo_ : Color::Lerp(tintFrom_, tintTo_, t);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
  // The tint must be read before the fade fields change: a fade begun in the middle of another
  // then continues from the colour on show instead of jumping.
  const Color now = canvasTint();
  if (!useAlpha) target.a = now.a;
  tintFrom_ = now;
  tintTo_ = target;
  fadeDuration_ = duration > 0 ? duration : 0;
  fadeUnscaled_ = ignoreTimeScale;
  // The start time has to come from the same clock that canvasTint picks through fadeUnscaled_.
  fadeStart_ = ignoreTimeScale ? Time::unscaledTime() : Time::timeAsDouble();
}

void Graphic::DrawWithAlpha(DrawContext& ctx, float groupAlpha, const WorldRect* where) {
  // Set before DrawGraphic, because drawRect, drawMatrix and WorldCornersOf all read it.
  where_ = where ? *where : WorldRectCache::Of(gameObject());
  if (!where_.isRect) return;
  Color c = color * canvasTint();
  c.a *= groupAlpha;
  if (c.a <= 0) return;
  DrawGraphic(ctx, c);
}

void Graphic::Draw(DrawContext& ctx) { DrawWithAlpha(ctx, CanvasGroup::InheritedAlpha(gameObject())); }

// The corners go round the rect from its minimum x and y, with x advancing first. Each is
// transformed separately, so rotation and skew are kept.
void Graphic::WorldCornersOf(const Rect& r, Vec2 out[4]) const {
  const Affine& m = where_.world;
  out[0] = m.Apply({r.x, r.y, 0}).xy();
  out[1] = m.Apply({r.x + r.width, r.y, 0}).xy();
  out[2] = m.Apply({r.x + r.width, r.y + r.height, 0}).xy();
  out[3] = m.Apply({r.x, r.y + r.height, 0}).xy();
}

}  // namespace sc
