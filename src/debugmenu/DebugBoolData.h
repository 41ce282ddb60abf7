#pragma once
// DebugBoolData: the exported state of a switch item (DebugToggle).

struct DebugBoolData {
  bool data = false;

  template <class Fields>
  static void JsonFields(Fields& f) {
    f("data", &DebugBoolData::data);
  }
};
