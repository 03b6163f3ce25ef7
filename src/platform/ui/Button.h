#pragma once
// A tappable control with a click event and a visual state.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UIEvent.h"

namespace sc {

class GameObject;
class Graphic;

/// Tints of the target graphic per state (multiplied over its colour, not written into it).
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
  Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float colorMultiplier = 1.0f;
  /// Seconds of unscaled time.
  float fadeDuration = 0.1f;
};

/// Animator triggers fired per state with the Animation transition.
struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string disabledTrigger = "Disabled";
};

/// Clicks when the pointer goes down and comes up on it while it is interactable (its own
/// flag and every canvas group above it). Listeners run in the order they were added.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
 public:
  enum class Transition { None, ColorTint, Animation };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Button() = default;
  Button(const Button& other);

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  AnimationTriggers animationTriggers;
  /// The graphic the tint applies to; the graphic of the button's own object when unset.
  Ref<Graphic> targetGraphic;
  UIEvent onClick;

  /// Its own flag and the canvas groups agree.
  bool IsInteractable() const;
  State currentState() const { return state_; }

  /// How the Animation transition reaches an Animator (platform/anim installs it): resets
  /// the other triggers of `all` and sets `fire` on the animator of `obj`.
  using AnimatorTriggerHook = std::function<void(GameObject& obj, const std::string& fire, const AnimationTriggers& all)>;
  static void SetAnimatorTriggerHook(AnimatorTriggerHook hook);

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  State Evaluate() const;
  void Refresh();
  void Transit(State s, bool instant);

  bool pointerDown_ = false;
  bool pointerInside_ = false;
  State state_ = State::Normal;
  bool stateShown_ = false;
};

}  // namespace sc
