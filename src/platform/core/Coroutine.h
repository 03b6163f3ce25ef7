#pragma once
// <coroutine>, also where the standard library still keeps it under std::experimental (the
// browser build's libc++): the few names the engine uses are brought into std there.
#if !defined(__EMSCRIPTEN__) || __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
