/*
 * Holds an address back until a multiplication is answered. OpenURL finds the scene's gate, Ask
 * stores the address and draws a question, the keys build up entry_, and KeyOk either opens the
 * address or counts a miss. Misses, lock end and last pair are static and outlive the scene, while
 * address and typed digits belong to the gate and go when it is disabled.
 */
#include "app/ParentalGate.h"

#include <cmath>
#include <cstdio>

#include "app/Menu.h"
#include "app/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kGatePath = "PopUps/ParentalGate";

ParentalGate* SceneGate() {
  sc::GameObject* canvas = sc::GameObject::Find("Canvas");
  sc::Transform* t = canvas ? canvas->transform().Find(kGatePath) : nullptr;
  return t ? t->gameObject().GetComponent<ParentalGate>() : nullptr;
}
}  // namespace

void ParentalGate::OpenURL(const std::string& url) {
  if (ParentalGate* gate = SceneGate()) gate->Ask(url);
  else sc::Log::Warning("ParentalGate: this scene has no gate, so \"" + url + "\" is not opened");
}

bool ParentalGate::IsLocked() { return lockedUntil_ >= 0 && sc::Time::unscaledTime() < lockedUntil_; }

int ParentalGate::LockSecondsLeft() {
  // Rounds up, so 59.2 s left reads 60 and 0.3 s reads 1; the count does not show 0 while the lock
  // holds.
  return IsLocked() ? static_cast<int>(std::ceil(lockedUntil_ - sc::Time::unscaledTime())) : 0;
}

void ParentalGate::Ask(const std::string& url) {
  url_ = url;
  if (IsLocked()) {
    a_ = b_ = 0;
    entry_.clear();
  } else {
    NewQuestion();
  }
  ShowState();
  // A gate still playing its close clip is active but about to switch itself off, so it has to be
  // opened again.
  const Menu* menu = GetComponent<Menu>();
  if (gameObject().activeSelf() && !(menu && menu->IsClosing())) return;  // already open: a new question is enough
  if (menuManager) menuManager->ShowPopUpMenu(&gameObject());
  else sc::Log::Error("ParentalGate: no MenuManager to open the gate with");
}

void ParentalGate::NewQuestion() {
  entry_.clear();
  // A different pair every time, so an answer seen once is no key to the next opening.
  int a = 0, b = 0;
  // Only the same ordered pair is drawn again. The last pair starts as 0 and 0, outside 2 to 9, so
  // the first draw passes.
  do {
    // The upper end of Range is exclusive, hence the + 1 that lets 9 come up.
    a = sc::Random::Range(kSmallest, kLargest + 1);
    b = sc::Random::Range(kSmallest, kLargest + 1);
  } while (a == lastA_ && b == lastB_);
  a_ = lastA_ = a;
  b_ = lastB_ = b;
}

void ParentalGate::ShowState() {
  // Remembers which view was drawn, so Update can notice that the lock has lifted since.
  showingLock_ = IsLocked();
  if (AskView) AskView->SetActive(!showingLock_);
  if (LockedView) LockedView->SetActive(showingLock_);
  // The font's times sign is small; it is drawn larger so it can't be read as a dot.
  if (QuestionText)
    QuestionText->text = std::to_string(a_) + " <size=150>\u00D7</size> " + std::to_string(b_) + " = ?";
  if (AnswerText) AnswerText->text = entry_;
  if (LockedText && showingLock_) {
    const int left = LockSecondsLeft();
    char clock[16];
    // 60 seconds print as "1:00" and 59 as "0:59".
    std::snprintf(clock, sizeof clock, "%d:%02d", left / 60, left % 60);
    LockedText->text = std::string("Too many tries.\nTry again in ") + clock;
  }
}

bool ParentalGate::Answering() const {
  const Menu* menu = GetComponent<Menu>();
  return gameObject().activeInHierarchy() && !(menu && menu->IsClosing()) && !IsLocked();
}

void ParentalGate::KeyDigit(int digit) {
  if (!Answering() || digit < 0 || digit > 9) return;
  if (menuManager) menuManager->btnClicked_PlaySound();
  if (entry_.size() < kMaxDigits) entry_ += static_cast<char>('0' + digit);
  ShowState();
}

void ParentalGate::KeyClear() {
  if (!Answering()) return;
  if (menuManager) menuManager->btnClicked_PlaySound();
  entry_.clear();
  ShowState();
}

void ParentalGate::KeyOk() {
  // std::stoi throws on an empty string, so OK without digits must stop here. With at most two
  // digits it can't overflow.
  if (!Answering() || entry_.empty()) return;
  if (menuManager) menuManager->btnClicked_PlaySound();
  const bool right = std::stoi(entry_) == a_ * b_;
  // Taken out before CloseGate, since disabling the gate runs OnDisable, which clears url_.
  const std::string url = std::move(url_);
  url_.clear();
  entry_.clear();
  CloseGate();
  if (right) {
    wrongInARow_ = 0;
    sc::Application::OpenURL(url);
    return;
  }
  if (++wrongInARow_ >= kWrongToLock) {
    // The count starts again at zero, so three new tries are allowed after the lock.
    wrongInARow_ = 0;
    lockedUntil_ = sc::Time::unscaledTime() + kLockSeconds;
    sc::Log::Info("ParentalGate: three wrong answers; locked for a minute");
  }
}

void ParentalGate::CloseGate() {
  if (menuManager) menuManager->ClosePopUpMenu(&gameObject());
  else gameObject().SetActive(false);
}

void ParentalGate::Update() {
  // The lock's clock ticks while it shows; when it lifts, the question comes back.
  if (!showingLock_) return;
  // Ask set both numbers to 0 during the lock, so a question must be drawn before the ask view
  // returns.
  if (!IsLocked()) NewQuestion();
  ShowState();
}

void ParentalGate::OnDisable() {
  // Closed by any way (its button, the back key, an answer): what it guarded stays shut.
  url_.clear();
  entry_.clear();
}

const sc::MessageTable& ParentalGate::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<ParentalGate>()
                                        .Handler("KeyDigit", &ParentalGate::KeyDigit)
                                        .Handler("KeyClear", &ParentalGate::KeyClear)
                                        .Handler("KeyOk", &ParentalGate::KeyOk);
  return t;
}
