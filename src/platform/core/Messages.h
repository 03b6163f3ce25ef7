#pragma once
// Messages by name: a handler or routine of a behaviour looked up in the behaviour's own table.
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "platform/core/Object.h"

namespace sc {

class Behaviour;
class Routine;

/// The one argument a message, a delayed call or a routine started by name may carry.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string, Object*>;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

namespace detail {
template <class P>
bool ConvertArg(const MessageArg& arg, P& out) {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, int>) {
    if (auto* v = std::get_if<int>(&arg)) { out = *v; return true; }
    if (auto* v = std::get_if<float>(&arg)) { out = static_cast<int>(*v); return true; }
    if (auto* v = std::get_if<bool>(&arg)) { out = *v ? 1 : 0; return true; }
    return false;
  } else if constexpr (std::is_same_v<D, float>) {
    if (auto* v = std::get_if<float>(&arg)) { out = *v; return true; }
    if (auto* v = std::get_if<int>(&arg)) { out = static_cast<float>(*v); return true; }
    return false;
  } else if constexpr (std::is_same_v<D, bool>) {
    if (auto* v = std::get_if<bool>(&arg)) { out = *v; return true; }
    if (auto* v = std::get_if<int>(&arg)) { out = *v != 0; return true; }
    return false;
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* v = std::get_if<std::string>(&arg)) { out = *v; return true; }
    if (std::holds_alternative<std::monostate>(arg)) { out.clear(); return true; }
    return false;
  } else if constexpr (std::is_pointer_v<D>) {
    using T = std::remove_pointer_t<D>;
    if (std::holds_alternative<std::monostate>(arg)) { out = nullptr; return true; }
    auto* v = std::get_if<Object*>(&arg);
    if (!v) return false;
    out = *v ? dynamic_cast<T*>(*v) : nullptr;
    return *v == nullptr || out != nullptr;
  } else {
    // Ref<T>
    using T = std::remove_pointer_t<decltype(std::declval<D>().get())>;
    if (std::holds_alternative<std::monostate>(arg)) { out = nullptr; return true; }
    auto* v = std::get_if<Object*>(&arg);
    if (!v) return false;
    T* p = *v ? dynamic_cast<T*>(*v) : nullptr;
    out = p;
    return *v == nullptr || p != nullptr;
  }
}
}  // namespace detail

/// The handlers and routines a behaviour answers by name. Built with For<B>(), whose entries
/// take only members of B or of its bases: a member of another class does not compile.
class MessageTable {
 public:
  using Call = std::function<bool(Behaviour&, const MessageArg&)>;
  using Start = std::function<bool(Behaviour&, const MessageArg&, Routine&)>;

  template <class B>
  class Of;
  /// Starts a table for behaviour type B.
  template <class B>
  static Of<B> For();

  const Call* FindHandler(std::string_view name) const {
    auto it = calls_.find(std::string(name));
    return it == calls_.end() ? nullptr : &it->second;
  }
  const Start* FindRoutine(std::string_view name) const {
    auto it = starts_.find(std::string(name));
    return it == starts_.end() ? nullptr : &it->second;
  }

 protected:
  std::unordered_map<std::string, Call> calls_;
  std::unordered_map<std::string, Start> starts_;
};

/// The table being built for B. The behaviour the engine hands in is the one whose Messages()
/// returned this table, so the cast to B holds.
template <class B>
class MessageTable::Of : public MessageTable {
 public:
  template <class C, class R>
    requires std::derived_from<B, C>
  Of& Handler(std::string name, R (C::*fn)()) {
    calls_[std::move(name)] = [fn](Behaviour& b, const MessageArg&) {
      (static_cast<B&>(b).*fn)();
      return true;
    };
    return *this;
  }
  template <class C, class R, class P>
    requires std::derived_from<B, C>
  Of& Handler(std::string name, R (C::*fn)(P)) {
    calls_[std::move(name)] = [fn](Behaviour& b, const MessageArg& arg) {
      std::remove_cvref_t<P> value{};
      if (!detail::ConvertArg(arg, value)) return false;
      (static_cast<B&>(b).*fn)(value);
      return true;
    };
    return *this;
  }
  // Defined in Behaviour.h, which knows how a routine starts.
  template <class C>
    requires std::derived_from<B, C>
  Of& Routine(std::string name, sc::Routine (C::*fn)());
  template <class C, class P>
    requires std::derived_from<B, C>
  Of& Routine(std::string name, sc::Routine (C::*fn)(P));
};

template <class B>
MessageTable::Of<B> MessageTable::For() {
  return {};
}

}  // namespace sc
