/*
 * Sends each failed assertion through one replaceable handler shared by the whole program, then
 * aborts if it returns.
 */
#include "platform/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
void DefaultHandler(const char* expression, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, expression, message);
}
AssertHandler handler = &DefaultHandler;
}  // namespace

AssertHandler SetAssertHandler(AssertHandler next) {
  AssertHandler previous = handler;
  // Null brings back the default, so AssertFailed can call handler without a test.
  handler = next ? next : &DefaultHandler;
  return previous;
}

void AssertFailed(const char* expression, const char* message, const char* file, int line) {
  handler(expression, message, file, line);  // a test handler throws and never returns here
  // Keeps the [[noreturn]] promise when a handler returns, as DefaultHandler does.
  std::abort();
}

}  // namespace platform
