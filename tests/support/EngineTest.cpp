/*
 * Turns failed engine assertions into exceptions, empties the engine after each test, and records
 * log messages through a sink.
 */
#include "support/EngineTest.h"

#include "platform/base/Assert.h"

namespace testing_support {

namespace {
void ThrowingHandler(const char* expression, const char* message, const char* file, int line) {
  throw AssertionFailure(std::string(file) + ":" + std::to_string(line) + ": " + expression + " (" + message + ")");
}
}  // namespace

EngineTest::EngineTest() { platform::SetAssertHandler(&ThrowingHandler); }

EngineTest::~EngineTest() = default;

void EngineTest::TearDown() {
  engine.scenes().UnloadAll();
  engine.lifecycle().RunPendingDestroys(1e300);
}

// The sink holds this, so the object must stay at one address until the destructor removes the
// sink.
LogCapture::LogCapture()
    : id_(platform::Log::AddSink([this](platform::LogLevel level, const std::string& message) {
        entries_.push_back({level, message});
      })) {}

LogCapture::~LogCapture() { platform::Log::RemoveSink(id_); }

bool LogCapture::Contains(const std::string& text, platform::LogLevel atLeast) const {
  for (const auto& e : entries_) {
    // Levels compare by enum order: by default an entry below Warning is passed over even when its
    // text matches.
    if (e.level >= atLeast && e.message.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testing_support
