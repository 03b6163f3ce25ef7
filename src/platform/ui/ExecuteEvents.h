#pragma once
// Delivery of pointer events to the components that implement a handler interface.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/PointerHandlers.h"

namespace sc {

/// Typed event delivery: `Execute<IPointerClickHandler>(obj, data, &IPointerClickHandler::OnPointerClick)`.
/// Only active, enabled components receive events; a handler may destroy objects, disable
/// components or change the hierarchy while it runs.
class ExecuteEvents {
 public:
  template <class Handler>
  using Method = void (Handler::*)(PointerEventData&);

  /// Whether `obj` has an active, enabled component implementing Handler.
  template <class Handler>
  static bool CanHandle(const GameObject& obj) {
    for (auto& c : obj.components())
      if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
  }

  /// Calls `method` on every such component of `obj`, in component order; false when none.
  template <class Handler>
  static bool Execute(GameObject* obj, PointerEventData& data, Method<Handler> method) {
    if (!obj) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : obj->components())
      if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (auto& r : targets)
      if (Component* c = r.get(); c && c->isActiveAndEnabled()) (dynamic_cast<Handler*>(c)->*method)(data);
    return !targets.empty();
  }

  /// The nearest object from `obj` up (itself included) that can handle the event.
  template <class Handler>
  static GameObject* GetEventHandler(GameObject* obj) {
    for (GameObject* g = obj; g; g = g->parent())
      if (CanHandle<Handler>(*g)) return g;
    return nullptr;
  }

  /// Executes on the nearest handler up the hierarchy; returns it (null when there is none).
  template <class Handler>
  static GameObject* ExecuteHierarchy(GameObject* obj, PointerEventData& data, Method<Handler> method) {
    GameObject* h = GetEventHandler<Handler>(obj);
    if (h) Execute<Handler>(h, data, method);
    return h;
  }
};

}  // namespace sc
