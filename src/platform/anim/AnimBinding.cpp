/*
 * Turns one sampled curve value into a change on a game object. A property is first resolved to
 * the component that holds it, and that pointer is then handed back in with each value, so the
 * lookup and the write must agree on the property. Transform values, the active flag and custom
 * setters work from the object itself and ignore the pointer. Sprites take a separate path with
 * their own target lookup, since they are swapped whole rather than set from a number.
 */
#include "platform/anim/AnimBinding.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sc {
namespace {
// Any property other than red, green or blue lands in alpha, so callers must pass colour
// properties only.
void SetChannel(Color& c, AnimProperty p, float v) {
  switch (p) {
    case AnimProperty::ColorR: c.r = v; break;
    case AnimProperty::ColorG: c.g = v; break;
    case AnimProperty::ColorB: c.b = v; break;
    default: c.a = v; break;
  }
}
}  // namespace

// Anchored positions count as needing a component because a plain Transform has none. For the
// properties answering false, ComponentFor falls back to the object's transform and so never gives
// null.
bool AnimBinding::NeedsComponent(AnimProperty p) {
  switch (p) {
    case AnimProperty::AnchoredPositionX:
    case AnimProperty::AnchoredPositionY:
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA:
    case AnimProperty::CanvasGroupAlpha:
    case AnimProperty::FillAmount:
      return true;
    default:
      return false;
  }
}

Component* AnimBinding::ComponentFor(GameObject& obj, AnimProperty p) {
  switch (p) {
    case AnimProperty::AnchoredPositionX:
    case AnimProperty::AnchoredPositionY:
      return dynamic_cast<RectTransform*>(&obj.transform());
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA:
      // A Graphic wins when the object also has a SpriteRenderer; only one of them is tinted.
      if (auto* g = obj.GetComponent<Graphic>()) return g;
      return obj.GetComponent<SpriteRenderer>();
    case AnimProperty::CanvasGroupAlpha: return obj.GetComponent<CanvasGroup>();
    case AnimProperty::FillAmount: return obj.GetComponent<Image>();
    default: return &obj.transform();
  }
}

const char* AnimBinding::ComponentName(AnimProperty p) {
  switch (p) {
    case AnimProperty::AnchoredPositionX:
    case AnimProperty::AnchoredPositionY: return "RectTransform";
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA: return "graphic or sprite renderer";
    case AnimProperty::CanvasGroupAlpha: return "CanvasGroup";
    case AnimProperty::FillAmount: return "Image";
    default: return "Transform";
  }
}

// The component must come from ComponentFor for this same property and be non-null: the anchored
// position, group alpha and fill cases cast it unchecked.
void AnimBinding::Write(GameObject& obj, Component* component, const ClipCurve& curve, float v) {
  Transform& t = obj.transform();
  switch (curve.property) {
    // Reading the whole vector back first keeps the other axes, so separate X and Y curves can
    // move one object without undoing each other.
    case AnimProperty::LocalPositionX: { Vec3 p = t.localPosition(); p.x = v; t.SetLocalPosition(p); break; }
    case AnimProperty::LocalPositionY: { Vec3 p = t.localPosition(); p.y = v; t.SetLocalPosition(p); break; }
    case AnimProperty::LocalPositionZ: { Vec3 p = t.localPosition(); p.z = v; t.SetLocalPosition(p); break; }
    case AnimProperty::AnchoredPositionX:
    case AnimProperty::AnchoredPositionY: {
      auto* rt = static_cast<RectTransform*>(component);
      Vec2 a = rt->anchoredPosition();
      (curve.property == AnimProperty::AnchoredPositionX ? a.x : a.y) = v;
      rt->SetAnchoredPosition(a);
      break;
    }
    case AnimProperty::LocalScaleX: { Vec3 s = t.localScale(); s.x = v; t.SetLocalScale(s); break; }
    case AnimProperty::LocalScaleY: { Vec3 s = t.localScale(); s.y = v; t.SetLocalScale(s); break; }
    case AnimProperty::LocalScaleZ: { Vec3 s = t.localScale(); s.z = v; t.SetLocalScale(s); break; }
    case AnimProperty::LocalScale: t.SetLocalScale({v, v, v}); break;
    case AnimProperty::LocalRotationZ: t.SetLocalRotation(v); break;
    case AnimProperty::ColorR:
    case AnimProperty::ColorG:
    case AnimProperty::ColorB:
    case AnimProperty::ColorA:
      // The component's type is tested here because ComponentFor may have returned either kind;
      // null matches neither and nothing is written.
      if (auto* g = dynamic_cast<Graphic*>(component)) SetChannel(g->color, curve.property, v);
      else if (auto* s = dynamic_cast<SpriteRenderer*>(component)) SetChannel(s->color, curve.property, v);
      break;
    case AnimProperty::CanvasGroupAlpha: static_cast<CanvasGroup*>(component)->alpha = v; break;
    // A curve passing from 0 to 1 switches the object on at the halfway value: 0.49 is off, 0.5 is
    // on.
    case AnimProperty::Active: obj.SetActive(v >= 0.5f); break;
    // A curve that overshoots, say to 1.2, is held at 1.
    case AnimProperty::FillAmount: static_cast<Image*>(component)->fillAmount = Clamp01(v); break;
    case AnimProperty::Custom:
      if (curve.setter) curve.setter(obj, v);
      break;
  }
}

Component* AnimBinding::SpriteTarget(GameObject& obj) {
  if (auto* i = obj.GetComponent<Image>()) return i;
  return obj.GetComponent<SpriteRenderer>();
}

void AnimBinding::WriteSprite(Component& target, const std::shared_ptr<Sprite>& sprite) {
  if (auto* i = dynamic_cast<Image*>(&target)) {
    // An unchanged sprite is not assigned again; a null one is stored like any other and clears
    // the picture.
    if (i->sprite != sprite) i->sprite = sprite;
  } else if (auto* s = dynamic_cast<SpriteRenderer*>(&target)) {
    if (s->sprite != sprite) s->sprite = sprite;
  }
}

}  // namespace sc
