#pragma once
#include "platform/core/Behaviour.h"
#include "platform/ui/CanvasGroup.h"

/// The input blocker: one full-screen panel, "BlockAll", whose canvas group swallows every
/// tap while the game animates. Switched at once or after a delay.
class BlockClicks : public sc::Behaviour {
 public:
  static inline sc::Ref<BlockClicks> Instance;
  sc::Ref<sc::CanvasGroup> BlockAll;

  void Awake() override;
  void SetBlockAll(bool block);
  /// Replaces any pending delayed switch with this one.
  void SetBlockAllDelay(float time, bool block);
  bool IsBlocking() const;

  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine DelayedSwitch(float time, bool block);
  bool FindPanel();
};
