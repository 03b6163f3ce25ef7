#pragma once
// The home screen and its pop-ups in a test: real scenes, a store that survives "runs", a
// clock the test sets.
#include <cstdlib>
#include <string>

#include "app/EscapeButtonManager.h"
#include "app/HomeScene.h"
#include "app/LevelTransition.h"
#include "app/Menu.h"
#include "app/ParentalGate.h"
#include "app/MenuManager.h"
#include "making/CottonStick.h"  // SceneFixture.h uses it without including it
#include "support/SceneFixture.h"
#include "platform/services/Application.h"
#include "platform/ui/CanvasGroup.h"
#include "rewards/DailyRewards.h"
#include "rewards/Rate.h"

namespace sctest {

inline constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.sugarcloud.cottoncandy";

class ShellTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    ResetShellStatics();
    sc::Application::ResetForTests();  // a star's store page is recorded, not opened
    SetToday({2031, 5, 14, 10, 30, 0});
  }
  void TearDown() override {
    GameSceneTest::TearDown();
    ResetShellStatics();
    sc::Application::ResetForTests();
  }
  static void ResetShellStatics() {
    MenuManager::ResetStatics();
    EscapeButtonManager::ResetStatics();
    Rate::ResetStatics();
    DailyRewards::ResetStatics();
    ParentalGate::ResetStatics();
  }

  void SetToday(sc::LocalDateTime now) {
    today = now;
    sc::Application::SetClockForTests([this] { return today; });
  }

  /// A start of the app the way a player has it: the first scene, the splash (which counts
  /// the start), the home screen and its first-arrival pop-up decision.
  void Launch() {
    sc::EngineConfig::Current().startScene.clear();
    sc::SceneManager::LoadSceneImmediate(kFirstScene);
    ASSERT_TRUE(WaitUntil([] { return SceneName() == "HomeScene"; }, 4)) << "still in " << SceneName();
    Advance(2.0);  // the pop-up decision: 0.5 s, then 1.1 s of blocked input
  }
  /// The app quits and starts again: only what was saved survives.
  void NewRun() {
    sc::Application::RunQuitSequence();
    sc::Engine::Reset();
    ResetGameStatics();
    ResetShellStatics();
    sc::Application::ResetForTests();
    sc::Application::SetClockForTests([this] { return today; });
    sc::PlayerPrefs::Open(dir.path());
  }
  /// What the store holds on disk.
  std::map<std::string, sc::PlayerPrefs::Value> Stored() {
    std::map<std::string, sc::PlayerPrefs::Value> out;
    std::string error;
    sc::PlayerPrefs::ReadFile(dir.File("prefs.dat"), out, error);
    return out;
  }
  std::optional<int> StoredInt(const std::string& key) {
    auto s = Stored();
    auto it = s.find(key);
    if (it == s.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
  }

  static MenuManager& Menus() { return *Find("Canvas")->GetComponent<MenuManager>(); }
  /// A pop-up by its name under "PopUps", also while it is off.
  static sc::GameObject& PopUp(const std::string& name) {
    return Find("Canvas")->transform().Find("PopUps/" + name)->gameObject();
  }
  static bool IsOpen(const std::string& name) { return PopUp(name).activeSelf(); }
  static bool Blocking() {
    sc::GameObject* panel = Find("BlockAll");
    return panel && panel->GetComponent<sc::CanvasGroup>()->blocksRaycasts;
  }
  static const std::vector<std::string>& BackStack() { return EscapeButtonManager::EscapeButonFunctionStack; }
  void PressBack() {
    sc::Input::PressBack();
    Step();
  }
  /// The pop-up animations played through.
  void Settle() { Advance(0.6); }

  sc::LocalDateTime today;
};

}  // namespace sctest
