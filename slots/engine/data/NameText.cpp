/*
 * Cuts and trims text without copying: the results are views, so the caller's text must outlive
 * them.
 */
#include "slots/engine/data/NameText.h"

namespace name_text {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator, so "a." ends with an empty part and an empty text gives
    // one.
    parts.push_back(text.substr(start));
    return parts;
}

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace name_text
