#include "rewards/DailyRewards.h"

#include <charconv>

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

void WriteNow() { sc::PlayerPrefs::SetString(kLeaveKey, sc::Application::Now().ToLocaleString()); }

bool ParseWhole(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

bool DailyRewards::TestDailyRewards() {
  const sc::LocalDateTime today = sc::Application::Now().Date();

  if (sc::PlayerPrefs::HasKey(kDayKey)) {
    LevelReward = sc::PlayerPrefs::GetInt(kDayKey);
  } else {
    LevelReward = 0;
    sc::PlayerPrefs::SetInt(kDayKey, 0);
  }

  if (sc::PlayerPrefs::HasKey(kLeaveKey)) {
    lastPlayDate = sc::PlayerPrefs::GetString(kLeaveKey);
    sc::LocalDateTime left;
    if (sc::LocalDateTime::ParseLocaleString(lastPlayDate, left)) {
      quitTime = left.Date();
    } else {
      // Written under another locale, or damaged: count it as never stored.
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

void DailyRewards::Collect() {
  if (bCollected) return;
  bCollected = true;
  if (auto* sound = SoundManager::Instance()) sound->Play_ButtonClick();
  timeQuitString = sc::Application::Now().ToLocaleString();
  sc::PlayerPrefs::SetString(kLeaveKey, timeQuitString);
  sc::PlayerPrefs::SetInt(kDayKey, LevelReward);
  sc::PlayerPrefs::Save();
  TakeReward();
}

void DailyRewards::TakeReward() {
  if (rewardCompleted) return;
  if (LevelReward < 1 || LevelReward > 6) {
    sc::Log::Error("DailyRewards: no reward for day " + std::to_string(LevelReward));
    return;
  }
  StartCoroutine("moneyCounter", DailyRewardAmount[static_cast<size_t>(LevelReward - 1)]);
  if (auto* sound = SoundManager::Instance()) sound->Play_Sound(sound->Coins);
  rewardCompleted = true;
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
  timeQuitString = sc::Application::Now().ToLocaleString();
  sc::PlayerPrefs::SetString(kLeaveKey, timeQuitString);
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
