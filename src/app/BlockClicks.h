#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"

/// The input blocker: one full-screen panel, "BlockAll", whose canvas group swallows every
/// tap while the game animates. Switched at once or after a delay. A tap it swallows is
/// still answered where the finger was, with a few sparkles and a soft ring, and nothing else.
class BlockClicks : public sc::Behaviour {
 public:
  static inline sc::Ref<BlockClicks> Instance;
  sc::Ref<sc::CanvasGroup> BlockAll;
  /// The answer to a swallowed tap: sparkles emitted at the finger, and a ring played there.
  sc::Ref<sc::ParticleSystem> tapSparkles;
  sc::Ref<sc::Animator> tapRing;
  static constexpr int kAnswerSparkles = 8;

  void Awake() override;
  void SetBlockAll(bool block);
  /// Replaces any pending delayed switch with this one.
  void SetBlockAllDelay(float time, bool block);
  bool IsBlocking() const;
  /// SetBlockAll on the scene's blocker, if it has one.
  static void Block(bool block);
  /// SetBlockAllDelay on the scene's blocker, if it has one.
  static void BlockDelay(float time, bool block);
  /// A tap the panel swallowed, at `screen` (pixels): answered, never passed on.
  void AnswerSwallowedTap(sc::Vec2 screen);

  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine DelayedSwitch(float time, bool block);
  bool FindPanel();
};
