/*
 * Static accessors over the ApplicationState held by the current Runtime; pause and quit are only
 * recorded here, for the frame loop to act on.
 */
#include "platform/runtime/Application.h"

#include "platform/runtime/Runtime.h"

namespace platform {

namespace {
ApplicationState& A() { return Runtime::Current().application(); }
}  // namespace

int Application::targetFrameRate() { return A().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { A().targetFrameRate = framesPerSecond; }
RuntimePlatform Application::platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform platform) { A().platform = platform; }
bool Application::isMobilePlatform() {
  return A().platform == RuntimePlatform::Android || A().platform == RuntimePlatform::IPhonePlayer;
}
bool Application::isPaused() { return A().paused; }
// Leaves isPaused unchanged for now. A second call before delivery overwrites the first: true
// followed by false leaves only false pending.
void Application::NotifyPause(bool paused) { A().pendingPause = paused; }
void Application::Quit() { A().quitRequested = true; }
bool Application::isQuitRequested() { return A().quitRequested; }

std::optional<RuntimePlatform> RuntimePlatformFromName(std::string_view name) {
  // "desktop" stands for LinuxPlayer whatever the host; the other two desktop platforms have no
  // name here.
  if (name == "desktop") return RuntimePlatform::LinuxPlayer;
  if (name == "android") return RuntimePlatform::Android;
  if (name == "ios") return RuntimePlatform::IPhonePlayer;
  return std::nullopt;
}

}  // namespace platform
