#include "rewards/Shop.h"

#include "audio/SoundManager.h"
#include "data/GameData.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"

void Shop::Awake() {
  if (Instance && Instance.get() != this) {
    sc::GameObject::Destroy(&gameObject());
  } else {
    Instance = this;
    sc::GameObject::DontDestroyOnLoad(gameObject());
  }
  GameData::Init();
}

void Shop::FinishWatchingVideo() {
  if (sc::SceneManager::GetActiveScene().name() == "Gameplay")
    if (sc::Camera* cam = sc::Camera::main())
      cam->gameObject().SendMessage("EndWatchingVideo", {}, sc::SendMessageOptions::RequireReceiver);
  if (auto* s = SoundManager::Instance()) {
    s->Stop_Sound(s->Coins);
    s->Play_Sound(s->Coins);
  }
}

const sc::MessageTable& Shop::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<Shop>()
                                        .Handler("WatchVideo", &Shop::WatchVideo)
                                        .Handler("FinishWatchingVideo", &Shop::FinishWatchingVideo);
  return t;
}
