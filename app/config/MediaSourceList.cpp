#include "app/config/MediaSourceList.h"

namespace {

// Written as plain loops: the interstitial check asks this once a frame while the idle offer is due.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace

bool MediaSourceList::Contains(const std::optional<std::string>& list, std::string_view source) {
    source = Trimmed(source);
    if (!list || source.empty()) return false;
    const std::string_view names = *list;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= names.size(); ++at) {
        if (at < names.size() && names[at] != '|' && names[at] != ',') continue;
        if (Trimmed(names.substr(start, at - start)) == source) return true;
        start = at + 1;
    }
    return false;
}
