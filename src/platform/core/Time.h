#pragma once

namespace sc {

/// The game's clock. Advanced once per frame by the engine; tests and replays use a fixed step.
class Time {
 public:
  /// Seconds of scaled time of this frame.
  static float deltaTime() { return static_cast<float>(delta_ * timeScale_); }
  static float unscaledDeltaTime() { return static_cast<float>(delta_); }
  /// The frame's real length, before the cut at kMaxDelta (for measuring the frame rate).
  static double realDeltaTime() { return realDelta_; }
  /// Scaled seconds since start.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static double unscaledTime() { return unscaledTime_; }
  static float timeScale() { return static_cast<float>(timeScale_); }
  static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  static long long frameCount() { return frame_; }
  /// Longest frame the game sees; a stall beyond it is cut (seconds).
  static constexpr double kMaxDelta = 0.1;

  // Engine side.
  static void BeginFrame(double unscaledDelta) {
    if (unscaledDelta < 0) unscaledDelta = 0;
    realDelta_ = unscaledDelta;
    if (unscaledDelta > kMaxDelta) unscaledDelta = kMaxDelta;
    delta_ = unscaledDelta;
    time_ += unscaledDelta * timeScale_;
    unscaledTime_ += unscaledDelta;
    ++frame_;
  }
  static void Reset() {
    delta_ = 0;
    realDelta_ = 0;
    time_ = 0;
    unscaledTime_ = 0;
    timeScale_ = 1;
    frame_ = 0;
  }

 private:
  static inline double delta_ = 0;
  static inline double realDelta_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double timeScale_ = 1;
  static inline long long frame_ = 0;
};

}  // namespace sc
