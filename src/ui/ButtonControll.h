#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandlers.h"

/// Drives a button's press animation (bool "bPointerIn") from the pointer. With
/// changeInteractable, a finger that slides off a pressed button leaves it non-interactable
/// (and fires "Highlighted") until the next press on it, so the slide-off never clicks.
class ButtonControll : public sc::Behaviour,
                       public sc::IPointerDownHandler,
                       public sc::IPointerUpHandler,
                       public sc::IPointerExitHandler {
 public:
  bool changeInteractable = true;
  bool bPointerIn = false;
  /// The last press has been released.
  bool bPointerUp = true;
  sc::Ref<sc::Animator> anim;
  sc::Ref<sc::Button> btn;

  void Start() override;
  void OnPointerDown(sc::PointerEventData& data) override;
  void OnPointerUp(sc::PointerEventData& data) override;
  void OnPointerExit(sc::PointerEventData& data) override;

 private:
  void SetPressedLook(bool pressed);
};
