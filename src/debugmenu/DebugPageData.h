#pragma once
// DebugPageData: a snapshot of the values of one debug page, one record per registered item of
// each kind, in registration order. Nothing in it names the page or an item: records are
// matched back to items by position.
//
// A list that is absent (a fresh record, or a document without that key or with null for it)
// is nullopt; applying a snapshot fails when it reaches an absent list. ReziDozivPage's
// GetPageData always fills all seven, an empty list for a kind the page has none of.

#include <optional>
#include <vector>

#include "debugmenu/DebugBoolData.h"
#include "debugmenu/DebugColorData.h"
#include "debugmenu/DebugInputData.h"
#include "debugmenu/DebugInputIntData.h"
#include "debugmenu/DebugLabelData.h"
#include "debugmenu/DebugToggleGroupData.h"
#include "debugmenu/EasyCameraDebugData.h"

struct DebugPageData {
  // Declaration order is the key order of the debug settings document.
  std::optional<std::vector<DebugToggleGroupData>> debugToggleGroupData;
  std::optional<std::vector<EasyCameraDebugData>> reziDozivCamerasData;
  std::optional<std::vector<DebugInputData>> debugInputData;
  std::optional<std::vector<DebugInputIntData>> debugIntInputData;
  std::optional<std::vector<DebugLabelData>> debugLabelInputData;
  std::optional<std::vector<DebugColorData>> debugColorData;
  std::optional<std::vector<DebugBoolData>> debugBoolData;

  template <class Fields>
  static void JsonFields(Fields& f) {
    f("debugToggleGroupData", &DebugPageData::debugToggleGroupData);
    f("reziDozivCamerasData", &DebugPageData::reziDozivCamerasData);
    f("debugInputData", &DebugPageData::debugInputData);
    f("debugIntInputData", &DebugPageData::debugIntInputData);
    f("debugLabelInputData", &DebugPageData::debugLabelInputData);
    f("debugColorData", &DebugPageData::debugColorData);
    f("debugBoolData", &DebugPageData::debugBoolData);
  }
};
