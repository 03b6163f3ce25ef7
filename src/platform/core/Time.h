#pragma once

namespace sc {

/// What the clock holds; one per runtime.
struct TimeState {
  double delta = 0;
  double realDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  double timeScale = 1;
  long long frame = 0;
};

/// The game's clock. Advanced once per frame by the engine; tests and replays use a fixed step.
class Time {
 public:
  /// Seconds of scaled time of this frame.
  static float deltaTime() { return static_cast<float>(S().delta * S().timeScale); }
  static float unscaledDeltaTime() { return static_cast<float>(S().delta); }
  /// The frame's real length, before the cut at kMaxDelta (for measuring the frame rate).
  static double realDeltaTime() { return S().realDelta; }
  /// Scaled seconds since start.
  static float time() { return static_cast<float>(S().time); }
  static double timeAsDouble() { return S().time; }
  static double unscaledTime() { return S().unscaledTime; }
  static float timeScale() { return static_cast<float>(S().timeScale); }
  static void SetTimeScale(float s) { S().timeScale = s < 0 ? 0 : s; }
  static long long frameCount() { return S().frame; }
  /// Longest frame the game sees; a stall beyond it is cut (seconds).
  static constexpr double kMaxDelta = 0.1;

  // Engine side.
  static void BeginFrame(double unscaledDelta) {
    TimeState& t = S();
    if (unscaledDelta < 0) unscaledDelta = 0;
    t.realDelta = unscaledDelta;
    if (unscaledDelta > kMaxDelta) unscaledDelta = kMaxDelta;
    t.delta = unscaledDelta;
    t.time += unscaledDelta * t.timeScale;
    t.unscaledTime += unscaledDelta;
    ++t.frame;
  }
  static void Reset() { S() = TimeState{}; }

 private:
  static TimeState& S();
};

}  // namespace sc
