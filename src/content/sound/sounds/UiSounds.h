#pragma once
// Sounds of buttons, pop-ups, shelves and menus: short, soft, mono.
#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

AudioBuffer ButtonClick();
AudioBuffer PopUpShow();
AudioBuffer PopUpHide();
AudioBuffer ShowShelf();
AudioBuffer MenuHide();
AudioBuffer ShowDecorationMenu();
AudioBuffer HideDecorationMenu();
/// The grown-ups' gate's wrong answer.
AudioBuffer GateNo();

}  // namespace sugarcloud::sound
