/*
 * Builds the demonstration pages in a single pass when the component starts. The factory is
 * fetched once, each page it returns is handed to the calls that put items on it, and the order of
 * those calls is the order of the items. Most items are described in one factory call; two floats
 * are set up by a chain of setters that ends in Finish. The callbacks share no state and only turn
 * a value into log text.
 */
#include "debugmenu/ReziDozivImplementation.h"

#include <memory>

#include <fmt/format.h>

#include "debugmenu/DebugMenuFactory.h"
#include "debugmenu/DebugNumberFormat.h"
#include "debugmenu/ReziDozivGenericMemoryDataGatherer.h"
#include "platform/base/Log.h"

using platform::Color;
using platform::Log;

namespace {

// Fractions of 255, as colour channels run from 0 to 1; ColorText prints this one as RGBA(1.000,
// 0.922, 0.016, 1.000).
const Color YELLOW{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

std::string ColorText(Color c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a); }

// An option callback receives no value, so each option needs its own function for the log to tell
// them apart. Groups on different pages share these three, so the line does not say which group
// was used.
void LogOption01() { Log::Error("selected option 01"); }
void LogOption02() { Log::Error("selected option 02"); }
void LogOption03() { Log::Error("selected option 03"); }

}  // namespace

// The callbacks are static and touch no member, so they are passed as plain function pointers and
// stay callable even after this component is destroyed.
void ReziDozivImplementation::LogFloat(float value) { Log::Error("{}", DebugNumberFormat::Plain(value)); }
void ReziDozivImplementation::LogPrefixedFloat(float value) {
  Log::Error("test f? :{}", DebugNumberFormat::Plain(value));
}
void ReziDozivImplementation::LogInt(int value) { Log::Error("{}", value); }
// The text is an argument and not the format string, so braces typed by a user are printed as they
// are.
void ReziDozivImplementation::LogText(std::string value) { Log::Error("{}", value); }
// Spelled out because formatting the bool directly would give lower-case true and false.
void ReziDozivImplementation::LogBool(bool value) { Log::Error("{}", value ? "True" : "False"); }
void ReziDozivImplementation::LogColor(Color value) { Log::Error("testing color {}", ColorText(value)); }
void ReziDozivImplementation::LogClicked() { Log::Error("Button clicked"); }
void ReziDozivImplementation::LogPosition(platform::Vector3 value) {
  Log::Error("new pos {}", DebugNumberFormat::Vector(value));
}
void ReziDozivImplementation::LogRotation(platform::Vector3 value) {
  Log::Error("new rot {}", DebugNumberFormat::Vector(value));
}
void ReziDozivImplementation::LogFov(float value) { Log::Error("new fov {}", DebugNumberFormat::Plain(value)); }

void ReziDozivImplementation::Start() {
  DebugMenuFactory* factory = DebugMenuFactory::Instance();
  // Without a factory there is nothing to build on, so no page is made.
  if (!factory) return;

  ReziDozivPage* page = factory->CreateDebugCategory("Testing category", true);
  factory->CreateSwitchDebug(page, "testing value", &LogBool, "", nullptr, false);
  DebugToggleGroup* group = factory->CreateDebugToggleGroup(page, "Vehicle options", "", nullptr);
  factory->CreateDebugMenuDivider(page, "TESTING DIVIDER", 250);
  factory->CreateDebugToggleGroupToken(group, "01", &LogOption01);
  factory->CreateDebugToggleGroupToken(group, "02", &LogOption02);
  // Adds the third option on the group itself instead of through the factory; this is a direct
  // member call, so the pointer has to be tested first.
  if (group) group->CreateToggleOption("03", &LogOption03);
  factory->CreateDebugInput(page, "testing float poke", &LogFloat, nullptr, "", 0.1f, 5, 15, 12);
  factory->CreateDebugInput(page, "testing float", &LogFloat, nullptr, "", 0.1f, -100, 100, 0);
  if (DebugFloat* tinted =
          factory->CreateDebugInput(page, "testing float color", &LogFloat, nullptr, "", 0.1f, -100, 100, 0)) {
    tinted->SetBackgroundColor(Color::red());
  }
  // This float is given a memory store of its own, so its value is not kept between runs. The
  // setters return the item, which allows the chain; Finish comes last, once description, clamps,
  // default and step are all set.
  if (DebugFloat* memory =
          factory->CreateDebugInput(page, std::make_shared<ReziDozivGenericMemoryDataGatherer<float>>())) {
    memory->OnValueChanged(&LogPrefixedFloat)
        ->SetItemDescription("testing float 234234")
        ->SetMaxClamp(100)
        ->SetMinClamp(0)
        ->SetDefaultValue(25)
        ->SetIncrementalValue(1)
        ->SetBackgroundColor(YELLOW)
        ->Finish();
  }
  // Only the page is passed, with no store, and the item gets a custom pref name before anything
  // else. The callback is subscribed near the end here and first in the chain above; both come
  // before Finish.
  if (DebugFloat* stored = factory->CreateDebugInput(page)) {
    stored->SetCustomItemPref("test item pref")
        ->SetItemDescription("testing no memory float dadada")
        ->SetMaxClamp(100)
        ->SetMinClamp(0)
        ->SetDefaultValue(25)
        ->SetIncrementalValue(1)
        ->SetBackgroundColor(Color(0, 1, 1, 1))
        ->OnValueChanged(&LogPrefixedFloat)
        ->Finish();
  }
  factory->CreateDebugMenuDivider(page, "TESTING DIVIDER 2", 0);
  factory->CreateDebugInput(page, "testing float 2", &LogFloat, nullptr, "", 0.1f, 0, 100, 0);
  factory->CreateDebugLabel(page, "testing label", &LogText, nullptr, "", "");
  factory->CreateColorDebug(page, "Coloring tf fawgesting", &LogColor, YELLOW);
  factory->CreateColorDebug(page, "Coloringadsasftesting 2", &LogColor, YELLOW);
  factory->CreateDebugButton(page, "Testing button", &LogClicked);
  // The numbers around the -100, 100 pair differ from the float calls: 0 before and 1 after,
  // against 0.1 before and 0 after. Look at the factory's declaration before copying a line from
  // one kind to the other.
  factory->CreateDebugInputInt(page, "testing int", &LogInt, nullptr, "", 0, -100, 100, 1);

  ReziDozivPage* second = factory->CreateDebugCategory("Testing category 02", true);
  factory->CreateSwitchDebug(second, "testing value 02", &LogBool, "", nullptr, true);
  DebugToggleGroup* group2 = factory->CreateDebugToggleGroup(second, "Vehicle options 02");
  factory->CreateDebugToggleGroupToken(group2, "01", &LogOption01);
  factory->CreateDebugToggleGroupToken(group2, "02", &LogOption02);
  factory->CreateDebugToggleGroupToken(group2, "03", &LogOption03);
  factory->CreateDebugInput(second, "testing float 3", &LogFloat, nullptr, "", 0.1f, -100, 100, 0, Color::blue());
  factory->CreateColorDebug(second, "Coloring tesasdasdting 01", &LogColor, YELLOW);
  factory->CreateDebugButton(second, "Testing button", &LogClicked);

  ReziDozivPage* third = factory->CreateDebugCategory("Testing category 03", true);
  factory->CreateSwitchDebug(third, "testing value 03", &LogBool, "", nullptr, false);
  // The camera item takes three callbacks, for position, rotation and field of view, so a single
  // move is logged by LogPosition alone.
  factory->CreateCameraDebug(third, "TESTING CAMERA", &LogPosition, &LogRotation, &LogFov, false);
}
