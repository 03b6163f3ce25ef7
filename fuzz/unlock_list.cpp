// The unlock-list text ("0;2;5;7") as the registry merges it, straight and through the store.
// The input is nine lists separated by new lines, one per family.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Check.h"
#include "platform/core/Runtime.h"
#include "data/GameData.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

namespace {
// Only ever sets entries; what was unlocked stays unlocked and the size never changes.
void MergeAndCheck(UnlockArray& array, const std::string& list) {
  const UnlockArray before = array;
  GameData::SetUnlockedFromString(array, list);
  CHECK(array.size() == before.size());
  for (size_t i = 0; i < array.size(); ++i) CHECK(!before[i] || array[i]);
  const UnlockArray once = array;
  GameData::SetUnlockedFromString(array, list);
  CHECK(array == once);  // merging again changes nothing

  // The stored form reads back to the same array, from nothing.
  const std::string stored = GameData::ToUnlockList(array);
  CHECK(stored.find_first_not_of("0123456789;") == std::string::npos);
  UnlockArray fresh(array.size(), false);
  GameData::SetUnlockedFromString(fresh, stored);
  CHECK(fresh == array);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static sc::Runtime runtime;  // every input of this process runs in it
  sc::Log::SetConsole(false);  // the warnings of bad input are expected; a crash is the finding
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lists;
  for (size_t start = 0; lists.size() < 9;) {
    const size_t nl = input.find('\n', start);
    lists.push_back(input.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }

  // Straight into arrays of every size the game has, and of none.
  for (size_t n : {0u, 1u, 8u, 12u, 16u, 24u}) {
    UnlockArray a(n, false);
    MergeAndCheck(a, lists[0]);
  }
  // Through the store, as the shop loads it at start: families keep their patterns.
  GameData::ResetStatics();
  sc::PlayerPrefs::DeleteAll();
  for (size_t f = 0; f < lists.size(); ++f) sc::PlayerPrefs::SetString("Data" + std::to_string(f + 1), lists[f]);
  GameData::Init();
  for (int family = 1; family <= 9; ++family) {
    UnlockArray& a = *GameData::ArrayOfFamily(family);
    CHECK(a[0]);  // every family keeps an unlocked first item
    MergeAndCheck(a, lists[static_cast<size_t>(family - 1) % lists.size()]);
  }
  return 0;
}
