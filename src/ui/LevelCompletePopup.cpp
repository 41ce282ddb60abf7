/*
 * Builds the run's summary line and writes it to the popup's text when one is set.
 */
#include "ui/LevelCompletePopup.h"

#include "platform/base/TextFormat.h"

std::string LevelCompletePopup::StatsLine(const RunSummary& run) {
  auto count = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  std::string line = count(run.hits, "hit", "hits");
  if (run.combos > 0) line += ", " + count(run.combos, "combo", "combos");
  // Without hits there is no biggest one to name, so the line is just "0 hits".
  if (run.hits > 0) line += ", biggest -" + platform::GeneralFloat(run.biggestHit);
  return line;
}

void LevelCompletePopup::ShowRunSummary(const RunSummary& run) {
  if (statsText) statsText->SetText(StatsLine(run));
}
