/*
 * Covers what a component does apart from its hooks: copying, leaving the update list and
 * switching on or off. Switching on goes through the owner's SyncComponent, while switching off is
 * handled here.
 */
#include "platform/core/Component.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace sc {

// Owner, lifecycle flags and update slot keep their defaults, so the copy goes through its own
// Awake and Start.
Component::Component(const Component& other)
    : Object(other), enabled_(other.enabled_), cloneFn_(other.cloneFn_) {}

Component::~Component() { Engine::UnregisterUpdate(this); }

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Without an owner, or while activation is deferred, only the flag changes and no hook runs.
  if (!owner_ || destroyed_ || Engine::activationDeferred()) return;
  if (value) {
    owner_->SyncComponent(*this, owner_->activeInHierarchy());
  } else if (enabledCalled_) {
    // Cleared before the hook runs, so OnDisable is paired with one OnEnable.
    enabledCalled_ = false;
    Engine::UnregisterUpdate(this);
    OnDisable();
  }
}

std::unique_ptr<Component> Component::Clone() const {
  if (!cloneFn_) {
    Log::Error(Log::Format("Instantiate: a component of \"", owner_ ? owner_->name() : std::string("?"),
                           "\" can't be copied; the copy goes without it"));
    return nullptr;
  }
  return cloneFn_(*this);
}

}  // namespace sc
