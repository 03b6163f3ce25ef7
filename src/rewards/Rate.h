#pragma once
#include <string>

#include "app/HomeArrivalPopUp.h"

namespace sc {
class GameObject;
}

/// The rate prompt on "PopUps/PopUpRate": a star asks for the game's store page (behind the
/// grown-ups' gate), the no-thanks button closes it. No-thanks, or the page opened past the
/// gate, stops it from coming back; a star whose gate was not passed does not.
class Rate : public HomeArrivalPopUp {
 public:
  std::string rateURL;
  /// The game's page in the app store; set by the scene.
  std::string rateUrlAndroid;
  bool rateClicked = false;

  /// The start counter as the home screen read it.
  static inline int appStartedNumber = 0;
  /// 1 once the player answered (no-thanks, or the store page opened past the gate).
  static inline int alreadyRated = 0;

  void Awake() override;
  /// A star, numbered from 1.
  void RateClicked(int number);
  void NoThanks();
  void HideRateMenu(sc::GameObject* menu);
  /// Plays the prompt's "Open" state.
  void ShowRateMenu();
  /// Reads the start counter and the answer; opens when unanswered and started more than 5 times.
  bool OpenOnArrival(MenuManager& menus) override;

  static void ResetStatics() {
    appStartedNumber = 0;
    alreadyRated = 0;
  }
  const sc::MessageTable& Messages() const override;

 private:
  sc::Routine ActivateStars(int number);
  static void StoreAnswered();
};
