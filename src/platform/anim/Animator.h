#pragma once
#include <map>
#include <string>

#include "platform/core/Component.h"

namespace sc {

/// Drives an object's animation states. Parameters: bools, and triggers that stay set until
/// a transition consumes them or they are reset.
class Animator : public Component {
 public:
  float speed = 1.0f;

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
  }
  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_[name] = false; }
  bool GetTrigger(const std::string& name) const {
    auto it = triggers_.find(name);
    return it != triggers_.end() && it->second;
  }
  /// Plays a state from `normalizedTime` (0 = its start).
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f) {
    (void)layer;
    (void)normalizedTime;
    state_ = state;
  }
  const std::string& currentState() const { return state_; }

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, bool> triggers_;
  std::string state_;
};

}  // namespace sc
