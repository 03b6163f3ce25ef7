/*
 * Builds the state machines that animators run, through chained calls that fill plain lists of
 * layers, states, transitions and parameters. Transitions and the default state refer to states by
 * name, and FindState turns a name into an index when asked, so a transition may be added before
 * its states. Each Add call for a state, transition or layer returns a reference into a deque that
 * only grows at its end, so a caller can keep configuring earlier entries while adding more.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

namespace sc {

AnimatorTransition& AnimatorTransition::When(std::string boolName, bool value) {
  // The wanted value picks the mode, so the threshold is unused: When("open", false) stores IfNot
  // with 0.
  conditions.push_back({value ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot, std::move(boolName), 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenTrigger(std::string triggerName) {
  // Same mode as a true bool; only the parameter's declared type tells the two apart.
  conditions.push_back({AnimatorCondition::Mode::If, std::move(triggerName), 0});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenGreater(std::string floatName, float threshold) {
  conditions.push_back({AnimatorCondition::Mode::Greater, std::move(floatName), threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::WhenLess(std::string floatName, float threshold) {
  conditions.push_back({AnimatorCondition::Mode::Less, std::move(floatName), threshold});
  return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalized) {
  hasExitTime = true;
  // Negative values become 0, but values above 1 stay: 1.5 means halfway through the second play.
  exitTime = normalized < 0 ? 0 : normalized;
  return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
  duration = seconds < 0 ? 0 : seconds;
  return *this;
}
AnimatorTransition& AnimatorTransition::Offset(float normalized) {
  offset = normalized < 0 ? 0 : normalized;
  return *this;
}
AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool value) {
  canTransitionToSelf = value;
  return *this;
}

AnimatorState& AnimatorState::Speed(float value) {
  speed = value;
  return *this;
}
AnimatorState& AnimatorState::Loop(bool value) {
  loopOverride = value;
  return *this;
}
// The result is always above zero, so a time can be divided by it: no clip gives 0, which becomes
// 1.
float AnimatorState::duration() const {
  const float len = clip ? clip->length() : 0.0f;
  return len > 0 ? len : 1.0f;
}

AnimatorState& AnimatorLayer::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
  // Re-adding a name keeps the state's index, speed and loop override; a null clip clears the old
  // one.
  if (int i = FindState(stateName); i >= 0) {
    Log::Warning(Log::Format("AnimatorController: layer \"", name, "\" already has a state \"", stateName,
                             "\"; the new one replaces its clip"));
    states_[static_cast<size_t>(i)].clip = std::move(clip);
    return states_[static_cast<size_t>(i)];
  }
  // Copies the name before it is moved from below. A default named earlier by SetDefaultState is
  // kept.
  if (default_.empty()) default_ = stateName;
  states_.push_back({});
  states_.back().name = std::move(stateName);
  states_.back().clip = std::move(clip);
  return states_.back();
}

AnimatorLayer& AnimatorLayer::SetDefaultState(std::string stateName) {
  default_ = std::move(stateName);
  return *this;
}

AnimatorTransition& AnimatorLayer::AddTransition(std::string from, std::string to) {
  transitions_.push_back({});
  transitions_.back().from = std::move(from);
  transitions_.back().to = std::move(to);
  return transitions_.back();
}

AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string to) {
  anyState_.push_back({});
  anyState_.back().to = std::move(to);
  return anyState_.back();
}

int AnimatorLayer::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// A default name that matches no state falls back to index 0; a layer without states gives -1.
int AnimatorLayer::defaultState() const {
  const int i = FindState(default_);
  return i >= 0 ? i : (states_.empty() ? -1 : 0);
}

// Layer 0 exists from the start, which the calls forwarding to layers_.front() rely on.
AnimatorController::AnimatorController() { layers_.emplace_back("Base Layer"); }

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float value) {
  // Declaring a name again overwrites its type and default in place, so names stay unique.
  for (auto& p : parameters_)
    if (p.name == name) {
      p.type = type;
      p.defaultValue = value;
      return *this;
    }
  parameters_.push_back({std::move(name), type, value});
  return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
  return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
  return AddParameter(std::move(name), AnimatorParameterType::Trigger, 0.0f);
}
AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
  return AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}

AnimatorLayer& AnimatorController::AddLayer(std::string name) {
  layers_.emplace_back(std::move(name));
  return layers_.back();
}

int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer goes into a vector, so adding another parameter may invalidate it.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace sc
