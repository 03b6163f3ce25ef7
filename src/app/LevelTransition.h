#pragma once
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

/// The one run-wide transition object: closes the curtain, waits, loads "TransitionScene",
/// which forwards to the destination; the destination opens the curtain with ShowScene.
class LevelTransition : public sc::Behaviour {
 public:
  static inline sc::Ref<LevelTransition> Instance;
  static inline std::string nextLevelName;
  sc::Ref<sc::Animator> anim;
  bool bLoadScene = false;

  static constexpr float kCloseSeconds = 1.2f;
  /// A scene whose art is still not all in after this many frames is shown anyway.
  static constexpr int kMostFramesHeldForArt = 180;

  void Awake() override;
  void Start() override;
  void HideSceneAndLoadNext(const std::string& levelName);
  void ShowScene();
  void HideAndShowSceneWithoutLoading();
  void AnimEventHideSceneAnimStarted() {}
  void AnimEventShowSceneAnimFinished() {}

  static void ResetStatics();
  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine LoadScene();
  sc::Routine ShowAgain();
  sc::Routine OpenWhenTheArtIsIn();
  void OpenCurtain();
  bool holding_ = false;  // the curtain waits for the new scene's art
  void SetCurtainClosed(bool closed);
};
