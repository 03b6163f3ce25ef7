#include "rewards/Rate.h"

#include "app/Menu.h"
#include "app/MenuManager.h"
#include "app/ParentalGate.h"
#include "audio/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace {
// For star 3 the path ends in "StarBG3/Star3", so the names in the scene must count from 1.
std::string StarPath(int n) {
  const std::string s = std::to_string(n);
  return "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + s + "/Star" + s;
}
}  // namespace

void Rate::Awake() { rateURL = rateUrlAndroid; }

bool Rate::OpenOnArrival(MenuManager& menus) {
  alreadyRated = sc::PlayerPrefs::GetInt("alreadyRated", 0);
  appStartedNumber = sc::PlayerPrefs::GetInt("appStartedNumber", 0);
  sc::Log::Info("appStartedNumber " + std::to_string(appStartedNumber));
  if (alreadyRated != 0 || appStartedNumber <= 5) return false;
  // The count starts over once the prompt is shown. With 5 starts stored it stays away, with 6 it
  // opens and 0 is saved, so a player who leaves without answering isn't asked again on the next
  // arrival.
  appStartedNumber = 0;
  sc::PlayerPrefs::SetInt("appStartedNumber", 0);
  sc::PlayerPrefs::Save();
  menus.ShowPopUpMenu(&gameObject());
  return true;
}

void Rate::StoreAnswered() {
  alreadyRated = 1;
  sc::PlayerPrefs::SetInt("alreadyRated", 1);
  sc::PlayerPrefs::Save();
}

void Rate::RateClicked(int number) {
  if (rateClicked) return;
  SoundManager::Click();
  rateClicked = true;
  StartCoroutine("ActivateStars", number);
}

sc::Routine Rate::ActivateStars(int number) {
  for (int n = 1; n <= number; ++n) {
    sc::GameObject* star = sc::GameObject::Find(StarPath(n));
    if (sc::Image* img = star ? star->GetComponent<sc::Image>() : nullptr) img->SetEnabled(true);
    else sc::Log::Warning("Rate: no star image at \"" + StarPath(n) + "\"");
  }
  co_await sc::WaitForSeconds{0.5f};
  // No-thanks or the back key may have closed it meanwhile; a second close would pop the
  // back-key entry under it ("ExitGame"), and the player has left, so the page stays shut.
  sc::GameObject* prompt = sc::GameObject::Find("PopUpRate");
  const Menu* menu = prompt ? prompt->GetComponent<Menu>() : nullptr;
  if (prompt && !(menu && menu->IsClosing())) {
    HideRateMenu(prompt);
    // The store page is for a grown-up: it waits behind the gate, which opens as the prompt
    // closes, so each pop-up keeps its own back-key entry. A child's star is no answer: only
    // the page opened past the gate is, and anything else lets the prompt come back.
    ParentalGate::OpenURL(rateURL, [] { StoreAnswered(); });
  }
}

void Rate::NoThanks() {
  SoundManager::Click();
  StoreAnswered();
  HideRateMenu(sc::GameObject::Find("PopUpRate"));
}

void Rate::HideRateMenu(sc::GameObject* menu) {
  sc::GameObject* canvas = sc::GameObject::Find("Canvas");
  if (MenuManager* manager = canvas ? canvas->GetComponent<MenuManager>() : nullptr) manager->ClosePopUpMenu(menu);
  else sc::Log::Error("Rate: no MenuManager on \"Canvas\" to close the prompt");
}

void Rate::ShowRateMenu() {
  if (auto* anim = GetComponent<sc::Animator>()) anim->Play("Open");
}

const sc::MessageTable& Rate::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<Rate>()
                                        .Handler("RateClicked", &Rate::RateClicked)
                                        .Handler("NoThanks", &Rate::NoThanks)
                                        .Handler("HideRateMenu", &Rate::HideRateMenu)
                                        .Handler("ShowRateMenu", &Rate::ShowRateMenu)
                                        .Routine("ActivateStars", &Rate::ActivateStars);
  return t;
}
