#pragma once
// A copy of the mixed output, for tests and tools that check what was heard.
#include <cstdint>
#include <vector>

namespace sc {

/// Records what the mixer hands to the device, on the audio thread. With SDL's dummy driver
/// the mixer runs in real time, so a reader waits (bounded) for the audio it needs.
class AudioTap {
 public:
  /// Forgets what was recorded and records from now on, at most `maxSeconds`.
  static void Start(double maxSeconds = 10);
  static void Stop();
  /// Frames (one sample per device channel) recorded since Start.
  static long long frames();
  /// Waits on the audio thread until `count` frames are recorded, for at most
  /// `timeoutSeconds`; false when they didn't come (no device, or the mixer stalled).
  static bool WaitForFrames(long long count, double timeoutSeconds = 2.0);
  /// Mean square (0..1) of the samples of frames [from, to), all channels.
  static double MeanSquare(long long from, long long to);
  /// The recorded samples, interleaved by channel, -1..1.
  static std::vector<float> Samples();

  // Audio thread: the mixer's post-mix hook.
  static void Feed(const void* stream, int bytes, uint16_t sdlFormat, int channels);
};

}  // namespace sc
