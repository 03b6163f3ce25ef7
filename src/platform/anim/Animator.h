#pragma once
// Plays an AnimatorController on its object: states, parameters, clips and their events.
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace sc {

class GameObject;
class Sprite;

/// A snapshot of what a layer plays.
struct AnimatorStateInfo {
  std::string name;          ///< empty when the layer plays nothing
  float normalizedTime = 0;  ///< 1 = one play of the clip; keeps growing past the end
  float length = 0;          ///< seconds of one play
  float speed = 1;           ///< the state's own speed
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

/// Drives an object's animation states. Each frame (the Animators stage, see AnimModule)
/// it advances by Time::deltaTime() × speed, writes the playing clips' values on the
/// targets, calls the clips' events on its own object's behaviours, then follows the
/// controller's transitions. Parameters: bools, floats, and triggers that stay set until a
/// transition consumes them or they are reset.
///
/// Disabling the component pauses it: no advance, no writes; enabling it again continues.
/// Deactivating its object resets it to the default state with the controller's parameter
/// values (as a freshly activated object starts), unless keepAnimatorStateOnDisable.
/// A copy (Instantiate) starts afresh with the same controller and settings.
class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator& other);
  ~Animator() override;

  std::shared_ptr<const AnimatorController> controller;
  /// Multiplies the clock of every state; 0 freezes the pose.
  float speed = 1.0f;
  bool keepAnimatorStateOnDisable = false;

  /// Play's default time: keep playing when the state already plays, else start it at 0.
  static constexpr float kCurrentTime = -std::numeric_limits<float>::infinity();

  /// Switches to `state` now. layer -1: the first layer that has the state. A normalised
  /// time of 0 or more (re)starts it there.
  void Play(const std::string& state, int layer = -1, float normalizedTime = kCurrentTime);
  /// Like Play, cross-fading over `seconds`.
  void CrossFade(const std::string& state, float seconds, int layer = -1, float normalizedTime = kCurrentTime);

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const;

  /// Name of the state layer 0 plays (before the first frame: the one it will start in).
  const std::string& currentState() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  /// The state being faded to; empty name outside a cross-fade.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  bool HasState(int layer, std::string_view state) const;

  using Component::Update;
  /// Advances by deltaTime × speed and writes the pose (0 writes the pose without moving).
  void Update(float deltaTime);
  /// Back to the default states and the controller's parameter values; looks targets up anew.
  void Rebind();

  void OnEnable() override;
  void OnDisable() override;

  /// Every enabled animator, in the order they were enabled (entries may read null).
  static const std::vector<Ref<Animator>>& Enabled();
  /// Advances every enabled animator on an active object; the AnimModule's frame hook.
  static void UpdateAll(float deltaTime);

 private:
  struct Playback {
    int state = -1;
    double time = 0;     // seconds into the state, not wrapped
    bool fresh = true;   // not yet evaluated: events at its start time are still due
  };
  struct Span {
    double from = 0, to = 0;
    bool inclusive = false;
  };
  struct LayerRun {
    Playback current;
    Playback next;            // state < 0 outside a cross-fade
    double fadeElapsed = 0, fadeDuration = 0;
    uint64_t serial = 0;      // bumped on every state change, so events can tell
  };
  struct Target {
    Ref<GameObject> object;
    Ref<Component> component;
    bool warned = false;
  };
  struct Param {
    AnimatorParameterType type;
    float value;
  };

  void EnsureBound();
  void ResetRuntime(bool targetsToo);
  void ResetParameters();
  void SetParam(const std::string& name, AnimatorParameterType type, float value);
  float ParamValue(std::string_view name) const;
  const AnimatorLayer* LayerAt(int index) const;
  const AnimatorState* StateOf(int layer, bool next, double& time) const;
  AnimatorStateInfo InfoOf(int layer, bool next) const;
  bool ResolveLayerOf(const std::string& state, int& layer, int& stateIndex) const;
  void StartState(LayerRun& run, int stateIndex, float normalizedTime, float fadeSeconds);

  Span Tick(const AnimatorLayer& layer, Playback& p, double dt);
  void ApplyPose(const AnimatorLayer& layer, const LayerRun& run);
  bool FireEvents(const AnimatorLayer& layer, int layerIndex, const Playback& p, const Span& span);
  void EvaluateTransitions(const AnimatorLayer& layer, LayerRun& run, const Span& span);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void ConsumeTriggers(const AnimatorTransition& t);

  Target* TargetFor(const void* key, const std::string& path, bool sprite, AnimProperty property);
  void WriteCurve(const ClipCurve& curve, float value);
  void WriteSprite(const ClipSpriteCurve& curve, const std::shared_ptr<Sprite>& sprite);
  std::string Where() const;

  std::shared_ptr<const AnimatorController> bound_;  // what layers_ and targets_ were made for
  std::vector<LayerRun> layers_;
  std::map<std::string, Param, std::less<>> params_;
  std::set<std::string, std::less<>> warnedParams_;
  std::unordered_map<const void*, Target> targets_;  // by clip curve
  bool updating_ = false;
  int pendingReset_ = 0;  // 1: state and parameters, 2: targets too
};

}  // namespace sc
