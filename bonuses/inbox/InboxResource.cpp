/*
 * Splits a resource string at its last underscore and checks both halves, so the caller gets a
 * complete pair or nullopt, never a half-filled result.
 */
#include "bonuses/inbox/InboxResource.h"

#include <algorithm>
#include <cctype>
#include <charconv>

std::optional<InboxResource> InboxResource::Parse(const std::string& resource) {
    const auto underscore = resource.rfind('_');
    // "big_win_12" splits into "big_win" and "12"; "_12" and "win_" stop here, so both halves
    // below are non-empty.
    if (underscore == std::string::npos || underscore == 0 || underscore + 1 == resource.size()) return std::nullopt;
    const std::string name = resource.substr(0, underscore);
    const std::string version = resource.substr(underscore + 1);
    const auto plain = [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; };
    if (!std::all_of(name.begin(), name.end(), plain)) return std::nullopt;
    if (!std::all_of(version.begin(), version.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    InboxResource parsed;
    parsed.BundleName = name;
    const auto [end, error] = std::from_chars(version.data(), version.data() + version.size(), parsed.Version);
    // Digits alone can still overflow: "2147483648" passes the check above and fails here.
    if (error != std::errc() || end != version.data() + version.size()) return std::nullopt;
    return parsed;
}
