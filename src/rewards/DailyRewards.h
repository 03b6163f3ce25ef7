#pragma once
#include <array>
#include <string>

#include "app/HomeArrivalPopUp.h"
#include "platform/core/Object.h"
#include "platform/services/Application.h"

namespace sc {
class Text;
}

/// The daily reward on "PopUps/DailyReward": six day tiles, a streak of consecutive days
/// kept with the date the player last left the app ("VremeIzlaska", "LevelReward").
class DailyRewards : public HomeArrivalPopUp {
 public:
  /// Coins for days 1 to 6.
  static constexpr std::array<int, 6> DailyRewardAmount = {10, 20, 30, 40, 50, 60};
  /// The streak day due or shown, 1 to 6; 0: none.
  static inline int LevelReward = 0;

  bool rewardCompleted = false;
  /// The coin counter the payout rolls up; always a whole number.
  sc::Ref<sc::Text> moneyText;
  /// Date part of the stored leave time (year 1 until read).
  sc::LocalDateTime quitTime;
  std::string lastPlayDate;
  std::string timeQuitString;
  bool bCollected = false;

  /// Seconds between two steps of the coin counter.
  static constexpr float kCountStep = 0.07f;

  /// Whether a reward is due today; sets LevelReward.
  bool TestDailyRewards();
  void ShowDailyReward();
  /// Shows the reward when one is due.
  bool OpenOnArrival(MenuManager& menus) override;
  void Collect();
  void TakeReward();
  sc::Routine moneyCounter(int kolicina);
  void SetActiveDay(int dayNumber);

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// The leave time as it is stored: "MM/dd/yyyy HH:mm:ss", the same in every locale.
  static std::string LeaveTimeText(const sc::LocalDateTime& t);
  /// Reads a stored leave time: that form, "yyyy-MM-dd HH:mm:ss", or what older versions
  /// wrote (the device's date format, or the C locale's two-digit year, taken in the century
  /// nearest to today). False when it is none of them.
  static bool ReadLeaveTime(const std::string& text, sc::LocalDateTime& out);

  static void ResetStatics() { LevelReward = 0; }
  const sc::MessageTable& Messages() const override;

 private:
  void StoreLeaveTime();
  /// Slides the pop-up away and takes its back-key entry along.
  void HidePopUp();
};
