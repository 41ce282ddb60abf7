#pragma once
// Script steps (see --script) that end-to-end tests of the debug menu start from.

namespace testing_support {

// Waits for the level, then opens the menu on its first page; the pages: 1 camera,
// 2 generic, 3 tuning, 4 play tools.
inline constexpr const char* OPEN_MENU = R"({"until":"fade_out_completed","timeout_s":10}
{"invoke":"DebugMenu.OpenDebug"}
{"frames":1}
)";
// One page on, one page back (from the first page back is the last).
inline constexpr const char* NEXT = "{\"invoke\":\"ReziDozivPage.NextPage\"}\n{\"frames\":1}\n";
inline constexpr const char* PREV = "{\"invoke\":\"ReziDozivPage.PrevPage\"}\n{\"frames\":1}\n";

}  // namespace testing_support
