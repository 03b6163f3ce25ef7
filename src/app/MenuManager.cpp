/*
 * Shows and hides pop-ups by leaving the animation to their Menu and doing the bookkeeping around
 * it: the static activeMenu name, a delayed sound and, outside the scene "Room", an escape button
 * entry. Message and dialog calls fill labels first and end in ShowPopUpMenu. The escape button
 * comes back by name through ClosePopUpMenuEsc into ClosePopUpMenu, so both ways of closing share
 * one path. Start also launches the home arrival routine, which runs its choice once per run.
 */
#include "app/MenuManager.h"

#include "app/EscapeButtonManager.h"
#include "app/HomeArrivalPopUp.h"
#include "app/Menu.h"
#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kMessagePopUp = "PopUps/PopUpMessage";
constexpr const char* kMessageTitle = "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageBody = "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

bool InHomeScene() { return sc::SceneManager::GetActiveScene().name() == "HomeScene"; }
}  // namespace

void MenuManager::Start() {
  // The name is static and outlives the scene, so one left by the previous scene has to be cleared
  // here.
  activeMenu.clear();
  if (InHomeScene()) {
    // These lookups come before the loop that switches objects off, because GameObject::Find is
    // used here to reach active objects.
    ratePopUp = sc::GameObject::Find("PopUps/PopUpRate");
    if (sc::GameObject* daily = sc::GameObject::Find("PopUps/DailyReward")) dailyaReward = daily->GetComponent<HomeArrivalPopUp>();
  }
  for (auto& obj : disabledObjects)
    if (obj) obj->SetActive(false);
  // The flag is static too, so coming back to the home scene later in the run does not start the
  // routine again.
  if (InHomeScene() && bFirstLoadMainScene) StartCoroutine(DelayStartMainScene());
}

// Holds input for about 1.6 s in all, 0.5 s before the choice and 1.1 s after it. A Menu that
// shares the panel can lower the block sooner, when its open clip ends.
sc::Routine MenuManager::DelayStartMainScene() {
  if (!BlockAll)
    if (sc::GameObject* panel = sc::GameObject::Find("BlockAll")) BlockAll = panel->GetComponent<sc::CanvasGroup>();
  if (BlockAll) BlockAll->blocksRaycasts = true;
  co_await sc::WaitForSeconds{0.5f};

  // The rate prompt first; when it opens, the daily reward waits for the next run.
  HomeArrivalPopUp* rate = ratePopUp ? ratePopUp->GetComponent<HomeArrivalPopUp>() : nullptr;
  if (!rate) sc::Log::Error("MenuManager: the rate prompt \"PopUps/PopUpRate\" is missing from the home scene");
  // Short-circuiting makes the choice: if the rate prompt is missing or OpenOnArrival returns
  // false, the daily reward is asked; if it returns true, the daily reward is not touched.
  if (!(rate && rate->OpenOnArrival(*this)) && dailyaReward) dailyaReward->OpenOnArrival(*this);
  // Cleared only after the choice, so a routine stopped during the first half second leaves it to
  // the next home arrival.
  bFirstLoadMainScene = false;

  co_await sc::WaitForSeconds{1.1f};
  if (BlockAll) BlockAll->blocksRaycasts = false;
}

void MenuManager::ShowPopUpMenu(sc::GameObject* menu) {
  if (!menu) {
    sc::Log::Error("ShowPopUpMenu: no pop-up given");
    return;
  }
  // The object has to be active before OpenMenu, so that its animator can take the trigger and
  // play the clip.
  menu->SetActive(true);
  // A pop-up without a Menu is logged but still counts as shown: it stays active, its name is kept
  // and the sound plays.
  if (Menu* m = menu->GetComponent<Menu>()) m->OpenMenu();
  else sc::Log::Error("ShowPopUpMenu: \"" + menu->name() + "\" has no Menu");
  activeMenu = menu->name();
  if (auto* sound = SoundManager::Instance()) sound->Play_PopUpShow(0.05f);
  if (sc::SceneManager::GetActiveScene().name() != "Room")
    EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->name());
}

void MenuManager::ClosePopUpMenu(sc::GameObject* menu) {
  if (!menu) {
    sc::Log::Error("ClosePopUpMenu: no pop-up given");
    return;
  }
  // CloseMenu only starts the close clip; the object stays active until the clip's event reaches
  // Menu::MenuClosed.
  if (Menu* m = menu->GetComponent<Menu>()) m->CloseMenu();
  else sc::Log::Error("ClosePopUpMenu: \"" + menu->name() + "\" has no Menu");
  // Clears the name only if it belongs to this pop-up. With A open and then B, the name is "B";
  // closing A keeps "B", and closing B makes it empty.
  if (activeMenu == menu->name()) activeMenu.clear();
  if (auto* sound = SoundManager::Instance()) sound->Play_PopUpHide(0.4f);
  EscapeButtonManager::PopEscapeButonFunction();
}

void MenuManager::ClosePopUpMenuEsc(std::string menuName) {
  // A name that finds no object is ignored without a log line.
  if (sc::GameObject* menu = sc::GameObject::Find(menuName)) ClosePopUpMenu(menu);
}

namespace {
// The path is relative to the manager's own transform. Labels are filled while the pop-up may
// still be off, so the scene-wide search for active objects would not do.
void SetLabel(const sc::GameObject& manager, const char* path, const std::string& text) {
  sc::Transform* t = manager.transform().Find(path);
  if (sc::Text* label = t ? t->gameObject().GetComponent<sc::Text>() : nullptr) label->text = text;
  else sc::Log::Error(std::string("MenuManager: no text label at \"") + path + "\"");
}
}  // namespace

void MenuManager::ShowPopUpMessage(std::string messageTitleText, std::string messageText) {
  // The title goes in first because the body call below also opens the pop-up.
  SetLabel(gameObject(), kMessageTitle, messageTitleText);
  ShowPopUpMessageCustomMessageText(std::move(messageText));
}

// Sets the title without opening anything. The body variant leaves the title alone, so calling
// that one by itself shows the text under the previous title.
void MenuManager::ShowPopUpMessageTitleText(std::string messageTitleText) {
  SetLabel(gameObject(), kMessageTitle, messageTitleText);
}

void MenuManager::ShowPopUpMessageCustomMessageText(std::string messageText) {
  SetLabel(gameObject(), kMessageBody, messageText);
  sc::Transform* popup = transform().Find(kMessagePopUp);
  if (popup) ShowPopUpMenu(&popup->gameObject());
  else sc::Log::Error(std::string("MenuManager: no message pop-up at \"") + kMessagePopUp + "\"");
}

// Dialogs use the same pop-up and labels as messages, so each replaces the other's text.
void MenuManager::ShowPopUpDialog(std::string dialogTitleText, std::string dialogMessageText) {
  ShowPopUpMessage(std::move(dialogTitleText), std::move(dialogMessageText));
}

void MenuManager::ShowPopUpDialogTitleText(std::string dialogTitleText) {
  ShowPopUpMessageTitleText(std::move(dialogTitleText));
}

void MenuManager::ShowPopUpDialogCustomMessageText(std::string dialogMessageText) {
  ShowPopUpMessageCustomMessageText(std::move(dialogMessageText));
}

void MenuManager::ShowMessage(std::string message) { sc::Log::Info(message); }

void MenuManager::EnableObject(sc::GameObject* gameObject) {
  if (gameObject && !gameObject->activeSelf()) gameObject->SetActive(true);
}

void MenuManager::DisableObject(sc::GameObject* gameObject) {
  if (gameObject && gameObject->activeSelf()) gameObject->SetActive(false);
}

void MenuManager::LoadScene(std::string levelName) {
  if (levelName.empty()) {
    sc::Log::Error("Can't load scene: Level name to set");
    return;
  }
  // A failed load comes back as a false result with its reason, which is logged here; the caller
  // gets no sign of it.
  if (auto r = sc::SceneManager::LoadScene(levelName); !r) sc::Log::Error("Can't load scene: " + r.error);
}

void MenuManager::LoadSceneAsync(std::string levelName) {
  if (levelName.empty()) {
    sc::Log::Error("Can't load scene: Level name to set");
    return;
  }
  if (auto r = sc::SceneManager::LoadSceneAsync(levelName); !r) sc::Log::Error("Can't load scene: " + r.error);
}

void MenuManager::btnClicked_PlaySound() {
  SoundManager::Click();
}

sc::Routine MenuManager::HidePopUp(sc::GameObject* menu) {
  // The pop-up may be destroyed during the frame's wait. The Ref can be tested afterwards, which a
  // raw pointer could not.
  sc::Ref<sc::GameObject> target = menu;
  co_await sc::NextFrame{};
  if (Menu* m = target ? target->GetComponent<Menu>() : nullptr) m->CloseMenu();
}

const sc::MessageTable& MenuManager::Messages() const {
  // "ClosePopUpMenuEsc" must match the string ShowPopUpMenu gives to EscapeButtonManager. The
  // two-string ShowPopUpMessage and ShowPopUpDialog have no entry, so a caller by name sets title
  // and body in two calls.
  static const sc::MessageTable t =
      sc::MessageTable::For<MenuManager>()
          .Handler("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
          .Handler("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
          .Handler("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc)
          .Handler("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
          .Handler("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
          .Handler("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
          .Handler("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
          .Handler("ShowMessage", &MenuManager::ShowMessage)
          .Handler("EnableObject", &MenuManager::EnableObject)
          .Handler("DisableObject", &MenuManager::DisableObject)
          .Handler("LoadScene", &MenuManager::LoadScene)
          .Handler("LoadSceneAsync", &MenuManager::LoadSceneAsync)
          .Handler("btnClicked_PlaySound", &MenuManager::btnClicked_PlaySound)
          .Routine("HidePopUp", &MenuManager::HidePopUp)
          .Handler("ShowStartInterstitial", &MenuManager::ShowStartInterstitial)
          .Handler("ShowExitInterstitial", &MenuManager::ShowExitInterstitial)
          .Handler("OpenPrivacyPolicyLink", &MenuManager::OpenPrivacyPolicyLink)
          .Routine("DelayStartMainScene", &MenuManager::DelayStartMainScene);
  return t;
}
