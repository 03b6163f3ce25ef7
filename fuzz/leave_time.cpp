// The stored leave time ("VremeIzlaska", the locale's date and time) and the reward day
// ("LevelReward") as the daily reward reads them at start.
// Input: 4 bytes of the stored day, 1 byte of "today" relative to the stored date, the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Check.h"
#include "platform/core/Runtime.h"
#include "platform/services/Application.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "rewards/DailyRewards.h"

using sc::LocalDateTime;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static sc::Runtime runtime;  // every input of this process runs in it
  sc::Log::SetConsole(false);  // the warnings of bad input are expected; a crash is the finding
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  int32_t storedDay;
  std::memcpy(&storedDay, data, 4);
  const int todayOffset = static_cast<int>(data[4] % 8) - 3;  // from three days before to four after
  const std::string text(reinterpret_cast<const char*>(data) + 5, size - 5);

  LocalDateTime left;
  const bool parsed = LocalDateTime::ParseLocaleString(text, left);
  if (parsed) {
    CHECK(left.month >= 1 && left.month <= 12 && left.day >= 1 && left.day <= 31);
    CHECK(left.hour >= 0 && left.hour <= 23 && left.minute >= 0 && left.minute <= 59 && left.second >= 0 && left.second <= 61);
    // What the game writes, it reads back.
    LocalDateTime back;
    CHECK(LocalDateTime::ParseLocaleString(left.ToLocaleString(), back) && back == left);
    const LocalDateTime next = left.Date().AddDays(1);
    CHECK(next.DayNumber() == left.Date().DayNumber() + 1);
    CHECK(next.AddDays(-1) == left.Date());
  }

  // The daily reward's start: whatever was stored, a due reward is a day it can pay.
  const LocalDateTime base = parsed ? left : LocalDateTime{2026, 12, 23, 12, 0, 0};
  const LocalDateTime today = base.Date().AddDays(todayOffset);
  sc::Application::SetClockForTests([today] { return today; });
  sc::PlayerPrefs::DeleteAll();
  sc::PlayerPrefs::SetString("VremeIzlaska", text);
  if (data[4] & 8) sc::PlayerPrefs::SetInt("LevelReward", storedDay);
  DailyRewards rewards;
  if (rewards.TestDailyRewards()) CHECK(DailyRewards::LevelReward >= 1 && DailyRewards::LevelReward <= 6);
  DailyRewards::ResetStatics();
  return 0;
}
