// tumblekin: the game. `tumblekin --help` lists the options.

#include <csignal>
#include <cstdio>

#include "app/Options.h"
#include "app/Runner.h"

namespace {
extern "C" void OnStopSignal(int) { app::Runner::RequestStop(); }
}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::ParseOptions(argc, argv, options)) return *code;

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  if (!options.headless) {
    std::fprintf(stderr, "tumblekin: this build has no window yet; running headless\n");
    options.headless = true;
  }
  app::Runner runner(options);
  return runner.Run();
}
