#pragma once
// Plays a clip on a mixer channel of its own.
#include <atomic>
#include <memory>

#include "platform/core/Component.h"

namespace sc {

class AudioClip;

/// Plays `clip` from the start on Play. Volume and mute apply at once, also to a sound that is
/// playing; `loop` is read by Play. The source stops when it is disabled or its object goes
/// inactive.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  /// Same clip and settings; the copy is silent until played, on a channel of its own.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  /// What Play plays; without one Play does nothing.
  std::shared_ptr<AudioClip> clip;
  /// Plays the clip over and over until Stop.
  bool loop = false;

  /// 0..1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  /// From the start, also when it is playing already.
  void Play();
  void Stop();
  bool isPlaying() const;

  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  friend class AudioModule;
  void ApplyVolume() const;
  bool OnMusic() const;  // its clip plays on the mixer's music stream
  void ReleaseChannel();
  void OnDeviceClosed();

  float volume_ = 1;
  bool mute_ = false;
  // Playing state: never copied.
  int channel_ = -1;
  std::shared_ptr<AudioClip> playing_;  // kept while the mixer may read it
  std::shared_ptr<std::atomic<bool>> streamEnded_;  // a streamed clip heard to its end
  bool loopingNow_ = false;
  bool onClock_ = false;  // playing silently, by the game clock
  double startedAt_ = 0;
};

}  // namespace sc
