#pragma once
// EngineTest: a fixture with a fresh headless engine per test, and an assertion handler
// that turns TK_ASSERT failures into exceptions the test can expect.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace testing_support {

struct AssertionFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Destroys every object while the test's members still exist, so that OnDisable and
  // OnDestroy may touch them.
  void TearDown() override;

  // Runs n headless frames of 1/60 s.
  void Frames(int n) { engine.StepFrames(n); }

  platform::Engine engine;
};

// Collects what is logged while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Entry {
    platform::LogLevel level;
    std::string message;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  // Whether an entry at level or above contains text.
  bool Contains(const std::string& text, platform::LogLevel atLeast = platform::LogLevel::Warning) const;

 private:
  std::size_t id_;
  std::vector<Entry> entries_;
};

}  // namespace testing_support
