#include "support/VirtualDisplay.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

pid_t server = -1;

void StopServer() {
  if (server > 0) {
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = -1;
  }
}

std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const auto candidate = std::filesystem::path(dir) / "Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return {};
}

std::string StartXvfb(const std::string& binary) {
  int fds[2];
  if (pipe(fds) != 0) return "cannot make a pipe for Xvfb";
  const pid_t pid = fork();
  if (pid < 0) return "cannot start Xvfb";
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the test process
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execl(binary.c_str(), binary.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  server = pid;
  std::atexit(StopServer);
  // Xvfb writes its display number once it accepts clients; the limit is far above what an
  // idle machine needs (well under a second), so that a loaded one does not skip the
  // window tests for want of a display.
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  while (poll(&wait, 1, 60000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    StopServer();
    return "Xvfb did not start";
  }
  const std::string display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("WAYLAND_DISPLAY");
  return {};
}

}  // namespace

std::string EnsureDisplay() {
  static const std::string reason = [] {
    const std::string xvfb = FindXvfb();
    if (!xvfb.empty()) return StartXvfb(xvfb);
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return std::string();
    return std::string("no display: Xvfb is not installed and DISPLAY is not set");
  }();
  return reason;
}

}  // namespace testing_support
