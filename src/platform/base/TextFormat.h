#pragma once
// Placeholders in player-visible texts: "{0}", "{1}", ... are replaced by the arguments in
// that position; a placeholder without an argument, and any other brace, is kept as it is.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

std::string FormatText(std::string_view format, std::initializer_list<std::string> args);

}  // namespace platform
