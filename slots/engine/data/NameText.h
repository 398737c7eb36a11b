#pragma once
// Small text helpers for the names that bundles and effect name texts carry.

#include <string_view>
#include <vector>

namespace name_text {

// The parts of `text` between `separator`s, empty parts included ("a..b" gives a, "", b).
std::vector<std::string_view> Split(std::string_view text, char separator);
// `text` without leading and trailing spaces and line breaks.
std::string_view Trim(std::string_view text);

}  // namespace name_text
