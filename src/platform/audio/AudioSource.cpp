/*
 * Plays one clip at a time for a game object, either on a mixer channel or silently against the
 * unscaled clock. Play stops the previous sound, takes a channel if it holds none, and falls back
 * to the clock when no device, samples or channel can be had or the start fails. isPlaying then
 * asks whichever of the two is in use. The channel is kept between plays until the source is
 * disabled or destroyed, or the device closes.
 */
#include "platform/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace sc {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), volume_(other.volume_), mute_(other.mute_) {}

AudioSource::~AudioSource() { ReleaseChannel(); }

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::ApplyVolume() const {
  if (channel_ < 0 || !AudioModule::IsOpen()) return;
  // A volume of 0.5 gives 64 of the mixer's 128. A music clip's channel carries only silence, so
  // the music stream needs the same level.
  const int v = mute_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME));
  Mix_Volume(channel_, v);
  if (OnMusic()) Mix_VolumeMusic(v);
}

void AudioSource::Play() {
  if (!clip) return;
  Stop();
  // Set only after Stop, which looks at the old playing_ to decide whether the music stream must
  // halt too.
  playing_ = clip;
  loopingNow_ = loop;
  if (AudioModule::IsOpen()) {
    if (playing_->chunk()) {
      if (channel_ < 0) channel_ = AudioModule::AcquireChannel(*this);
      if (channel_ >= 0) {
        ApplyVolume();
        // Marked before the mixer can finish it; Stop above halted whatever played here.
        AudioModule::SetChannelActive(channel_, true);
        if (playing_->PlayOn(channel_, loopingNow_, streamEnded_)) return;
        AudioModule::SetChannelActive(channel_, false);
        Log::Warning("audio: can't play \"" + playing_->name() + "\" on \"" + gameObject().Path() + "\": " +
                     Mix_GetError());
      }
    }
  }
  // No device (or no channel): the sound plays silently, for as long as it would be heard.
  onClock_ = true;
  startedAt_ = Time::unscaledTime();
}

void AudioSource::Stop() {
  onClock_ = false;
  streamEnded_.reset();
  if (channel_ >= 0 && AudioModule::IsOpen()) {
    if (OnMusic()) Mix_HaltMusic();
    Mix_HaltChannel(channel_);
  }
}

bool AudioSource::OnMusic() const { return playing_ && playing_->playsAsMusic() && channel_ >= 0; }

bool AudioSource::isPlaying() const {
  // A three-second clip started at 10 counts as playing until 13; a looping one until Stop.
  if (onClock_) return playing_ && (loopingNow_ || Time::unscaledTime() - startedAt_ < playing_->length());
  return channel_ >= 0 && AudioModule::IsOpen() && AudioModule::IsChannelActive(channel_) &&
         !(streamEnded_ && streamEnded_->load());
}

void AudioSource::OnDisable() {
  Stop();
  ReleaseChannel();
}

void AudioSource::OnApplicationPause(bool paused) {
  if (channel_ < 0 || !AudioModule::IsOpen()) return;
  if (paused) Mix_Pause(channel_);
  else Mix_Resume(channel_);
  if (OnMusic()) {
    if (paused) Mix_PauseMusic();
    else Mix_ResumeMusic();
  }
}

void AudioSource::ReleaseChannel() {
  if (channel_ < 0) return;
  AudioModule::ReleaseChannel(channel_, *this);
  AudioModule::SetChannelActive(channel_, false);
  channel_ = -1;
}

// The channel number is dropped without a release, so the next Play acquires a new one or runs on
// the clock.
void AudioSource::OnDeviceClosed() {
  channel_ = -1;
  streamEnded_.reset();
  onClock_ = false;
  playing_.reset();
}

}  // namespace sc
