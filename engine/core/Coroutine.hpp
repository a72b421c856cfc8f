#pragma once
// The coroutine library: the standard header where there is one, else the Coroutines TS header
// (Emscripten's libc++ has only <experimental/coroutine>, whose names clang 14 looks up in
// std::experimental). ENG_COROUTINE_NS names the namespace for coroutine_traits specialisations.
#if __has_include(<coroutine>)
#include <coroutine>
#define ENG_COROUTINE_NS std
#else
#include <experimental/coroutine>
#define ENG_COROUTINE_NS std::experimental
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
