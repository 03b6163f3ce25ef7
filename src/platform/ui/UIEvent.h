#pragma once
// A list of callbacks run in the order they were added (a button's onClick).
#include <functional>
#include <utility>
#include <vector>

namespace sc {

/// Listeners added at run time; Invoke calls them in order. A listener may add or remove
/// listeners while it runs: the change applies from the next Invoke.
class UIEvent {
 public:
  using Listener = std::function<void()>;

  /// Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  void RemoveAllListeners();
  void Invoke();
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace sc
