/*
 * Translates between key names and key codes through one table of pairs, built on first use and
 * then left unchanged. Both lookups scan it from the start and take the first match, so a key
 * added to the enum also needs an entry here before either direction knows it.
 */
#include "platform/runtime/KeyCode.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {
const std::vector<std::pair<std::string, KeyCode>>& Table() {
  static const auto table = [] {
    std::vector<std::pair<std::string, KeyCode>> t = {
        {"None", KeyCode::None},
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Space", KeyCode::Space},
        {"BackQuote", KeyCode::BackQuote},
        {"Delete", KeyCode::Delete},
        {"UpArrow", KeyCode::UpArrow},
        {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow},
        {"LeftArrow", KeyCode::LeftArrow},
        {"Insert", KeyCode::Insert},
        {"Home", KeyCode::Home},
        {"End", KeyCode::End},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"RightShift", KeyCode::RightShift},
        {"LeftShift", KeyCode::LeftShift},
        {"RightControl", KeyCode::RightControl},
        {"LeftControl", KeyCode::LeftControl},
        {"RightAlt", KeyCode::RightAlt},
        {"LeftAlt", KeyCode::LeftAlt},
        {"Mouse0", KeyCode::Mouse0},
        {"Mouse1", KeyCode::Mouse1},
        {"Mouse2", KeyCode::Mouse2},
    };
    for (int i = 0; i < 10; ++i) {
      t.emplace_back("Alpha" + std::to_string(i), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i));
    }
    // Relies on the letters having consecutive codes: i = 10 gives the name "K" and 97 + 10 = 107,
    // which is KeyCode::K.
    for (int i = 0; i < 26; ++i) {
      t.emplace_back(std::string(1, static_cast<char>('A' + i)),
                     static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i));
    }
    // Names count from 1 but offsets from 0: i = 11 gives "F12" and 282 + 11 = 293.
    for (int i = 0; i < 12; ++i) {
      t.emplace_back("F" + std::to_string(i + 1), static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i));
    }
    return t;
  }();
  return table;
}
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (const auto& [n, code] : Table()) {
    if (n == name) return code;
  }
  return std::nullopt;
}

// The view points into the static table's strings, so it stays valid after the call. A code
// without an entry gives the same text as KeyCode::None.
std::string_view KeyCodeName(KeyCode code) {
  for (const auto& [n, c] : Table()) {
    if (c == code) return n;
  }
  return "None";
}

}  // namespace platform
