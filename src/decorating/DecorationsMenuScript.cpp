#include "decorating/DecorationsMenuScript.h"

#include "platform/core/GameObject.h"

void DecorationsMenuScript::Start() {
  animDecorations = GetComponent<sc::Animator>();
  if (CottonBag) CottonBag->color = sc::Color(1, 1, 1, 0);
  if (Bow) Bow->color = sc::Color(1, 1, 1, 0);
}

void DecorationsMenuScript::ShowBotttomMenu() {
  if (animDecorations) animDecorations->Play("ShowDecorationsBottom");
}

void DecorationsMenuScript::ChangeBottomMenu(int menuNo) {
  MenuNo = menuNo;
  if (animDecorations) animDecorations->Play("ShowDecorationsBottom" + std::to_string(menuNo));
  bTopMenuVisible = false;
  selectedGroup = 0;
}

const sc::MessageTable& DecorationsMenuScript::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<DecorationsMenuScript>()
                                        .Handler("ShowBotttomMenu", &DecorationsMenuScript::ShowBotttomMenu)
                                        .Handler("ChangeBottomMenu", &DecorationsMenuScript::ChangeBottomMenu);
  return t;
}
