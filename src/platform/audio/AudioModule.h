#pragma once
// The audio device and the mixer's channels (SDL2_mixer).
#include "platform/core/EngineConfig.h"

namespace sc {

class AudioSource;
struct AudioModuleState;

/// Opens and closes the sound device. Without a device the game runs silent and nothing else
/// changes: every AudioSource call still works, and a playing source ends after its clip's
/// length by the game clock.
class AudioModule {
 public:
  /// Opens the device. Headless runs use SDL's "dummy" driver unless SDL_AUDIODRIVER names
  /// another; a device that won't open gives one log line and a silent run. Calling it
  /// again before Shutdown does nothing.
  static void Install(const EngineConfig& config);
  /// Stops every sound and closes the device.
  static void Shutdown();
  static bool IsInstalled();
  /// Whether sound reaches a device.
  static bool IsOpen();
  /// The device's frames per second and channels; 0 while closed.
  static int frequency();
  static int channels();

  // For AudioSource: one mixer channel per source, handed out on demand.
  static int AcquireChannel(AudioSource& source);
  static void ReleaseChannel(int channel, const AudioSource& source);
  static void SetChannelActive(int channel, bool active);
  static bool IsChannelActive(int channel);

 private:
  friend struct AudioModuleState;
  static void Close(AudioModuleState& s);
};

}  // namespace sc
