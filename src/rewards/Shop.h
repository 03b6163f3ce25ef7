#pragma once
#include "platform/core/Behaviour.h"

/// The one run-wide service between the game and a rewarded-video provider.
class Shop : public sc::Behaviour {
 public:
  static inline sc::Ref<Shop> Instance;

  void Awake() override;
  /// Asks for a video. No provider is attached yet, so nothing happens.
  void WatchVideo() {}
  void FinishWatchingVideo();
  static void ResetStatics() { Instance = nullptr; }
  const sc::MessageTable& Messages() const override;
};
