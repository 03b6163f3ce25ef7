#include "rewards/DailyRewards.h"

#include <langinfo.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/EscapeButtonManager.h"
#include "app/MenuManager.h"
#include "audio/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kLeaveKey = "VremeIzlaska";
constexpr const char* kDayKey = "LevelReward";

std::string Day(int n) { return "Day" + std::to_string(n); }

std::string WriteNow() {
  std::string text = DailyRewards::LeaveTimeText(sc::Application::Now());
  sc::PlayerPrefs::SetString(kLeaveKey, text);
  return text;
}

bool ParseWhole(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

bool InDayRange(int day) { return day >= 1 && day <= 6; }

// Reads a run of 1 to `maxDigits` digits (exactly `maxDigits` when `exact`) and the character
// after it, which must be `sep` ('\0': the end of the text).
bool Number(const char*& p, int maxDigits, bool exact, char sep, int& out) {
  int n = 0, digits = 0;
  while (*p >= '0' && *p <= '9' && digits < maxDigits) {
    n = n * 10 + (*p - '0');
    ++p;
    ++digits;
  }
  if (digits == 0 || (exact && digits != maxDigits) || *p != sep) return false;
  if (sep) ++p;
  out = n;
  return true;
}

bool Valid(const sc::LocalDateTime& t) {
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) return false;
  if (t.hour > 23 || t.minute > 59 || t.second > 60) return false;
  // A day past the month's end rolls into the next month.
  return sc::LocalDateTime{t.year, t.month, 1}.AddDays(t.day - 1).month == t.month;
}

// A two-digit year, in the century that puts it nearest to today.
int NearestYear(int twoDigits) {
  const int now = sc::Application::Now().year;
  int best = now - now % 100 + twoDigits;
  for (int candidate : {best - 100, best + 100})
    if (std::abs(candidate - now) < std::abs(best - now)) best = candidate;
  return best;
}

// "MM/dd/yyyy HH:mm:ss", or the C locale's "MM/dd/yy HH:mm:ss" when `twoDigitYear`.
bool ReadMonthFirst(const std::string& text, bool twoDigitYear, sc::LocalDateTime& out) {
  const char* p = text.c_str();
  sc::LocalDateTime t;
  if (!Number(p, 2, false, '/', t.month) || !Number(p, 2, false, '/', t.day) ||
      !Number(p, twoDigitYear ? 2 : 4, true, ' ', t.year) || !Number(p, 2, false, ':', t.hour) ||
      !Number(p, 2, true, ':', t.minute) || !Number(p, 2, true, '\0', t.second))
    return false;
  if (twoDigitYear) t.year = NearestYear(t.year);
  if (!Valid(t)) return false;
  out = t;
  return true;
}

// "yyyy-MM-dd HH:mm:ss" (or with a 'T').
bool ReadIso(const std::string& text, sc::LocalDateTime& out) {
  std::string s = text;
  if (s.size() > 10 && s[10] == 'T') s[10] = ' ';
  const char* p = s.c_str();
  sc::LocalDateTime t;
  if (!Number(p, 4, true, '-', t.year) || !Number(p, 2, true, '-', t.month) || !Number(p, 2, true, ' ', t.day) ||
      !Number(p, 2, true, ':', t.hour) || !Number(p, 2, true, ':', t.minute) || !Number(p, 2, true, '\0', t.second))
    return false;
  if (!Valid(t)) return false;
  out = t;
  return true;
}

// Whether `text` is in the locale's own date and time form. glibc reads a text that is not
// with the C form, "%m/%d/%y", instead: a two-digit year whatever the locale's own form says.
bool InOwnForm(const std::string& text, const std::string& dateFormat) {
  const std::string form = dateFormat + " " + nl_langinfo(T_FMT);
  std::tm tm{};
  const char* end = strptime(text.c_str(), form.c_str(), &tm);
  return end && *end == '\0';
}

// What the device's own date format wrote, with a two-digit year put in its nearest century.
bool ReadDeviceLocale(const std::string& text, sc::LocalDateTime& out) {
  sc::LocalDateTime t;
  if (!sc::LocalDateTime::ParseLocaleString(text, t)) return false;
  const std::string dateFormat = nl_langinfo(D_FMT);  // the locale ParseLocaleString set up
  const bool twoDigitYear = dateFormat.find("%y") != std::string::npos || dateFormat.find("%D") != std::string::npos ||
                            !InOwnForm(text, dateFormat);
  if (twoDigitYear) t.year = NearestYear(t.year % 100);
  if (!Valid(t)) return false;
  out = t;
  return true;
}
}  // namespace

std::string DailyRewards::LeaveTimeText(const sc::LocalDateTime& t) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour, t.minute, t.second);
  return buf;
}

bool DailyRewards::ReadLeaveTime(const std::string& text, sc::LocalDateTime& out) {
  // Ours first; then what older versions wrote: the device's date format, or the C locale's.
  return ReadMonthFirst(text, false, out) || ReadIso(text, out) || ReadDeviceLocale(text, out) ||
         ReadMonthFirst(text, true, out);
}

bool DailyRewards::TestDailyRewards() {
  const sc::LocalDateTime today = sc::Application::Now().Date();

  if (sc::PlayerPrefs::HasKey(kDayKey)) {
    LevelReward = sc::PlayerPrefs::GetInt(kDayKey);
    if (LevelReward < 0 || LevelReward > 6) {
      // Not a day of the cycle (a damaged store): the cycle starts again.
      sc::Log::Warning("DailyRewards: stored day " + std::to_string(LevelReward) + " is not 0 to 6; starting again");
      LevelReward = 0;
    }
  } else {
    LevelReward = 0;
    sc::PlayerPrefs::SetInt(kDayKey, 0);
  }

  if (sc::PlayerPrefs::HasKey(kLeaveKey)) {
    lastPlayDate = sc::PlayerPrefs::GetString(kLeaveKey);
    sc::LocalDateTime left;
    if (ReadLeaveTime(lastPlayDate, left)) {
      quitTime = left.Date();
    } else {
      // Damaged: count it as never stored.
      sc::Log::Warning("DailyRewards: can't read the leave time \"" + lastPlayDate + "\"; the streak starts again");
      WriteNow();
    }
  } else {
    WriteNow();
  }

  const sc::LocalDateTime dayAfter = quitTime.AddDays(1);
  if (dayAfter == today) {
    if (++LevelReward >= 7) LevelReward = 1;
    return true;
  }
  if (dayAfter.DayNumber() < today.DayNumber()) {
    LevelReward = 1;
    return true;
  }
  if (!(quitTime == today)) {
    // The stored day lies ahead: the clock was set back.
    LevelReward = 0;
    sc::PlayerPrefs::SetInt(kDayKey, 0);
    WriteNow();
    return false;
  }
  return false;
}

void DailyRewards::ShowDailyReward() {
  const int day = LevelReward;
  if (auto* rt = dynamic_cast<sc::RectTransform*>(&transform())) rt->SetAnchoredPosition({0, 1970});
  if (auto* anim = GetComponent<sc::Animator>()) anim->SetBool("IsOpen", true);
  MenuManager::activeMenu = gameObject().name();
  EscapeButtonManager::AddEscapeButonFunction("CloseDailyReward", "");
  for (int n = 1; n <= day && n <= 6; ++n) {
    sc::GameObject* tile = sc::GameObject::Find(Day(n));
    if (sc::Animator* anim = tile ? tile->GetComponent<sc::Animator>() : nullptr) anim->SetTrigger("EnableImage");
  }
  for (int n = 1; n <= 6; ++n) {
    sc::GameObject* label = sc::GameObject::Find(Day(n) + "/NumberText");
    if (sc::Text* text = label ? label->GetComponent<sc::Text>() : nullptr)
      text->text = std::to_string(DailyRewardAmount[static_cast<size_t>(n - 1)]);
  }
}

bool DailyRewards::OpenOnArrival(MenuManager&) {
  if (!TestDailyRewards()) return false;
  ShowDailyReward();
  return true;
}

void DailyRewards::Collect() {
  if (bCollected) return;
  bCollected = true;
  SoundManager::Click();
  timeQuitString = WriteNow();
  sc::PlayerPrefs::SetInt(kDayKey, InDayRange(LevelReward) ? LevelReward : 0);
  sc::PlayerPrefs::Save();
  TakeReward();
}

void DailyRewards::TakeReward() {
  if (rewardCompleted) return;
  if (!InDayRange(LevelReward)) {
    // Nothing to count in, but the pop-up must still go: it sits over Play.
    sc::Log::Error("DailyRewards: no reward for day " + std::to_string(LevelReward) + "; closing the pop-up");
    rewardCompleted = true;
    HidePopUp();
    return;
  }
  StartCoroutine("moneyCounter", DailyRewardAmount[static_cast<size_t>(LevelReward - 1)]);
  if (auto* sound = SoundManager::Instance()) sound->Play_Sound(sound->Coins);
  rewardCompleted = true;
  // Today's gift opens as its coins roll in.
  sc::GameObject* tile = sc::GameObject::Find(Day(LevelReward));
  if (sc::Animator* anim = tile ? tile->GetComponent<sc::Animator>() : nullptr) anim->SetTrigger("tOpenGift");
}

sc::Routine DailyRewards::moneyCounter(int kolicina) {
  int current = 0;
  if (moneyText && !ParseWhole(moneyText->text, current)) {
    sc::Log::Warning("DailyRewards: the coin counter shows \"" + moneyText->text + "\", counting from 0");
    current = 0;
  }
  const int suma = current + kolicina;
  // Ten steps; never past the sum, so an amount that isn't a multiple of ten still ends.
  const int korak = kolicina / 10 > 0 ? kolicina / 10 : 1;
  while (current < suma) {
    current = std::min(current + korak, suma);
    if (moneyText) moneyText->text = std::to_string(current);
    co_await sc::WaitForSeconds{kCountStep};
  }
  co_await sc::WaitForSeconds{0.2f};
  HidePopUp();
}

void DailyRewards::HidePopUp() {
  if (auto* anim = GetComponent<sc::Animator>()) anim->SetBool("IsOpen", false);
  if (const std::string* top = EscapeButtonManager::TopEscapeButonFunction(); top && *top == "CloseDailyReward")
    EscapeButtonManager::PopEscapeButonFunction();
  MenuManager::activeMenu.clear();
}

void DailyRewards::SetActiveDay(int dayNumber) {
  sc::GameObject* image = sc::GameObject::Find(Day(dayNumber) + "/Image");
  if (sc::Image* img = image ? image->GetComponent<sc::Image>() : nullptr) img->color = sc::Color::White();
}

void DailyRewards::StoreLeaveTime() {
  timeQuitString = WriteNow();
  sc::PlayerPrefs::Save();
}

void DailyRewards::OnApplicationPause(bool paused) {
  if (paused) StoreLeaveTime();
}

void DailyRewards::OnApplicationQuit() { StoreLeaveTime(); }

const sc::MessageTable& DailyRewards::Messages() const {
  static const sc::MessageTable t = sc::MessageTable::For<DailyRewards>()
                                        .Handler("Collect", &DailyRewards::Collect)
                                        .Handler("TakeReward", &DailyRewards::TakeReward)
                                        .Handler("ShowDailyReward", &DailyRewards::ShowDailyReward)
                                        .Handler("SetActiveDay", &DailyRewards::SetActiveDay)
                                        .Routine("moneyCounter", &DailyRewards::moneyCounter);
  return t;
}
