/*
 * Turns pointer events and the interactable flags into one of four visual states and shows it as a
 * tint or an animator trigger. The down, up, enter and exit handlers only record two flags and
 * call Refresh, which evaluates the state and starts a transition when it differs from the one
 * shown. LateUpdate makes the same check, so a change of `interactable` or of a canvas group above
 * is picked up without any notification. Clicks take a separate path: OnPointerClick checks the
 * flags afresh and invokes onClick.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace sc {
namespace {
// Set by the animation module of the same runtime.
struct TriggerHook {
  Button::AnimatorTriggerHook hook;
};
Button::AnimatorTriggerHook& Hook() { return Runtime::Get().Module<TriggerHook>().hook; }
}  // namespace

// Copies the settings only. The pointer flags and the shown state keep their defaults, so a copy
// made while the original is held down doesn't start out pressed.
Button::Button(const Button& o)
    : Component(o),
      IPointerDownHandler(o),
      IPointerUpHandler(o),
      IPointerEnterHandler(o),
      IPointerExitHandler(o),
      IPointerClickHandler(o),
      interactable(o.interactable),
      transition(o.transition),
      colors(o.colors),
      animationTriggers(o.animationTriggers),
      targetGraphic(o.targetGraphic),
      onClick(o.onClick) {}

void Button::SetAnimatorTriggerHook(AnimatorTriggerHook hook) { Hook() = std::move(hook); }

bool Button::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnEnable() {
  stateShown_ = false;
  Transit(Evaluate(), true);
}

void Button::OnDisable() {
  pointerDown_ = pointerInside_ = false;
  // A disabled button leaves its graphic untinted, as if it had no transition.
  if (transition == Transition::ColorTint)
    if (Graphic* g = targetGraphic.get()) g->CrossFadeColor(Color::White(), 0, true, true);
  stateShown_ = false;
}

void Button::LateUpdate() { Refresh(); }

void Button::Refresh() {
  const State s = Evaluate();
  if (s != state_ || !stateShown_) Transit(s, false);
}

// The order of the tests decides: Disabled wins over the pointer, and a press that slides off the
// button shows Normal. pointerDown_ stays set meanwhile, so sliding back shows Pressed again.
Button::State Button::Evaluate() const {
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Button::Transit(State s, bool instant) {
  state_ = s;
  stateShown_ = true;
  if (transition == Transition::ColorTint) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (s) {
      case State::Highlighted: c = colors.highlightedColor; break;
      case State::Pressed: c = colors.pressedColor; break;
      case State::Disabled: c = colors.disabledColor; break;
      case State::Normal: break;
    }
    // The multiplier scales alpha as well: with 2, the default disabled tint asks for an alpha of
    // 1.004.
    const float k = colors.colorMultiplier;
    g->CrossFadeColor({c.r * k, c.g * k, c.b * k, c.a * k}, instant ? 0.0f : colors.fadeDuration, true, true);
  } else if (transition == Transition::Animation) {
    if (!Hook()) return;
    const std::string* t = &animationTriggers.normalTrigger;
    switch (s) {
      case State::Highlighted: t = &animationTriggers.highlightedTrigger; break;
      case State::Pressed: t = &animationTriggers.pressedTrigger; break;
      case State::Disabled: t = &animationTriggers.disabledTrigger; break;
      case State::Normal: break;
    }
    Hook()(gameObject(), *t, animationTriggers);
  }
}

void Button::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  Refresh();
}

void Button::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  Refresh();
}

void Button::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  Refresh();
}

void Button::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  Refresh();
}

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace sc
