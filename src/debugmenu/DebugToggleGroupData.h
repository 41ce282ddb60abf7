#pragma once
// DebugToggleGroupData: the exported selection (option index) of an option group (DebugToggleGroup).

struct DebugToggleGroupData {
  int data = 0;

  template <class Fields>
  static void JsonFields(Fields& f) {
    f("data", &DebugToggleGroupData::data);
  }
};
