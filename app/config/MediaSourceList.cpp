#include "app/config/MediaSourceList.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool MediaSourceList::Contains(const std::optional<std::string>& list, std::string_view source) {
    source = Trimmed(source);
    if (!list || source.empty()) return false;
    std::string_view rest = *list;
    while (true) {
        const auto at = rest.find_first_of("|,");
        if (Trimmed(rest.substr(0, at)) == source) return true;
        if (at == std::string_view::npos) return false;
        rest.remove_prefix(at + 1);
    }
}
