/*
 * Ties each sound's file name to the function that renders it and to a loop flag, as one constant
 * table; no audio is made until a caller invokes an entry's render pointer.
 */
#include "content/sound/sounds/SoundCatalog.h"

#include <array>

#include "content/sound/sounds/ChimeSounds.h"
#include "content/sound/sounds/MachineSounds.h"
#include "content/sound/sounds/Music.h"
#include "content/sound/sounds/UiSounds.h"

namespace sugarcloud::sound {

std::span<const SoundAsset> SoundCatalog() {
  // Static, because the returned span only points at this array and would dangle if it were a
  // local. Keep the size equal to the row count: an extra row fails to compile, but a missing one
  // silently leaves an entry with an empty name and a null render pointer.
  static constexpr std::array<SoundAsset, 20> kCatalog{{
      {"music", &GameplayMusic, true},
      {"button_click", &ButtonClick, false},
      {"popup_show", &PopUpShow, false},
      {"popup_hide", &PopUpHide, false},
      {"select_stick", &SelectStick, false},
      {"select_flavor", &SelectFlavor, false},
      {"select_decoration", &SelectDecoration, false},
      {"show_shelf", &ShowShelf, false},
      {"menu_hide", &MenuHide, false},
      {"cotton_machine", &CottonMachine, true},
      {"eating_completed", &EatingCompleted, false},
      {"insert_sugar", &InsertSugar, false},
      {"bite", &Bite, false},
      {"machine_on", &MachineOn, false},
      {"cotton_done", &CottonDone, false},
      {"coins", &Coins, false},
      {"unlocked_decoration", &UnlockedDecoration, false},
      {"show_decoration_menu", &ShowDecorationMenu, false},
      {"hide_decoration_menu", &HideDecorationMenu, false},
      {"gate_no", &GateNo, false},
  }};
  return kCatalog;
}

}  // namespace sugarcloud::sound
