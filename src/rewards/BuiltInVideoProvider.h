#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "rewards/RewardedVideoProvider.h"

namespace sc {
class GameObject;
class Image;
class Text;
}  // namespace sc

/// The game's own rewarded video: a short, friendly full-screen cartoon with a countdown and
/// a close button. Watched to the end it reports success; closed early it reports nothing;
/// with --video=unavailable every request fails. Lives for the whole run.
class BuiltInVideoProvider : public sc::Behaviour, public RewardedVideoProvider {
 public:
  /// The full-screen player; off between videos.
  sc::Ref<sc::GameObject> screen;
  sc::Ref<sc::Text> countdownText;
  sc::Ref<sc::Image> progressFill;
  /// Seconds of one video.
  float videoSeconds = 5.0f;
  /// Every request fails (no video to show).
  bool unavailable = false;

  BuiltInVideoProvider() = default;
  BuiltInVideoProvider(const BuiltInVideoProvider& other) : sc::Behaviour(other), RewardedVideoProvider() {}

  void Show(Request request) override;
  bool IsShowing() const override { return showing_; }
  void Cancel() override { Stop(); }
  /// The player's close button: the video ends without a reward.
  void ButtonCloseClicked();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine ReportFailure(Request request);
  void Stop();
  void ShowProgress();
  Request pending_;
  bool showing_ = false;
  float elapsed_ = 0;
  int sceneLoadedToken_ = 0;
};
