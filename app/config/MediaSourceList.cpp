#include "app/config/MediaSourceList.h"

#include <algorithm>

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

// Calls `each` with every trimmed name of the list in order; stops at the first call that returns true.
template <class Each>
bool AnyName(std::string_view names, Each each) {
    std::size_t start = 0;
    for (std::size_t at = 0; at <= names.size(); ++at) {
        if (at < names.size() && names[at] != '|' && names[at] != ',') continue;
        if (each(Trimmed(names.substr(start, at - start)))) return true;
        start = at + 1;
    }
    return false;
}

}  // namespace

bool MediaSourceList::Contains(const std::optional<std::string>& list, std::string_view source) {
    source = Trimmed(source);
    if (!list || source.empty()) return false;
    return AnyName(*list, [&](std::string_view name) { return name == source; });
}

bool MediaSourceList::Kept::Contains(const std::optional<std::string>& list, std::string_view source) {
    if (!list) return false;
    // Kept from the start for the empty text, whose names are none.
    if (*list != text_) {
        text_ = *list;
        names_.clear();
        AnyName(text_, [&](std::string_view name) {
            if (!name.empty()) names_.emplace_back(name);
            return false;
        });
        lastSource_.reset();
    }
    if (lastSource_ && source == *lastSource_) return lastAnswer_;
    const std::string_view trimmed = Trimmed(source);
    lastAnswer_ = !trimmed.empty() && std::find(names_.begin(), names_.end(), trimmed) != names_.end();
    lastSource_.emplace(source);
    return lastAnswer_;
}
