/*
 * Holds one process-wide flag list, which Add fills and All and Find read in place.
 */
#include "platform/core/Options.h"

#include <algorithm>

namespace sc {
namespace {
std::vector<Option>& Added() {
  static std::vector<Option> options;
  return options;
}
}  // namespace

void Options::Add(std::vector<Option> options) {
  for (Option& o : options) {
    std::vector<Option>& all = Added();
    // Searched anew for each flag, so a name repeated within one batch also keeps only its last
    // entry.
    auto same = std::find_if(all.begin(), all.end(), [&](const Option& x) { return x.name == o.name; });
    if (same != all.end()) *same = std::move(o);
    else all.push_back(std::move(o));
  }
}

const std::vector<Option>& Options::All() { return Added(); }

// The pointer aims into the vector: a later Add may reallocate and leave it dangling.
const Option* Options::Find(const std::string& name) {
  for (const Option& o : Added())
    if (o.name == name) return &o;
  return nullptr;
}

}  // namespace sc
