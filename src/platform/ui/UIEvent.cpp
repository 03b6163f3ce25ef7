#include "platform/ui/UIEvent.h"

#include <algorithm>

namespace sc {

int UIEvent::AddListener(Listener listener) {
  const int id = nextId_++;
  if (listener) listeners_.emplace_back(id, std::move(listener));
  return id;
}

void UIEvent::RemoveListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](auto& l) { return l.first == id; }),
                   listeners_.end());
}

void UIEvent::RemoveAllListeners() { listeners_.clear(); }

void UIEvent::Invoke() {
  // A copy: a listener that rebinds the button must not disturb this round.
  const auto round = listeners_;
  for (const auto& l : round) l.second();
}

}  // namespace sc
