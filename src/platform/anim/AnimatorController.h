#pragma once
// The state machines that animators run, built in code and shared between animators.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace sc {

enum class AnimatorParameterType { Bool, Trigger, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools: 0 or 1
};

/// One test on a parameter. If: a bool is true or a trigger is set; IfNot: a bool is false.
struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less };
  Mode mode = Mode::If;
  std::string parameter;
  float threshold = 0;
};

/// A move from one state (or from any state) to another. It fires when every condition
/// holds and, with an exit time, once the source state has played that far (normalised:
/// 1 = one play of its clip). A looping source passes its exit time once per loop; a
/// non-looping one stays past it. Triggers in the conditions are consumed when it fires.
class AnimatorTransition {
 public:
  std::string from;  ///< empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  /// Cross-fade, seconds; 0 switches at once.
  float duration = 0.0f;
  /// Normalised time the destination starts at.
  float offset = 0.0f;
  /// Any-state transitions only: whether it may restart the state that is playing.
  bool canTransitionToSelf = false;

  AnimatorTransition& When(std::string boolName, bool value);
  AnimatorTransition& WhenTrigger(std::string triggerName);
  AnimatorTransition& WhenGreater(std::string floatName, float threshold);
  AnimatorTransition& WhenLess(std::string floatName, float threshold);
  AnimatorTransition& ExitTime(float normalized);
  AnimatorTransition& Duration(float seconds);
  AnimatorTransition& Offset(float normalized);
  AnimatorTransition& CanTransitionToSelf(bool value = true);
};

/// A named state: a clip (or none), a speed multiplier and an optional loop override.
class AnimatorState {
 public:
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  std::optional<bool> loopOverride;

  AnimatorState& Speed(float value);
  AnimatorState& Loop(bool value);
  bool loop() const { return loopOverride ? *loopOverride : clip && clip->loop(); }
  /// Seconds of one play; a state without a clip (or with an empty one) counts one second.
  float duration() const;
};

class AnimatorLayer {
 public:
  explicit AnimatorLayer(std::string layerName) : name(std::move(layerName)) {}
  std::string name;

  /// The first state added is the default until SetDefaultState says otherwise.
  AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip = nullptr);
  AnimatorLayer& SetDefaultState(std::string stateName);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);

  /// -1 when there is no such state.
  int FindState(std::string_view stateName) const;
  int defaultState() const;
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& transitions() const { return transitions_; }
  const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyState_; }

 private:
  std::deque<AnimatorState> states_;  // deques keep the references the builders hold
  std::deque<AnimatorTransition> transitions_;
  std::deque<AnimatorTransition> anyState_;
  std::string default_;
};

/// Layers, parameters and states. Build it once, share it as
/// std::shared_ptr<const AnimatorController>; the state and layer calls below go to layer 0.
class AnimatorController {
 public:
  AnimatorController();
  static std::shared_ptr<AnimatorController> Create() { return std::make_shared<AnimatorController>(); }

  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  AnimatorController& AddTrigger(std::string name);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);

  AnimatorLayer& AddLayer(std::string name);
  AnimatorLayer& layer(int index) { return layers_.at(static_cast<size_t>(index)); }
  const AnimatorLayer& layer(int index) const { return layers_.at(static_cast<size_t>(index)); }
  int layerCount() const { return static_cast<int>(layers_.size()); }
  /// -1 when there is no such layer.
  int FindLayer(std::string_view name) const;

  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr) {
    return layers_.front().AddState(std::move(name), std::move(clip));
  }
  AnimatorController& SetDefaultState(std::string name) {
    layers_.front().SetDefaultState(std::move(name));
    return *this;
  }
  AnimatorTransition& AddTransition(std::string from, std::string to) {
    return layers_.front().AddTransition(std::move(from), std::move(to));
  }
  AnimatorTransition& AddAnyStateTransition(std::string to) {
    return layers_.front().AddAnyStateTransition(std::move(to));
  }

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const AnimatorParameter* FindParameter(std::string_view name) const;

 private:
  AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float value);
  std::deque<AnimatorLayer> layers_;
  std::vector<AnimatorParameter> parameters_;
};

}  // namespace sc
