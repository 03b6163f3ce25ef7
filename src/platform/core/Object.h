#pragma once
// Base of everything in a scene that can be referenced weakly: game objects and components.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace sc {

class Object;

/// Shared between an object and every Ref to it; the object clears `target` when it dies.
struct ObjectHandle {
  Object* target = nullptr;
  uint64_t id = 0;
};

class Object {
 public:
  Object();
  /// A copy is a new object: it gets its own identity, never the original's handle.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  uint64_t GetInstanceID() const { return handle_->id; }
  /// Objects alive now, in scenes or not (soaks and monkey runs watch it for leaks).
  static size_t LiveCount() { return live_; }
  const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
  static inline size_t live_ = 0;
};

/// Collects the Refs copied while a tree is being instantiated, so they can be pointed at the copies.
class RefRemapScope {
 public:
  RefRemapScope();
  ~RefRemapScope();
  RefRemapScope(const RefRemapScope&) = delete;
  RefRemapScope& operator=(const RefRemapScope&) = delete;

  static RefRemapScope* Current();
  void Record(std::shared_ptr<ObjectHandle>* slot) { slots_.push_back(slot); }
  void Map(const Object* original, const Object* copy);
  /// Points every recorded Ref whose target was copied at the copy.
  void Apply();

 private:
  std::vector<std::shared_ptr<ObjectHandle>*> slots_;
  std::vector<std::pair<const ObjectHandle*, std::shared_ptr<ObjectHandle>>> map_;
  RefRemapScope* previous_;
};

/// Following a Ref (-> or *) that was never set or whose target is gone. The engine catches it
/// around every callback, routine and frame hook: one line in the log, and only that call ends.
class MissingReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
/// Readable name of a type, for log lines ("sc::Image").
std::string TypeName(const std::type_info& type);
[[noreturn]] void ThrowMissingReference(const std::type_info& type, bool wasSet);
}  // namespace detail

/// Weak reference to a game object or component. Reads as null once the target is destroyed;
/// get() and the bool test are the ways to ask, -> and * on nothing throw MissingReference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) handle_ = static_cast<const Object*>(target)->Handle();
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  Ref(const Ref& other) : handle_(other.handle_) { RecordCopy(); }
  Ref(Ref&& other) noexcept = default;
  Ref& operator=(const Ref& other) {
    handle_ = other.handle_;
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept = default;
  Ref& operator=(T* target) { return *this = Ref(target); }

  T* get() const {
    if (!handle_ || !handle_->target) return nullptr;
    return static_cast<T*>(static_cast<Object*>(handle_->target));
  }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  /// True while the reference was set once and its target has since been destroyed.
  bool IsDestroyed() const { return handle_ && !handle_->target; }

 private:
  template <class U>
  friend class Ref;
  T* Checked() const {
    T* p = get();
    if (!p) detail::ThrowMissingReference(typeid(T), handle_ != nullptr);
    return p;
  }
  void RecordCopy() {
    if (auto* scope = RefRemapScope::Current()) scope->Record(&handle_);
  }
  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace sc
