#pragma once
// Application: target frame rate, the running platform, pause and quit.

#include <optional>
#include <string_view>

namespace platform {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };

struct ApplicationState {
  int targetFrameRate = -1;  // -1: the platform's default pace
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool paused = false;
  std::optional<bool> pendingPause;  // delivered at step 1 of the next frame
  bool quitRequested = false;
};

class Application {
 public:
  Application() = delete;

  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);
  static RuntimePlatform platform();
  // For tests and the --platform option: which platform the game believes it runs on.
  static void SetPlatform(RuntimePlatform platform);
  static bool isMobilePlatform();
  static bool isPaused();
  // The window layer (or a test) reports focus loss / minimising and their end; the
  // components hear OnApplicationPause at the next frame's step 1.
  static void NotifyPause(bool paused);
  // Asks the run to end after the current frame.
  static void Quit();
  static bool isQuitRequested();
};

// "desktop", "android", "ios"; nullopt for anything else.
std::optional<RuntimePlatform> RuntimePlatformFromName(std::string_view name);

}  // namespace platform
