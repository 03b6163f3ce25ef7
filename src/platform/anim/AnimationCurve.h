#pragma once
// Keyframed float curves: the animation clips' tracks and the particles' over-life curves.
#include <initializer_list>
#include <vector>

namespace sc {

/// How a curve moves from one key to the next.
enum class Interp {
  Linear,   // straight line between keys
  Smooth,   // ease in and out (Hermite with flat tangents)
  Hermite,  // Hermite with each key's tangents
  Step,     // holds a key's value until the next key
};

struct Keyframe {
  float time = 0;        ///< seconds (clip curves) or 0..1 of a lifetime (particle curves)
  float value = 0;
  float inTangent = 0;   ///< slope arriving at the key, value per second (Hermite only)
  float outTangent = 0;  ///< slope leaving the key, value per second (Hermite only)
};

/// Keys sorted by time; before the first key the curve holds the first value, after the
/// last key the last value.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys, Interp interp = Interp::Linear);
  AnimationCurve(std::vector<Keyframe> keys, Interp interp);

  static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}}); }
  static AnimationCurve Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, Interp::Linear);
  }
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}}, Interp::Smooth);
  }

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  Interp interp() const { return interp_; }
  bool empty() const { return keys_.empty(); }
  /// Time of the last key (0 when empty).
  float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  AnimationCurve& SetInterp(Interp interp) {
    interp_ = interp;
    return *this;
  }

 private:
  void Sort();
  std::vector<Keyframe> keys_;
  Interp interp_ = Interp::Linear;
};

}  // namespace sc
