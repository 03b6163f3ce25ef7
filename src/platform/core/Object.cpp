/*
 * Gives objects their identity and repoints weak references when a tree is copied. An object's
 * death nulls the target in its shared handle, which outlives it while a Ref holds it. During a
 * copy, the current scope collects Ref slots, Map pairs originals with copies, and Apply rewrites
 * the slots.
 */
#include "platform/core/Object.h"

#include <algorithm>
#include <cstdlib>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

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

// Sharing the original's handle would let the copy's death null Refs to the original.
Object::Object(const Object&) : Object() {}

Object::~Object() {
  handle_->target = nullptr;
  --live_;
}

// Scopes nest like a stack, so they must end in reverse order.
RefRemapScope::RefRemapScope() : previous_(g_scope) { g_scope = this; }
RefRemapScope::~RefRemapScope() { g_scope = previous_; }
RefRemapScope* RefRemapScope::Current() { return g_scope; }

namespace detail {
std::string TypeName(const std::type_info& type) {
  std::string name = type.name();
#if __has_include(<cxxabi.h>)
  int status = 0;
  if (char* readable = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status)) {
    if (status == 0) name = readable;
    std::free(readable);
  }
#endif
  return name;
}

void ThrowMissingReference(const std::type_info& type, bool wasSet) {
  throw MissingReference("Ref<" + TypeName(type) + (wasSet ? "> to an object already destroyed" : "> never set"));
}
}  // namespace detail

void RefRemapScope::Map(const Object* original, const Object* copy) {
  map_.emplace_back(original->Handle().get(), copy->Handle());
}

// Slots are raw addresses, so the recorded Refs must not have moved or died by now.
void RefRemapScope::Apply() {
  std::sort(map_.begin(), map_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  for (auto* slot : slots_) {
    if (!*slot) continue;
    auto it = std::lower_bound(map_.begin(), map_.end(), slot->get(),
                               [](const auto& e, const ObjectHandle* h) { return e.first < h; });
    // A Ref to something outside the copied tree keeps its target.
    if (it != map_.end() && it->first == slot->get()) *slot = it->second;
  }
  slots_.clear();
}

}  // namespace sc
