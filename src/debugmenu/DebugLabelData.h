#pragma once
// DebugLabelData: the exported value of a text item (DebugLabel).

#include <string>

struct DebugLabelData {
  std::string data;

  template <class Fields>
  static void JsonFields(Fields& f) {
    f("data", &DebugLabelData::data);
  }
};
