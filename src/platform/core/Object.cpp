#include "platform/core/Object.h"

#include <algorithm>

namespace sc {
namespace {
uint64_t g_nextId = 1;
RefRemapScope* g_scope = nullptr;
}  // namespace

Object::Object() : handle_(std::make_shared<ObjectHandle>()) {
  handle_->target = this;
  handle_->id = g_nextId++;
  ++live_;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  handle_->target = nullptr;
  --live_;
}

RefRemapScope::RefRemapScope() : previous_(g_scope) { g_scope = this; }
RefRemapScope::~RefRemapScope() { g_scope = previous_; }
RefRemapScope* RefRemapScope::Current() { return g_scope; }

void RefRemapScope::Map(const Object* original, const Object* copy) {
  map_.emplace_back(original->Handle().get(), copy->Handle());
}

void RefRemapScope::Apply() {
  std::sort(map_.begin(), map_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto* slot : slots_) {
    if (!*slot) continue;
    auto it = std::lower_bound(map_.begin(), map_.end(), slot->get(),
                               [](const auto& e, const ObjectHandle* h) { return e.first < h; });
    if (it != map_.end() && it->first == slot->get()) *slot = it->second;
  }
  slots_.clear();
}

}  // namespace sc
