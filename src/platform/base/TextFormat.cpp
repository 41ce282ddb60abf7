#include "platform/base/TextFormat.h"

#include <vector>

namespace platform {

std::string FormatText(std::string_view format, std::initializer_list<std::string> args) {
  const std::vector<std::string> values(args);
  std::string out;
  out.reserve(format.size() + 8);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const auto close = format.find('}', i);
      if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          if (format[k] < '0' || format[k] > '9') digits = false;
          index = index * 10 + static_cast<std::size_t>(format[k] - '0');
        }
        if (digits && index < values.size()) {
          out += values[index];
          i = close;
          continue;
        }
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

}  // namespace platform
