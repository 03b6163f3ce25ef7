#include "rewards/RewardedVideoProvider.h"

#include "platform/core/Runtime.h"

namespace {
struct AttachedProvider {
  RewardedVideoProvider* provider = nullptr;
};
}  // namespace

RewardedVideoProvider* RewardedVideoProvider::Current() {
  auto* s = sc::Runtime::CurrentModule<AttachedProvider>();
  return s ? s->provider : nullptr;
}

void RewardedVideoProvider::SetCurrent(RewardedVideoProvider* provider) {
  sc::Runtime::Get().Module<AttachedProvider>().provider = provider;
}

void RewardedVideoProvider::Detach(const RewardedVideoProvider* provider) {
  // A provider that outlives its runtime has nothing left to detach from.
  if (auto* s = sc::Runtime::CurrentModule<AttachedProvider>(); s && s->provider == provider) s->provider = nullptr;
}

// A provider that dies attached would leave a dangling pointer behind.
RewardedVideoProvider::~RewardedVideoProvider() { Detach(this); }
