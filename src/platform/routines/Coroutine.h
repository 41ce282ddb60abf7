#pragma once
// The coroutine types the routines use, under one name whatever the tool chain: from
// <coroutine>, or from <experimental/coroutine> where the standard library has only that
// (the browser build's).

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::coro
#endif
