#include "app/LevelTransition.h"

#include "app/BlockClicks.h"
#include "app/HomeScene.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

namespace {
void Load(const std::string& name) {
  if (auto r = sc::SceneManager::LoadScene(name); !r) sc::Log::Error("Can't load scene: " + r.error);
}
}  // namespace

void LevelTransition::ResetStatics() {
  Instance = nullptr;
  nextLevelName.clear();
}

void LevelTransition::Awake() {
  if (!nextLevelName.empty() && sc::SceneManager::GetActiveScene().name() == "TransitionScene") {
    // This copy only forwards. Should the destination fail, the empty scene behind a closed
    // curtain would take every tap for good: go home, or at least open the curtain.
    if (auto r = sc::SceneManager::LoadScene(nextLevelName); !r) {
      sc::Log::Error("Can't load scene: " + r.error);
      if (nextLevelName != "HomeScene" && sc::SceneManager::HasScene("HomeScene")) {
        nextLevelName = "HomeScene";
        Load(nextLevelName);
      } else if (Instance) {
        Instance->ShowScene();
      }
    }
    return;
  }
  if (Instance) {
    sc::GameObject::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void LevelTransition::Start() {
  if (Instance.get() != this) return;
  sc::GameObject::DontDestroyOnLoad(gameObject());
  anim = GetComponent<sc::Animator>();
}

void LevelTransition::SetCurtainClosed(bool closed) {
  if (!anim) anim = GetComponent<sc::Animator>();
  if (anim) anim->SetBool("bClose", closed);
}

void LevelTransition::HideSceneAndLoadNext(const std::string& levelName) {
  if (bLoadScene) return;  // the first request wins
  if (!sc::SceneManager::HasScene(levelName)) {
    // Closing the curtain on a scene that can't come would leave the child behind it.
    sc::Log::Error("Can't load scene: scene \"" + levelName + "\" does not exist; staying on this one");
    return;
  }
  bLoadScene = true;
  nextLevelName = levelName;
  sc::Log::Info("the curtain closes for " + levelName);
  StopAllCoroutines();
  holding_ = false;
  BlockClicks::Block(true);
  StartCoroutine(LoadScene());
  SetCurtainClosed(true);
}

sc::Routine LevelTransition::LoadScene() {
  co_await sc::WaitForSeconds{kCloseSeconds};
  // In the browser a scene's files may still be on their way: the curtain stays closed
  // until they are in, rather than the scene showing holes.
  if (!sc::SceneFilesIn(nextLevelName)) {
    sc::Log::Info("the curtain waits for the files of " + nextLevelName);
    while (!sc::SceneFilesIn(nextLevelName)) co_await sc::NextFrame{};
    sc::Log::Info("the files of " + nextLevelName + " are in");
  }
  bLoadScene = false;
  HomeScene::Instance = nullptr;
  Load("TransitionScene");
}

void LevelTransition::ShowScene() {
  BlockClicks::Block(true);
  if (holding_) return;
  // On a live screen the new scene's art comes in over a few frames: the curtain opens on
  // the first frame that shows all of it. Frames nobody sees (headless) wait for nothing.
  const sc::Renderer* r = sc::Renderer::Current();
  if (r && r->drawsEveryFrame() && !bLoadScene) {
    holding_ = true;
    StartCoroutine(OpenWhenTheArtIsIn());
    return;
  }
  OpenCurtain();
}

void LevelTransition::OpenCurtain() {
  holding_ = false;
  SetCurtainClosed(false);
  BlockClicks::Block(true);
  BlockClicks::BlockDelay(1.0f, false);
}

sc::Routine LevelTransition::OpenWhenTheArtIsIn() {
  const sc::Renderer* r = sc::Renderer::Current();
  const long long since = r ? r->framesDrawn() : 0;
  for (int frames = 0;; ++frames) {
    co_await sc::NextFrame{};
    r = sc::Renderer::Current();
    if (!r || (r->framesDrawn() > since && sc::Texture2D::ArtLeftOutOfLastFrame() == 0)) {
      if (frames > 0) sc::Log::Info(sc::Log::Format("the curtain waited ", frames, " frames for the scene's art"));
      break;
    }
    if (frames >= kMostFramesHeldForArt) {
      sc::Log::Warning(sc::Log::Format("the curtain opens with art still coming in (", sc::Texture2D::ArtLeftOutOfLastFrame(),
                                       " pictures left out after ", frames, " frames)"));
      break;
    }
  }
  OpenCurtain();
}

void LevelTransition::HideAndShowSceneWithoutLoading() {
  // A scene change under way closes the curtain anyway, and stopping its routine here would
  // leave bLoadScene set and every later change ignored.
  if (bLoadScene) return;
  StopAllCoroutines();
  holding_ = false;
  BlockClicks::Block(true);
  SetCurtainClosed(true);
  StartCoroutine(ShowAgain());
}

sc::Routine LevelTransition::ShowAgain() {
  co_await sc::WaitForSeconds{2.0f};
  SetCurtainClosed(false);
  BlockClicks::Block(true);
  BlockClicks::BlockDelay(1.0f, false);
}

const sc::MessageTable& LevelTransition::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<LevelTransition>()
                                        .Handler("HideSceneAndLoadNext", &LevelTransition::HideSceneAndLoadNext)
                                        .Handler("ShowScene", &LevelTransition::ShowScene)
                                        .Handler("HideAndShowSceneWithoutLoading", &LevelTransition::HideAndShowSceneWithoutLoading)
                                        .Handler("AnimEventHideSceneAnimStarted", &LevelTransition::AnimEventHideSceneAnimStarted)
                                        .Handler("AnimEventShowSceneAnimFinished", &LevelTransition::AnimEventShowSceneAnimFinished);
  return t;
}
