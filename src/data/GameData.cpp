#include "data/GameData.h"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/store/PlayerPrefs.h"

namespace {
UnlockArray EvenIndices(int size) {
  UnlockArray a(static_cast<size_t>(size), false);
  for (int i = 0; i < size; i += 2) a[static_cast<size_t>(i)] = true;
  return a;
}

UnlockArray StickPattern() {
  UnlockArray a(12, false);
  for (int i : {0, 2, 5, 7, 8, 10}) a[static_cast<size_t>(i)] = true;
  return a;
}

// A decimal whole number with optional sign and surrounding blanks; anything else reads as 0.
long ParsePiece(const std::string& piece) {
  size_t b = 0, e = piece.size();
  while (b < e && std::isspace(static_cast<unsigned char>(piece[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(piece[e - 1]))) --e;
  if (b == e) return 0;
  size_t i = b;
  if (piece[i] == '+' || piece[i] == '-') ++i;
  if (i == e) return 0;
  long value = 0;
  for (; i < e; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(piece[i]))) return 0;
    value = value * 10 + (piece[i] - '0');
    if (value > INT_MAX) return 0;  // doesn't fit a 32-bit int: not a number
  }
  return piece[b] == '-' ? -value : value;
}
}  // namespace

UnlockArray GameData::DefaultUnlocks(int family) {
  switch (family) {
    case 1: return EvenIndices(16);  // pearls
    case 2: return EvenIndices(16);  // fruits and cakes
    case 3: return EvenIndices(24);  // hearts and flowers
    case 4: return EvenIndices(16);  // bags
    case 5: return EvenIndices(8);   // bows
    case 6: return EvenIndices(16);  // toys
    case 7: return EvenIndices(16);  // backgrounds
    case 8: return StickPattern();   // sticks
    case 9: return StickPattern();   // flavours
    default: return {};
  }
}

void GameData::ResetStatics() {
  SelectedShape = SelectedStick = SelectedFlavor = 0;
  for (int family = 1; family <= 9; ++family) *ArrayOfFamily(family) = DefaultUnlocks(family);
}

UnlockArray* GameData::ArrayOfFamily(int family) {
  switch (family) {
    case 1: return &UnlockedPearls;
    case 2: return &UnlockedFruitsCakes;
    case 3: return &UnlockedHeartsFlowers;
    case 4: return &UnlockedCottonBags;
    case 5: return &UnlockedBows;
    case 6: return &UnlockedToys;
    case 7: return &UnlockedBackgrounds;
    case 8: return &UnlockedSticks;
    case 9: return &UnlockedFlavors;
    default: return nullptr;
  }
}

void GameData::Init() { GetUnlocekedItems(); }

void GameData::GetUnlocekedItems() {
  for (int family = 1; family <= 9; ++family)
    SetUnlockedFromString(*ArrayOfFamily(family), sc::PlayerPrefs::GetString("Data" + std::to_string(family), ""));
}

void GameData::SetUnlockedFromString(UnlockArray& array, const std::string& list) {
  if (list.empty()) return;
  size_t start = 0;
  for (;;) {
    const size_t semi = list.find(';', start);
    const long n = ParsePiece(list.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    // Negative numbers are never written; they are ignored like numbers past the end.
    if (n >= 0 && static_cast<size_t>(n) < array.size()) array[static_cast<size_t>(n)] = true;
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
}

std::string GameData::ToUnlockList(const UnlockArray& array) {
  std::string s;
  for (size_t i = 0; i < array.size(); ++i)
    if (array[i]) s += std::to_string(i) + ";";
  if (!s.empty()) s.pop_back();
  return s;
}

void GameData::SaveUnlocekedItemsToPP(int family, const UnlockArray& array) {
  sc::PlayerPrefs::SetString("Data" + std::to_string(family), ToUnlockList(array));
  // An unlock was paid for with a video: it reaches the disk now, not at the next pause.
  sc::PlayerPrefs::Save();
}
