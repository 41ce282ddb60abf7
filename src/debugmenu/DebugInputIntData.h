#pragma once
// DebugInputIntData: the exported value of an integer item (DebugInt).

struct DebugInputIntData {
  int data = 0;

  template <class Fields>
  static void JsonFields(Fields& f) {
    f("data", &DebugInputIntData::data);
  }
};
