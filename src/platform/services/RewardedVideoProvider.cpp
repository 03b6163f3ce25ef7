#include "platform/services/RewardedVideoProvider.h"

namespace sc {

// A provider that dies attached would leave a dangling pointer behind.
RewardedVideoProvider::~RewardedVideoProvider() { Detach(this); }

}  // namespace sc
