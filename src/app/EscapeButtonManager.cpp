/*
 * Keeps a stack of message names and, on a back-key press, sends the top one to the object that
 * handles it. Plain entries and most with an argument go to the main camera and are popped here;
 * "ClosePopUpMenuEsc" and "CloseDailyReward" go elsewhere and stay until their receiver is done.
 * After a press the key rests until the DisableEsc routine clears the flag. A scene load empties
 * the stack and ends the rest.
 */
#include "app/EscapeButtonManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace {
void SendToMainCamera(const std::string& message, const sc::MessageArg& arg) {
  if (sc::Camera* cam = sc::Camera::main()) cam->gameObject().SendMessage(message, arg);
}
}  // namespace

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName, const std::string& functionParam) {
  EscapeButonFunctionStack.push_back(functionParam.empty() ? functionName : functionName + "*" + functionParam);
}

bool EscapeButtonManager::PopEscapeButonFunction() {
  if (EscapeButonFunctionStack.empty()) return false;
  EscapeButonFunctionStack.pop_back();
  return true;
}

const std::string* EscapeButtonManager::TopEscapeButonFunction() {
  return EscapeButonFunctionStack.empty() ? nullptr : &EscapeButonFunctionStack.back();
}

void EscapeButtonManager::Awake() { sc::GameObject::DontDestroyOnLoad(gameObject()); }

void EscapeButtonManager::OnEnable() {
  // A token of 0 means not subscribed, so enabling twice adds no second callback.
  if (sceneLoadedToken_) return;
  sc::Ref<EscapeButtonManager> self = this;
  sceneLoadedToken_ = sc::SceneManager::SubscribeSceneLoaded([self](sc::Scene& scene) {
    if (self) self->SceneLoaded(scene.name());
  });
}

void EscapeButtonManager::OnDisable() {
  if (!sceneLoadedToken_) return;
  sc::SceneManager::UnsubscribeSceneLoaded(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
}

void EscapeButtonManager::SceneLoaded(const std::string& sceneName) {
  EscapeButonFunctionStack.clear();
  // Cleared by hand, because the routine that would clear it is stopped on the next line.
  bDisableEsc = false;
  StopCoroutine("DisableEsc");
  if (sceneName == "HomeScene") AddEscapeButonFunction("ExitGame", "");
}

void EscapeButtonManager::Update() {
  if (bDisableEsc || !sc::Input::GetKeyDown(sc::KeyCode::Escape)) return;
  if (EscapeButonFunctionStack.empty()) {
    RestAfterPress();
    return;
  }
  bDisableEsc = true;
  // A copy, since popping or the receiver's own work can change the stack while the entry is still
  // in use.
  const std::string entry = EscapeButonFunctionStack.back();
  if (const size_t star = entry.find('*'); star != std::string::npos) {
    const std::string name = entry.substr(0, star);
    const size_t next = entry.find('*', star + 1);
    // The argument ends at a second star, if there is one: "A*B*C" gives the name "A" and the
    // argument "B".
    const std::string arg = entry.substr(star + 1, next == std::string::npos ? std::string::npos : next - star - 1);
    if (name == "ClosePopUpMenuEsc") {
      // The entry stays: closing the pop-up pops it.
      if (sc::GameObject* canvas = sc::GameObject::Find("Canvas")) canvas->SendMessage(name, arg);
    } else {
      SendToMainCamera(name, arg);
      PopEscapeButonFunction();
    }
  } else if (entry == "CloseDailyReward") {
    // The entry stays until the reward has been counted in.
    sc::GameObject* popup = sc::GameObject::Find("PopUps/DailyReward");
    if (popup) popup->SendMessage("Collect", {}, sc::SendMessageOptions::RequireReceiver);
    else sc::Log::Warning("Back key: \"CloseDailyReward\" is on top but there is no daily reward pop-up");
  } else {
    // Popped before sending, so an entry the receiver pushes is left on top.
    PopEscapeButonFunction();
    SendToMainCamera(entry, {});
  }
  RestAfterPress();
}

void EscapeButtonManager::RestAfterPress() {
  // One pending rest: an older one must not cut the pause of a later press short.
  StopCoroutine("DisableEsc");
  StartCoroutine("DisableEsc");
}

sc::Routine EscapeButtonManager::DisableEsc() {
  co_await sc::WaitForSeconds{kPauseSeconds};
  bDisableEsc = false;
}

const sc::MessageTable& EscapeButtonManager::Messages() const {
  // Registered by name because RestAfterPress and SceneLoaded start and stop the routine through
  // the string "DisableEsc".
  static const sc::MessageTable t =
      sc::MessageTable::For<EscapeButtonManager>().Routine("DisableEsc", &EscapeButtonManager::DisableEsc);
  return t;
}
