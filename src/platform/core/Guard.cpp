/*
 * Turns a missing reference that ended a guarded callback into one error line, naming the
 * component and its object when there is one.
 */
#include "platform/core/Guard.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace sc {

void ReportMissingReference(const Component* who, std::string_view what, const MissingReference& e,
                            std::string_view then) {
  std::string line;
  if (who) {
    // Dereferencing makes typeid report the derived type.
    std::string type = detail::TypeName(typeid(*who));
    line = Log::Format(type, ".", what, " on \"", who->gameObject().Path(), "\" stopped: ", e.what(), then);
  } else {
    line = Log::Format(what, " stopped: ", e.what(), then);
  }
  Log::Error(line);
}

}  // namespace sc
