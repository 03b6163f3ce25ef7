/*
 * Gathers mixed audio in one mutex-guarded buffer that the audio thread appends to and other
 * threads measure or copy. Start empties the buffer and sets its cap, Feed turns each block into
 * floats and wakes waiters, and the readers take the same lock, so they see whole blocks. Samples
 * are interleaved, so a frame index times the channel count gives the index of its first sample.
 */
#include "platform/audio/AudioTap.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/audio/AudioModule.h"

namespace sc {
namespace {
struct Tap {
  std::mutex mutex;
  std::condition_variable arrived;
  bool recording = false;
  int channels = 2;
  long long maxFrames = 0;
  long long frames = 0;
  std::vector<float> samples;
};

Tap& T() {
  // Never destroyed: the audio thread may still feed it while statics go away at exit.
  static Tap* t = new Tap();
  return *t;
}
}  // namespace

void AudioTap::Start(double maxSeconds) {
  Tap& t = T();
  std::lock_guard lock(t.mutex);
  t.channels = AudioModule::channels() > 0 ? AudioModule::channels() : 2;
  // The cap counts frames, not samples, so channels don't matter: 10 seconds at 44100 Hz is 441000
  // frames.
  t.maxFrames = static_cast<long long>(maxSeconds * (AudioModule::frequency() > 0 ? AudioModule::frequency() : 44100));
  t.frames = 0;
  t.samples.clear();
  t.recording = true;
}

void AudioTap::Stop() {
  Tap& t = T();
  std::lock_guard lock(t.mutex);
  t.recording = false;
}

long long AudioTap::frames() {
  Tap& t = T();
  std::lock_guard lock(t.mutex);
  return t.frames;
}

bool AudioTap::WaitForFrames(long long count, double timeoutSeconds) {
  Tap& t = T();
  std::unique_lock lock(t.mutex);
  // A full recording also ends the wait, as no more frames can come; the count is then tested
  // again so that case returns false.
  return t.arrived.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                            [&] { return t.frames >= count || (t.maxFrames > 0 && t.frames >= t.maxFrames); }) &&
         t.frames >= count;
}

double AudioTap::MeanSquare(long long from, long long to) {
  Tap& t = T();
  std::lock_guard lock(t.mutex);
  // Clamps the range to what is recorded; an empty one gives 0 instead of a division by zero.
  if (from < 0) from = 0;
  if (to > t.frames) to = t.frames;
  if (to <= from) return 0;
  double sum = 0;
  for (long long i = from * t.channels; i < to * t.channels; ++i) sum += double(t.samples[i]) * t.samples[i];
  return sum / double((to - from) * t.channels);
}

std::vector<float> AudioTap::Samples() {
  Tap& t = T();
  std::lock_guard lock(t.mutex);
  return t.samples;
}

void AudioTap::Feed(const void* stream, int bytes, uint16_t sdlFormat, int channels) {
  Tap& t = T();
  {
    std::lock_guard lock(t.mutex);
    if (!t.recording || channels <= 0) return;
    t.channels = channels;
    const int sampleBytes = SDL_AUDIO_BITSIZE(sdlFormat) / 8;
    const bool isFloat = SDL_AUDIO_ISFLOAT(sdlFormat);
    // Other sample formats are dropped and add no frames.
    if (!((sampleBytes == 2 && !isFloat) || (sampleBytes == 4 && isFloat))) return;
    const long long count = bytes / (sampleBytes * channels);
    const long long room = t.maxFrames - t.frames;
    // A block that crosses the cap is cut: with 1000 frames of room, 1024 frames add 1000 and the
    // next block adds none.
    const long long take = count < room ? count : room;
    if (take <= 0) return;
    const size_t base = t.samples.size();
    t.samples.resize(base + take * channels);
    if (sampleBytes == 2) {
      const Sint16* in = static_cast<const Sint16*>(stream);
      for (long long i = 0; i < take * channels; ++i) t.samples[base + i] = in[i] / 32768.0f;
    } else {
      const float* in = static_cast<const float*>(stream);
      for (long long i = 0; i < take * channels; ++i) t.samples[base + i] = in[i];
    }
    t.frames += take;
  }
  t.arrived.notify_all();
}

}  // namespace sc
