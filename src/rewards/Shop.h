#pragma once
#include "platform/core/Behaviour.h"

/// The one run-wide service between the game and the rewarded-video provider: asks it for a
/// video and turns its answer into "EndWatchingVideo" for the making scene, or into the
/// "Video not available" dialog.
class Shop : public sc::Behaviour {
 public:
  static inline sc::Ref<Shop> Instance;

  void Awake() override;
  /// Asks the provider for a video; the answer comes back later as one of the two below.
  void WatchVideo();
  /// The video was watched to the end.
  void FinishWatchingVideo();
  /// No video could be shown.
  void FinishWatchingVideoError();
  static void ResetStatics() { Instance = nullptr; }
  const sc::MessageTable& Messages() const override;
};
