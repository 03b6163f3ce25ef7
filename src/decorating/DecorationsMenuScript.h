#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

/// The decoration menu of the decorating phases. For now it only carries the images the
/// candy is handed over with and answers the calls of the phase controller; the item strip,
/// placing and unlocking come with the decorating work.
class DecorationsMenuScript : public sc::Behaviour {
 public:
  sc::Ref<sc::Animator> animDecorations;
  sc::Ref<sc::Image> Background;
  sc::Ref<sc::Image> CottonBag;
  sc::Ref<sc::Image> Bow;
  int MenuNo = 1;
  int selectedGroup = 0;
  bool bTopMenuVisible = false;

  void Start() override;
  void ShowBotttomMenu();
  void ChangeBottomMenu(int menuNo);
  void EndWatchingVideoDecoration() {}
  const sc::MessageTable& Messages() const override;
};
