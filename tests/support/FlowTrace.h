#pragma once
// The game flow's own trace events, one short word each, in trace order: what end-to-end
// tests of the flow compare, leaving out frame numbers and times.
//
//   scene_loaded          -> "scene Level1"
//   bus                   -> its class, and LevelsToModify when it has one
//   popup_opened          -> "open " and the popup's text
//   prefs_set of UserData -> "set UserData " and the value (the debug menu's own keys are left out)
//   fade_in_completed, fade_out_completed -> as they are

#include <string>
#include <vector>

namespace testing_support {

std::vector<std::string> FlowEvents(const std::string& tracePath);

}  // namespace testing_support
