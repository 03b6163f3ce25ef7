#pragma once
// The settings panel's two switches: sound effects and music.
#include "platform/core/Behaviour.h"

/// Expects two active objects, "SoundOnOff" and "MusicOnOff", each with the image that marks
/// its switch as off: shown while the switch is off, hidden while it is on.
class SoundSettings : public sc::Behaviour {
 public:
  /// Reads both switches from the store into the manager's statics and sets the off marks.
  void InitialiseSoundSettings();
  /// The sound button.
  void SoundOnOff();
  /// The music button.
  void MusicOnOff();

  void Awake() override;
  const sc::MessageTable& Messages() const override;
};
