#pragma once
#include <span>
#include <string_view>

#include "content/sound/synth/AudioBuffer.h"

namespace sugarcloud::sound {

/// One file the game loads by name.
struct SoundAsset {
  std::string_view name;  ///< file name without ".wav"
  AudioBuffer (*render)();
  bool loops;  ///< made to be played looped: its end runs straight into its start
};

/// Every sound and the music, in the order of the sound manager's clip slots.
std::span<const SoundAsset> SoundCatalog();

}  // namespace sugarcloud::sound
