/*
 * Keeps one object alive across scene loads and routes video requests through it. WatchVideo hands
 * the provider two callbacks that find the object again through Instance when the answer arrives;
 * without a provider the failure path runs at once, inside the same call. Both answers first
 * cancel a video that is still showing. They then look up the active scene's camera or canvas at
 * that moment, so no pointer into a scene is held between request and answer.
 */
#include "rewards/Shop.h"

#include "app/MenuManager.h"
#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "rewards/RewardedVideoProvider.h"

void Shop::Awake() {
  // A second copy destroys its own object and leaves the first one registered, so callbacks keep
  // reaching the same shop.
  if (Instance && Instance.get() != this) {
    sc::GameObject::Destroy(&gameObject());
  } else {
    Instance = this;
    sc::GameObject::DontDestroyOnLoad(gameObject());
  }
  GameData::Init();
}

void Shop::WatchVideo() {
  SoundManager::Click();  // a locked item's tap: the video screen has no sound of its own
  RewardedVideoProvider* provider = RewardedVideoProvider::Current();
  if (!provider) {
    sc::Log::Warning("Shop: no rewarded-video provider is attached");
    FinishWatchingVideoError();
    return;
  }
  // The shop is run-wide, but look it up again: the answer comes frames later.
  provider->Show({[] {
                    if (Instance) Instance->FinishWatchingVideo();
                  },
                  [] {
                    if (Instance) Instance->FinishWatchingVideoError();
                  }});
}

namespace {
// An answer settles the request, whoever gives it: a video still on screen has nothing left
// to report.
void SettleRequest() {
  if (RewardedVideoProvider* provider = RewardedVideoProvider::Current(); provider && provider->IsShowing())
    provider->Cancel();
}
}  // namespace

void Shop::FinishWatchingVideo() {
  SettleRequest();
  // In other scenes no message is sent and only the coin sound marks the reward.
  if (sc::SceneManager::GetActiveScene().name() == "Gameplay")
    if (sc::Camera* cam = sc::Camera::main())
      cam->gameObject().SendMessage("EndWatchingVideo", {}, sc::SendMessageOptions::RequireReceiver);
  if (auto* s = SoundManager::Instance()) {
    s->Stop_Sound(s->Coins);
    s->Play_Sound(s->Coins);
  }
}

void Shop::FinishWatchingVideoError() {
  // Settled before the canvas lookup, so the video is cancelled even when there is no dialog to
  // show.
  SettleRequest();
  sc::GameObject* canvas = sc::GameObject::Find("Canvas");
  MenuManager* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  if (!menus) {
    sc::Log::Error("Shop: no MenuManager on \"Canvas\" to say the video is not available");
    return;
  }
  menus->ShowPopUpDialogTitleText("Video not available");
  menus->ShowPopUpDialogCustomMessageText("Video is not available at this moment. Thank you for understanding.");
}

const sc::MessageTable& Shop::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<Shop>()
                                        .Handler("WatchVideo", &Shop::WatchVideo)
                                        .Handler("FinishWatchingVideo", &Shop::FinishWatchingVideo)
                                        .Handler("FinishWatchingVideoError", &Shop::FinishWatchingVideoError);
  return t;
}
