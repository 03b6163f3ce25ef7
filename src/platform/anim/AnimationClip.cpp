/*
 * Builds a clip from float curves, sprite swaps and timed events, and works out how long it lasts.
 * The builder methods return the clip itself so calls chain; CurveVec3 and CurveColor split their
 * keys into float channels and pass them to the Curve overload that takes a property. Sprite keys
 * are sorted on entry because Evaluate's binary search and length() rely on that order. Negative
 * lengths and event times become 0 with a warning, and custom curves without a setter are dropped.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Sprite.h"

namespace sc {

const std::shared_ptr<Sprite>& ClipSpriteCurve::Evaluate(float time) const {
  static const std::shared_ptr<Sprite> none;
  if (keys.empty()) return none;
  // Finds the first key strictly after `time` and steps back one, so a key takes effect at its own
  // time. With keys at 0 and 0.5, time 0.5 gives the second sprite; a time before the first key
  // gives the first.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const SpriteKey& k) { return t < k.time; });
  return next == keys.begin() ? keys.front().sprite : (next - 1)->sprite;
}

AnimationClip& AnimationClip::Length(float seconds) {
  // Written as a negated comparison so that NaN, which fails all comparisons, is caught along with
  // negative values.
  if (!(seconds >= 0.0f)) {
    Log::Warning(Log::Format("AnimationClip \"", name_, "\": length ", seconds, " is not a duration; using 0"));
    seconds = 0.0f;
  }
  length_ = seconds;
  return *this;
}

AnimationClip& AnimationClip::Loop(bool loop) {
  loop_ = loop;
  return *this;
}

AnimationClip& AnimationClip::Curve(std::string path, AnimProperty property, AnimationCurve curve) {
  if (property == AnimProperty::Custom) {
    Log::Warning(Log::Format("AnimationClip \"", name_, "\": a custom curve needs a setter; ignored"));
    return *this;
  }
  // Activation can't be half-way.
  if (property == AnimProperty::Active) curve.SetInterp(Interp::Step);
  curves_.push_back({std::move(path), property, std::move(curve), {}, {}});
  return *this;
}

AnimationClip& AnimationClip::Curve(std::string path, AnimProperty property, std::vector<Keyframe> keys, Interp interp) {
  return Curve(std::move(path), property, AnimationCurve(std::move(keys), interp));
}

AnimationClip& AnimationClip::Curve(std::string path, std::string name, AnimSetter setter, AnimationCurve curve) {
  if (!setter) {
    Log::Warning(Log::Format("AnimationClip \"", name_, "\": custom curve \"", name, "\" has no setter; ignored"));
    return *this;
  }
  curves_.push_back({std::move(path), AnimProperty::Custom, std::move(curve), std::move(name), std::move(setter)});
  return *this;
}

AnimationClip& AnimationClip::CurveVec3(std::string path, AnimVec3Property property, std::vector<Vec3Key> keys,
                                        Interp interp) {
  AnimProperty channels[3];
  int count = 3;
  switch (property) {
    case AnimVec3Property::LocalPosition:
      channels[0] = AnimProperty::LocalPositionX, channels[1] = AnimProperty::LocalPositionY,
      channels[2] = AnimProperty::LocalPositionZ;
      break;
    case AnimVec3Property::AnchoredPosition:
      channels[0] = AnimProperty::AnchoredPositionX, channels[1] = AnimProperty::AnchoredPositionY;
      // Only x and y are written; channels[2] stays unset here, so the loop below must stop at
      // this count.
      count = 2;
      break;
    case AnimVec3Property::LocalScale:
      channels[0] = AnimProperty::LocalScaleX, channels[1] = AnimProperty::LocalScaleY,
      channels[2] = AnimProperty::LocalScaleZ;
      break;
  }
  for (int c = 0; c < count; ++c) {
    std::vector<Keyframe> k;
    k.reserve(keys.size());
    for (auto& key : keys) k.push_back({key.time, c == 0 ? key.value.x : c == 1 ? key.value.y : key.value.z});
    // The path is copied, not moved, because the next channel needs it again.
    Curve(path, channels[c], AnimationCurve(std::move(k), interp));
  }
  return *this;
}

AnimationClip& AnimationClip::CurveColor(std::string path, std::vector<ColorKey> keys, Interp interp) {
  const AnimProperty channels[4] = {AnimProperty::ColorR, AnimProperty::ColorG, AnimProperty::ColorB,
                                    AnimProperty::ColorA};
  for (int c = 0; c < 4; ++c) {
    std::vector<Keyframe> k;
    k.reserve(keys.size());
    for (auto& key : keys) {
      const Color& v = key.value;
      k.push_back({key.time, c == 0 ? v.r : c == 1 ? v.g : c == 2 ? v.b : v.a});
    }
    Curve(path, channels[c], AnimationCurve(std::move(k), interp));
  }
  return *this;
}

AnimationClip& AnimationClip::Sprites(std::string path, std::vector<SpriteKey> keys) {
  // Stable, so of two keys at one time the one written last is what Evaluate returns.
  std::stable_sort(keys.begin(), keys.end(), [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
  sprites_.push_back({std::move(path), std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string functionName, MessageArg argument) {
  if (!(time >= 0.0f)) {
    Log::Warning(Log::Format("AnimationClip \"", name_, "\": event ", functionName, " at ", time,
                             " s moved to 0"));
    time = 0.0f;
  }
  AnimationEvent e{time, std::move(functionName), std::move(argument)};
  // Inserting after events of equal time keeps them in the order they were added.
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events_.insert(at, std::move(e));
  return *this;
}

float AnimationClip::length() const {
  // A length set explicitly wins, even 0 or one shorter than the keys. Otherwise a last curve key
  // at 1, a last sprite at 1.5 and an event at 2 give 2.
  if (length_) return *length_;
  float end = 0.0f;
  for (auto& c : curves_) end = std::max(end, c.curve.lastTime());
  for (auto& s : sprites_)
    if (!s.keys.empty()) end = std::max(end, s.keys.back().time);
  for (auto& e : events_) end = std::max(end, e.time);
  return end;
}

}  // namespace sc
