#pragma once
#include <string>
#include <vector>

/// One unlock array: true = the item at that index is unlocked.
using UnlockArray = std::vector<bool>;

/// The run-wide registry: the current choice of shape, stick and flavour, and which items of
/// the nine families are unlocked (stored under "Data1" … "Data9").
class GameData {
 public:
  static inline int SelectedShape = 0;
  static inline int SelectedStick = 0;
  static inline int SelectedFlavor = 0;

  /// What a family has unlocked before anything is bought (1 to 9; empty for others).
  static UnlockArray DefaultUnlocks(int family);
  // Each array starts from its own initialiser: a reset from elsewhere could run before a
  // standard library whose vector is not constant-initialised sets them up (libc++).
  static inline UnlockArray UnlockedPearls = DefaultUnlocks(1);         // family 1
  static inline UnlockArray UnlockedFruitsCakes = DefaultUnlocks(2);    // family 2
  static inline UnlockArray UnlockedHeartsFlowers = DefaultUnlocks(3);  // family 3
  static inline UnlockArray UnlockedBackgrounds = DefaultUnlocks(7);    // family 7
  static inline UnlockArray UnlockedCottonBags = DefaultUnlocks(4);     // family 4
  static inline UnlockArray UnlockedBows = DefaultUnlocks(5);           // family 5
  static inline UnlockArray UnlockedToys = DefaultUnlocks(6);           // family 6
  static inline UnlockArray UnlockedSticks = DefaultUnlocks(8);         // family 8
  static inline UnlockArray UnlockedFlavors = DefaultUnlocks(9);        // family 9

  /// Merges the stored unlock lists into the arrays.
  static void Init();
  static void GetUnlocekedItems();
  /// Merges one unlock list: only ever sets entries to true.
  static void SetUnlockedFromString(UnlockArray& array, const std::string& list);
  /// Stores the family's array under "Data" + family and writes the store to disk.
  static void SaveUnlocekedItemsToPP(int family, const UnlockArray& array);
  /// The family's array by its number (1 to 9), or null.
  static UnlockArray* ArrayOfFamily(int family);
  /// The stored form of an array: unlocked indices joined by ";".
  static std::string ToUnlockList(const UnlockArray& array);

  // Hooks kept for the buttons that call them; they count nothing.
  static void IncrementButtonBackForwardClickedCount() {}
  static void IncrementButtonHomeClickedCount() {}
  static void IncrementButtonRestartClickedCount() {}

  /// The state of a fresh start: initial unlock patterns, nothing chosen.
  static void ResetStatics();
};
