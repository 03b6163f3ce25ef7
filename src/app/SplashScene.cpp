/*
 * Fills a progress bar at a fixed pace and then loads the next scene; the bar shows time passed,
 * not loading done.
 */
#include "app/SplashScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/store/PlayerPrefs.h"

void SplashScene::Start() {
  sceneToLoad = "HomeScene";
  if (sc::GameObject* bar = sc::GameObject::Find("ProgressBar")) progressBar = bar->GetComponent<sc::Image>();
  appStartedNumber = sc::PlayerPrefs::HasKey("appStartedNumber") ? sc::PlayerPrefs::GetInt("appStartedNumber") + 1 : 1;
  sc::PlayerPrefs::SetInt("appStartedNumber", appStartedNumber);
  // Started by name, so the "LoadScene" entry in Messages must stay.
  StartCoroutine("LoadScene");
}

sc::Routine SplashScene::LoadScene() {
  // About 20 steps of 0.05 with 0.05 s between them, so roughly one second.
  while (myProgress < 1) {
    myProgress += 0.05f;
    if (progressBar) progressBar->fillAmount = myProgress;
    co_await sc::WaitForSeconds{0.05f};
  }
  if (auto r = sc::SceneManager::LoadScene(sceneToLoad); !r) sc::Log::Error("Can't load scene: " + r.error);
}

const sc::MessageTable& SplashScene::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<SplashScene>().Routine("LoadScene", &SplashScene::LoadScene);
  return t;
}
