#pragma once
// The cotton-candy machine and the eating: mono.
#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

/// A seamless loop: the machine hums and whirs for as long as it is played looped.
AudioBuffer CottonMachine();
AudioBuffer MachineOn();
AudioBuffer InsertSugar();
AudioBuffer Bite();

}  // namespace sugarcloud::sound
