/*
 * Adds a synthetic room to a buffer in place. The channels are first averaged into one mono send,
 * then each channel runs that send through its own combs in parallel and all-passes in series. The
 * delay lines live only for one channel's pass, so nothing rings over into the next call.
 */
#include "content/sound/synth/Reverb.h"

#include <algorithm>
#include <array>

#include "content/sound/synth/Curves.h"

namespace sugarcloud::sound {
namespace {

// Mutually prime delays (in samples at 44.1 kHz) keep the echoes from lining up into a buzz.
constexpr std::array<std::size_t, 4> kCombDelays{1116, 1277, 1422, 1557};
constexpr std::array<std::size_t, 2> kAllPassDelays{556, 441};
// Each channel after the first lengthens all its delays by this many samples per channel index;
// the differing echoes are what widens the room.
constexpr std::size_t kStereoSpread = 23;

struct Comb {
  std::vector<float> line;
  std::size_t pos = 0;
  float store = 0.0f;

  float Process(float in, float feedback, float damp) {
    // Reading before writing makes the delay the full line length: the shortest comb first answers
    // after 1116 samples, about 25 ms.
    const float out = line[pos];
    // A one-pole low-pass inside the feedback loop: treble loses more than bass on every round
    // trip, so the tail darkens as it fades.
    store = out * (1.0f - damp) + store * damp;
    line[pos] = in + store * feedback;
    pos = (pos + 1) % line.size();
    return out;
  }
};

struct AllPass {
  std::vector<float> line;
  std::size_t pos = 0;

  float Process(float in) {
    const float delayed = line[pos];
    line[pos] = in + delayed * 0.5f;
    pos = (pos + 1) % line.size();
    return delayed - in;
  }
};

}  // namespace

// Feedback runs from 0.7 to 0.98, with 0.84 for a roomSize of 0.5. It must stay below 1 or the
// combs would never die away.
Reverb::Reverb(double roomSize, double damping, double wet)
    : feedback(0.7 + 0.28 * Clamp01(roomSize)), damping(0.4 * Clamp01(damping)), wet(std::max(wet, 0.0)) {}

void Reverb::ProcessChannel(const std::vector<float>& input, std::vector<float>& out, std::size_t spread) const {
  std::array<Comb, kCombDelays.size()> combs;
  for (std::size_t i = 0; i < combs.size(); ++i) combs[i].line.assign(kCombDelays[i] + spread, 0.0f);
  std::array<AllPass, kAllPassDelays.size()> passes;
  for (std::size_t i = 0; i < passes.size(); ++i) passes[i].line.assign(kAllPassDelays[i] + spread, 0.0f);

  const auto fb = static_cast<float>(feedback);
  const auto damp = static_cast<float>(damping);
  // Four combs in parallel add up; this input gain keeps the room near the dry level at wet = 1.
  const float inGain = 0.06f;
  const auto wetGain = static_cast<float>(wet);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float in = input[i] * inGain;
    float room = 0.0f;
    for (auto& c : combs) room += c.Process(in, fb, damp);
    for (auto& p : passes) room = p.Process(room);
    // The room is added to the dry signal already in out. The input is the separate send, so this
    // channel's room does not leak into the next one's.
    out[i] += room * wetGain;
  }
}

void Reverb::Process(AudioBuffer& buffer) const {
  const std::size_t frames = buffer.Frames();
  std::vector<float> send(frames, 0.0f);
  for (int ch = 0; ch < buffer.Channels(); ++ch)
    for (std::size_t i = 0; i < frames; ++i) send[i] += buffer.Channel(ch)[i] / static_cast<float>(buffer.Channels());
  for (int ch = 0; ch < buffer.Channels(); ++ch)
    ProcessChannel(send, buffer.Channel(ch), ch == 0 ? 0 : kStereoSpread * static_cast<std::size_t>(ch));
}

}  // namespace sugarcloud::sound
