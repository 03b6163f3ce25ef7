/*
 * Switches a panel's input block on and off around its animator triggers. OpenMenu and CloseMenu
 * raise the block and fire a trigger; the clips' events then call MenuOpened or MenuClosed, which
 * lower it, so a clip without its event leaves input held.
 */
#include "app/Menu.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void Menu::Awake() {
  _animtor = GetComponent<sc::Animator>();
  if (auto* rt = dynamic_cast<sc::RectTransform*>(&transform())) {
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
}

void Menu::OnEnable() {
  if (BlockAll) return;
  if (sc::GameObject* panel = sc::GameObject::Find("Canvas/BlockAll")) BlockAll = panel->GetComponent<sc::CanvasGroup>();
}

void Menu::SetBlock(bool block) {
  // Tries again by bare name when OnEnable found no panel under "Canvas"; once found, the panel is
  // kept.
  if (!BlockAll)
    if (sc::GameObject* panel = sc::GameObject::Find("BlockAll")) BlockAll = panel->GetComponent<sc::CanvasGroup>();
  if (BlockAll) BlockAll->blocksRaycasts = block;
  else if (block) sc::Log::Warning("Menu \"" + gameObject().name() + "\": no \"BlockAll\" panel to hold input");
}

void Menu::OpenMenu() {
  // ParentalGate reads this through IsClosing to tell an open panel from one still playing its
  // close clip.
  closing_ = false;
  if (!_animtor) _animtor = GetComponent<sc::Animator>();
  if (_animtor) {
    _animtor->SetTrigger("tOpen");
    // Drops a close request the animator has not used yet, which could otherwise shut the panel
    // right after it opens.
    _animtor->ResetTrigger("tClose");
  }
  SetBlock(true);
}

void Menu::CloseMenu() {
  closing_ = true;
  if (!_animtor) _animtor = GetComponent<sc::Animator>();
  if (_animtor) {
    _animtor->SetTrigger("tClose");
    _animtor->ResetTrigger("tOpen");
  }
  SetBlock(true);
}

void Menu::MenuOpened() { SetBlock(false); }

void Menu::MenuClosed() {
  SetBlock(false);
  ResetObject();
}

void Menu::ResetObject() { gameObject().SetActive(false); }

void Menu::DisableObject(std::string gameObjectName) {
  if (sc::GameObject* obj = sc::GameObject::Find(gameObjectName)) obj->SetActive(false);
}

const sc::MessageTable& Menu::Messages() const {
  // "MenuOpened" and "MenuClosed" must keep the spelling used by the clips' events.
  static const sc::MessageTable t = sc::MessageTable::For<Menu>()
                                        .Handler("OpenMenu", &Menu::OpenMenu)
                                        .Handler("CloseMenu", &Menu::CloseMenu)
                                        .Handler("MenuOpened", &Menu::MenuOpened)
                                        .Handler("MenuClosed", &Menu::MenuClosed)
                                        .Handler("ResetObject", &Menu::ResetObject)
                                        .Handler("DisableObject", &Menu::DisableObject);
  return t;
}
