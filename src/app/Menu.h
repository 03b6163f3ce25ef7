#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sc {
class Animator;
class CanvasGroup;
}  // namespace sc

/// One pop-up panel: plays its open and close animations and holds input while they run.
/// The panel's animator has the triggers "tOpen" and "tClose"; the open clip ends with the
/// event "MenuOpened", the close clip with "MenuClosed".
class Menu : public sc::Behaviour {
 public:
  sc::Ref<sc::Animator> _animtor;
  sc::Ref<sc::CanvasGroup> BlockAll;

  void Awake() override;
  void OnEnable() override;

  void OpenMenu();
  void CloseMenu();
  /// End of the open animation: input free again.
  void MenuOpened();
  /// End of the close animation: input free again, the panel switches itself off.
  void MenuClosed();
  void ResetObject();
  /// Switches off the active object of that name, if there is one.
  void DisableObject(std::string gameObjectName);
  /// Between CloseMenu and the next OpenMenu.
  bool IsClosing() const { return closing_; }

  const sc::MessageTable& Messages() const override;

 private:
  void SetBlock(bool block);
  bool closing_ = false;
};
