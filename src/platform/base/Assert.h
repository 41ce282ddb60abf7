#pragma once
// Programmer mistakes (a broken precondition in our own code) go through TK_ASSERT. The
// handler logs and aborts by default; tests replace it to turn a failed assertion into an
// exception they can expect. Bad data from outside is never asserted on: it is logged and
// answered with a safe value.

#include <string>

namespace platform {

using AssertHandler = void (*)(const char* expression, const char* message, const char* file, int line);

// Installs a handler and returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);
[[noreturn]] void AssertFailed(const char* expression, const char* message, const char* file, int line);

}  // namespace platform

#define TK_ASSERT(condition, message)                                                    \
  do {                                                                                   \
    if (!(condition)) ::platform::AssertFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
