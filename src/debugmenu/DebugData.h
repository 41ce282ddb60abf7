#pragma once
// DebugData: the debug settings document, one DebugPageData per page in the order of the page
// list that the generic page keeps. Written by the JSON serializer in compact form:
//
//   {"pagesData":[{"debugToggleGroupData":[],"reziDozivCamerasData":[{"position":{"x":0,
//   "y":1,"z":0},"rotation":{"x":10,"y":0,"z":0},"fov":5}],"debugInputData":[{"data":0.15}],
//   "debugIntInputData":[],"debugLabelInputData":[],"debugColorData":[{"data":{"r":1,"g":0,
//   "b":0,"a":1}}],"debugBoolData":[{"data":true}]}]}
//
// It is only meaningful for a build whose pages create the same items in the same order.

#include <vector>

#include "debugmenu/DebugPageData.h"

struct DebugData {
  std::vector<DebugPageData> pagesData;

  template <class Fields>
  static void JsonFields(Fields& f) {
    f("pagesData", &DebugData::pagesData);
  }
};
