#pragma once
#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

/// The gameplay music: stereo, sixteen bars of a toy band (music box, marimba, bass, shaker)
/// that loop seamlessly; the last bar's ringing notes are already folded onto the first.
AudioBuffer GameplayMusic();

}  // namespace sugarcloud::sound
