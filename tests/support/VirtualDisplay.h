#pragma once
// VirtualDisplay: an X display for the window tests.
//
// EnsureDisplay() starts a private Xvfb the first time it is called (so that tests never
// open windows on a developer's desktop) and points DISPLAY at it for this process and the
// processes it starts; the server is stopped when the test process ends. Without Xvfb it
// falls back to an existing $DISPLAY. Returns an empty string when a display is there,
// otherwise why there is none, for GTEST_SKIP.

#include <string>

namespace testing_support {

std::string EnsureDisplay();

}  // namespace testing_support
