#pragma once
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sc {
class GameObject;
class Text;
}  // namespace sc
class MenuManager;

/// The grown-ups' gate on "PopUps/ParentalGate": nothing leaves the game without passing it.
/// It asks a multiplication of two numbers from 2 to 9, drawn anew at every opening from the
/// game's random source, answered on a number pad. The right answer opens the address; a
/// wrong one shakes the pad with a soft "no" and closes the gate without saying which digit
/// was off; three wrong in a row shut it for a minute of game time. The lock lives in memory
/// for the run.
class ParentalGate : public sc::Behaviour {
 public:
  static constexpr int kSmallest = 2, kLargest = 9;
  static constexpr int kWrongToLock = 3;
  static constexpr double kLockSeconds = 60;
  /// The longest answer (9 × 9) has two digits.
  static constexpr size_t kMaxDigits = 2;
  /// A wrong answer shakes the pad this long before the gate closes.
  static constexpr float kShakeSeconds = 0.5f;

  // Set by the scene.
  sc::Ref<MenuManager> menuManager;
  /// "7 × 8 = ?"
  sc::Ref<sc::Text> QuestionText;
  /// The digits typed so far.
  sc::Ref<sc::Text> AnswerText;
  /// The question, the answer and the pad; hidden while the gate is locked.
  sc::Ref<sc::GameObject> AskView;
  /// The padlock and the wait; shown while the gate is locked.
  sc::Ref<sc::GameObject> LockedView;
  sc::Ref<sc::Text> LockedText;

  /// The one way the game opens an address: it waits behind the gate of the loaded scene and
  /// opens only on the right answer, and then `opened` runs. In a scene without a gate
  /// nothing opens.
  static void OpenURL(const std::string& url, std::function<void()> opened = {});

  /// Opens the gate (or refreshes it when open) for `url` with a new question.
  void Ask(const std::string& url, std::function<void()> opened = {});
  void KeyDigit(int digit);
  void KeyClear();
  void KeyOk();

  /// The question now shown (0 while locked or before the first).
  int firstNumber() const { return a_; }
  int secondNumber() const { return b_; }
  const std::string& typed() const { return entry_; }
  static bool IsLocked();
  /// Whole seconds until the lock lifts (0 when open).
  static int LockSecondsLeft();
  static int wrongInARow() { return wrongInARow_; }

  void Update() override;
  void OnDisable() override;

  static void ResetStatics() {
    wrongInARow_ = 0;
    lockedUntil_ = -1;
    lastA_ = lastB_ = 0;
  }
  const sc::MessageTable& Messages() const override;

 private:
  void NewQuestion();
  void ShowState();
  bool Answering() const;
  void CloseGate();
  sc::Routine ShakeAndClose();

  std::string url_;
  std::function<void()> opened_;
  bool shaking_ = false;
  sc::Vec2 padHome_{};
  std::string entry_;
  int a_ = 0, b_ = 0;
  bool showingLock_ = false;
  static inline int wrongInARow_ = 0;
  /// Time::unscaledTime() when the lock lifts; below zero when there is none.
  static inline double lockedUntil_ = -1;
  static inline int lastA_ = 0, lastB_ = 0;
};
