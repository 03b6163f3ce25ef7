#pragma once
// Engine callbacks run guarded: a missing reference ends that one call, with a line in the log,
// and the rest of the frame goes on.
#include <string_view>

#include "platform/core/Object.h"

namespace sc {

class Component;

/// Logs `<Type>.<what> on "<path>" stopped: <reason><then>`; without a component, `<what> stopped: ...`.
void ReportMissingReference(const Component* who, std::string_view what, const MissingReference& e,
                            std::string_view then = {});

/// Runs `fn`; false when a missing reference ended it (already logged).
template <class F>
bool Guarded(const Component* who, std::string_view what, F&& fn, std::string_view then = {}) {
  try {
    fn();
    return true;
  } catch (const MissingReference& e) {
    ReportMissingReference(who, what, e, then);
    return false;
  }
}

}  // namespace sc
