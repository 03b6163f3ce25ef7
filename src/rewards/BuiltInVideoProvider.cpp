/*
 * Plays a timed screen as the rewarded video, one request at a time. Show stores the request and
 * turns the screen on, Update counts the time, and at the end the request's onWatched runs.
 * Closing, cancelling or a scene change goes through Stop, which drops the request without calling
 * it back.
 */
#include "rewards/BuiltInVideoProvider.h"

#include <cmath>

#include "app/GameOptions.h"
#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void BuiltInVideoProvider::Awake() {
  sc::GameObject::DontDestroyOnLoad(gameObject());
  // Either source is enough, and the option can't clear a flag that is already set.
  unavailable = unavailable || GameOptions::Current().videoUnavailable;
  if (screen) screen->SetActive(false);
  RewardedVideoProvider::SetCurrent(this);
}

void BuiltInVideoProvider::OnEnable() {
  // The token doubles as the subscribed mark, with 0 for none, so enabling twice adds no second
  // subscription.
  if (sceneLoadedToken_) return;
  sc::Ref<BuiltInVideoProvider> self = this;
  // The reward belongs to the scene that asked; a new scene ends the video without one.
  sceneLoadedToken_ = sc::SceneManager::SubscribeSceneLoaded([self](sc::Scene&) {
    if (self && self->showing_) {
      sc::Log::Info("Rewarded video: the scene changed, the video ends without a reward");
      self->Stop();
    }
  });
}

void BuiltInVideoProvider::OnDisable() {
  if (!sceneLoadedToken_) return;
  sc::SceneManager::UnsubscribeSceneLoaded(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void BuiltInVideoProvider::OnDestroy() { RewardedVideoProvider::Detach(this); }

void BuiltInVideoProvider::Show(Request request) {
  // The running video keeps its request and its elapsed time; storing the new one would lose the
  // first one's callbacks.
  if (showing_) {
    sc::Log::Warning("Rewarded video: a video is already showing; it answers for both requests");
    return;
  }
  if (unavailable || !screen) {
    if (!screen) sc::Log::Error("Rewarded video: the player has no screen");
    StartCoroutine(ReportFailure(std::move(request)));
    return;
  }
  pending_ = std::move(request);
  showing_ = true;
  elapsed_ = 0;
  screen->SetActive(true);
  ShowProgress();
}

// The request is taken by value so that the coroutine still owns the callbacks after Show has
// returned.
sc::Routine BuiltInVideoProvider::ReportFailure(Request request) {
  // Never from inside Show: the caller finishes its own step first.
  co_await sc::NextFrame{};
  if (request.onFailed) request.onFailed();
}

void BuiltInVideoProvider::Update() {
  if (!showing_) return;
  elapsed_ += sc::Time::unscaledDeltaTime();  // a video runs on the wall clock, like an ad
  ShowProgress();
  if (elapsed_ < videoSeconds) return;
  // Stop clears the pending request, so it is moved out first. The callback comes last, when
  // nothing is showing any more, so it may call Show again.
  Request done = std::move(pending_);
  Stop();
  if (done.onWatched) done.onWatched();
}

void BuiltInVideoProvider::ShowProgress() {
  // Rounding up keeps "1" on screen until the time is over: at 4.2 of 5 seconds, 0.8 is left,
  // shown as 1, and the bar stands at 0.84.
  const float left = std::max(0.0f, videoSeconds - elapsed_);
  if (countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(left)));
  if (progressFill) progressFill->fillAmount = videoSeconds > 0 ? std::min(1.0f, elapsed_ / videoSeconds) : 1.0f;
}

void BuiltInVideoProvider::ButtonCloseClicked() {
  if (!showing_) return;
  SoundManager::Click();
  Stop();
}

void BuiltInVideoProvider::Stop() {
  showing_ = false;
  pending_ = {};
  if (screen) screen->SetActive(false);
}

const sc::MessageTable& BuiltInVideoProvider::Messages() const {
  static const sc::MessageTable t =
      sc::MessageTable::For<BuiltInVideoProvider>().Handler("ButtonCloseClicked", &BuiltInVideoProvider::ButtonCloseClicked);
  return t;
}
