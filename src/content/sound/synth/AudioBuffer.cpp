/*
 * Turns durations into frame counts and holds the samples that generators fill, mix and scale, one
 * vector per channel. Frames() reads only the first channel, so the operations here treat all
 * channels alike to keep their lengths equal.
 */
#include "content/sound/synth/AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace sugarcloud::sound {

std::size_t FramesOf(double seconds) {
  // Rounds rather than truncates: 0.008 s is 352.8 frames and gives 353.
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

AudioBuffer::AudioBuffer(int channelCount, std::size_t frames)
    : channels(static_cast<std::size_t>(std::max(channelCount, 1)), std::vector<float>(frames, 0.0f)) {}

AudioBuffer AudioBuffer::Mono(std::vector<float> samples) {
  AudioBuffer buffer;
  buffer.channels.push_back(std::move(samples));
  return buffer;
}

double AudioBuffer::Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }

void AudioBuffer::Resize(std::size_t frames) {
  for (auto& ch : channels) ch.resize(frames, 0.0f);
}

void AudioBuffer::Scale(float gain) {
  for (auto& ch : channels)
    for (float& s : ch) s *= gain;
}

float AudioBuffer::Peak() const {
  float peak = 0.0f;
  for (const auto& ch : channels)
    for (float s : ch) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace sugarcloud::sound
