#pragma once
// Sparkles, chimes and jingles: the happy moments. Mono.
#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

AudioBuffer SelectStick();
AudioBuffer SelectFlavor();
AudioBuffer SelectDecoration();
AudioBuffer CottonDone();
AudioBuffer Coins();
AudioBuffer UnlockedDecoration();
AudioBuffer EatingCompleted();

}  // namespace sugarcloud::sound
