/*
 * Turns pointer events into a pressed look and a clickable state, with the flags carried from one
 * event to the next.
 */
#include "ui/ButtonControll.h"

#include "platform/core/GameObject.h"

void ButtonControll::Start() {
  anim = GetComponent<sc::Animator>();
  btn = GetComponent<sc::Button>();
}

void ButtonControll::SetPressedLook(bool pressed) {
  if (anim) anim->SetBool("bPointerIn", pressed);
}

void ButtonControll::OnPointerDown(sc::PointerEventData&) {
  const bool interactable = btn && btn->interactable;
  // A slide-off leaves the button non-interactable, so changeInteractable must let the next press
  // through; bPointerUp refuses another press before the release.
  if (!(changeInteractable || interactable) || !bPointerUp) return;
  if (btn) btn->interactable = true;
  bPointerIn = true;
  bPointerUp = false;
  SetPressedLook(true);
}

void ButtonControll::OnPointerUp(sc::PointerEventData&) {
  bPointerIn = false;
  bPointerUp = true;
  SetPressedLook(false);
}

void ButtonControll::OnPointerExit(sc::PointerEventData&) {
  bPointerIn = false;
  SetPressedLook(false);
  if (changeInteractable) {
    if (btn) btn->interactable = false;
    if (anim) anim->SetTrigger("Highlighted");
  }
}
