#pragma once
// Animation clips declared in code by the scene builders, shared between animators.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Math.h"
#include "platform/core/Messages.h"

namespace sc {

class GameObject;
class Sprite;

/// What a clip's curve writes on its target object. Vector and colour properties are
/// animated one channel per curve (CurveVec3 and CurveColor make the channels for you).
enum class AnimProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  AnchoredPositionX, AnchoredPositionY,  // RectTransform
  LocalScaleX, LocalScaleY, LocalScaleZ,
  LocalScale,                            // all three axes from one value
  LocalRotationZ,                        // degrees
  ColorR, ColorG, ColorB, ColorA,        // the graphic's colour (Image, RawImage, Text, SpriteRenderer)
  CanvasGroupAlpha,
  Active,                                // SetActive(value >= 0.5); always stepped
  FillAmount,                            // Image
  Custom,                                // a setter given with the curve
};

/// The vector properties CurveVec3 knows.
enum class AnimVec3Property { LocalPosition, AnchoredPosition, LocalScale };

using AnimSetter = std::function<void(GameObject&, float)>;

/// One animated float: target path relative to the animator's object ("" = itself).
struct ClipCurve {
  std::string path;
  AnimProperty property = AnimProperty::Custom;
  AnimationCurve curve;
  std::string customName;  // Custom only: tells blended curves apart
  AnimSetter setter;       // Custom only
};

struct SpriteKey {
  float time = 0;
  std::shared_ptr<Sprite> sprite;
};

/// Image (or SpriteRenderer) sprite swaps at keys.
struct ClipSpriteCurve {
  std::string path;
  std::vector<SpriteKey> keys;  // sorted by time
  const std::shared_ptr<Sprite>& Evaluate(float time) const;
};

/// A handler called by name on the animated object's behaviours when playback passes `time`.
struct AnimationEvent {
  float time = 0;
  std::string functionName;
  MessageArg argument;
};

struct Vec3Key {
  float time = 0;
  Vec3 value;
};
struct ColorKey {
  float time = 0;
  Color value;
};

/// A clip: length, loop flag, curves and events, built fluently:
///   clip.Length(1).Curve("Curtain/Left", AnimProperty::AnchoredPositionX, {{0, -600}, {1, 0}})
///       .Event(1, "AnimEventShowSceneAnimFinished");
/// Share the finished clip as std::shared_ptr<const AnimationClip>.
class AnimationClip {
 public:
  AnimationClip() = default;
  explicit AnimationClip(std::string name) : name_(std::move(name)) {}
  static std::shared_ptr<AnimationClip> Create(std::string name = {}) {
    return std::make_shared<AnimationClip>(std::move(name));
  }

  /// Seconds. Unset: the time of the last key or event.
  AnimationClip& Length(float seconds);
  AnimationClip& Loop(bool loop = true);
  AnimationClip& Curve(std::string path, AnimProperty property, AnimationCurve curve);
  AnimationClip& Curve(std::string path, AnimProperty property, std::vector<Keyframe> keys, Interp interp);
  /// Anything else: `setter` gets the curve's value each frame. `name` tells this curve
  /// apart from others on the same path when two states cross-fade.
  AnimationClip& Curve(std::string path, std::string name, AnimSetter setter, AnimationCurve curve);
  /// Three channel curves (x, y, z; AnchoredPosition: x, y).
  AnimationClip& CurveVec3(std::string path, AnimVec3Property property, std::vector<Vec3Key> keys,
                           Interp interp = Interp::Linear);
  /// Four channel curves (r, g, b, a) of the graphic's colour.
  AnimationClip& CurveColor(std::string path, std::vector<ColorKey> keys, Interp interp = Interp::Linear);
  AnimationClip& Sprites(std::string path, std::vector<SpriteKey> keys);
  AnimationClip& Event(float time, std::string functionName, MessageArg argument = {});

  const std::string& name() const { return name_; }
  float length() const;
  bool loop() const { return loop_; }
  const std::vector<ClipCurve>& curves() const { return curves_; }
  const std::vector<ClipSpriteCurve>& spriteCurves() const { return sprites_; }
  /// Sorted by time.
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  std::string name_;
  std::optional<float> length_;
  bool loop_ = false;
  std::vector<ClipCurve> curves_;
  std::vector<ClipSpriteCurve> sprites_;
  std::vector<AnimationEvent> events_;
};

}  // namespace sc
