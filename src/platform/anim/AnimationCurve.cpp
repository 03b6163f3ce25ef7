/*
 * Evaluates a keyframed float curve by finding the two keys around a time and blending their
 * values. The constructors sort the keys, which the binary search in Evaluate needs; an empty
 * curve evaluates to 0.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

namespace sc {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys, Interp interp)
    : keys_(keys), interp_(interp) {
  Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interp interp) : keys_(std::move(keys)), interp_(interp) {
  Sort();
}

void AnimationCurve::Sort() {
  // Stable, so two keys at one time make a jump in the order they were written.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment starts one before it.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  const float span = k1.time - k0.time;
  if (span <= 0.0f) return k1.value;
  // Position within the segment from 0 to 1: keys at 1 and 3 with time 1.5 give 0.25, so Linear
  // between values 0 and 8 returns 2.
  const float s = (time - k0.time) / span;
  switch (interp_) {
    case Interp::Step: return k0.value;
    case Interp::Linear: return k0.value + (k1.value - k0.value) * s;
    case Interp::Smooth:
    case Interp::Hermite: {
      // Tangents are per unit of time while s runs from 0 to 1, so they are scaled by the span:
      // slope 2 over 0.5 gives 1.
      const float m0 = interp_ == Interp::Hermite ? k0.outTangent * span : 0.0f;
      const float m1 = interp_ == Interp::Hermite ? k1.inTangent * span : 0.0f;
      const float s2 = s * s, s3 = s2 * s;
      const float h00 = 2 * s3 - 3 * s2 + 1;
      const float h10 = s3 - 2 * s2 + s;
      const float h01 = -2 * s3 + 3 * s2;
      const float h11 = s3 - s2;
      return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
    }
  }
  return k0.value;
}

}  // namespace sc
