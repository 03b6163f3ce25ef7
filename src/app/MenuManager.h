#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace sc {
class CanvasGroup;
class GameObject;
}  // namespace sc
class HomeArrivalPopUp;

/// The pop-up manager of a scene, on its object "Canvas": opens and closes pop-ups, keeps the
/// name of the open one, fills the message pop-up, loads scenes for buttons, and on the first
/// home arrival of a run decides between the rate prompt and the daily reward.
class MenuManager : public sc::Behaviour {
 public:
  /// Switched off when the manager starts.
  std::vector<sc::Ref<sc::GameObject>> disabledObjects;
  sc::Ref<sc::GameObject> ratePopUp;
  /// The daily reward, asked after the rate prompt.
  sc::Ref<HomeArrivalPopUp> dailyaReward;
  sc::Ref<sc::CanvasGroup> BlockAll;

  /// Name of the open pop-up, "" when none is.
  static inline std::string activeMenu;
  /// True until the first home arrival of the run has made its choice.
  static inline bool bFirstLoadMainScene = true;

  void Start() override;

  void ShowPopUpMenu(sc::GameObject* menu);
  void ClosePopUpMenu(sc::GameObject* menu);
  /// The back key's way in: closes the active pop-up of that name, if there is one.
  void ClosePopUpMenuEsc(std::string menuName);

  void ShowPopUpMessage(std::string messageTitleText, std::string messageText);
  void ShowPopUpMessageTitleText(std::string messageTitleText);
  void ShowPopUpMessageCustomMessageText(std::string messageText);
  void ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText);
  void ShowPopUpDialogTitleText(std::string dialogTitleText);
  void ShowPopUpDialogCustomMessageText(std::string dialogMessageText);
  /// Log only.
  void ShowMessage(std::string message);

  void EnableObject(sc::GameObject* gameObject);
  void DisableObject(sc::GameObject* gameObject);
  void LoadScene(std::string levelName);
  void LoadSceneAsync(std::string levelName);
  void btnClicked_PlaySound();
  /// One frame later, the pop-up's close animation only (no sound, no bookkeeping).
  sc::Routine HidePopUp(sc::GameObject* menu);

  // Hooks for an advertising or privacy provider; none is attached.
  void ShowStartInterstitial() {}
  void ShowExitInterstitial() {}
  void OpenPrivacyPolicyLink() {}

  static void ResetStatics() {
    activeMenu.clear();
    bFirstLoadMainScene = true;
  }

  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine DelayStartMainScene();
};
