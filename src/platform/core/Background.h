#pragma once
// Work that may run on another thread. The browser build has no threads (a page needs special
// headers for them), so there the work runs at once and the future is ready on return.
#include <functional>
#include <future>
#include <type_traits>
#include <utility>

namespace sc {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

template <class F, class... Args>
auto RunInBackground(F&& f, Args&&... args) -> std::future<std::invoke_result_t<std::decay_t<F>, std::decay_t<Args>...>> {
  if constexpr (kHasThreads) {
    return std::async(std::launch::async, std::forward<F>(f), std::forward<Args>(args)...);
  } else {
    using R = std::invoke_result_t<std::decay_t<F>, std::decay_t<Args>...>;
    std::promise<R> done;
    if constexpr (std::is_void_v<R>) {
      std::invoke(std::forward<F>(f), std::forward<Args>(args)...);
      done.set_value();
    } else {
      done.set_value(std::invoke(std::forward<F>(f), std::forward<Args>(args)...));
    }
    return done.get_future();
  }
}

}  // namespace sc
