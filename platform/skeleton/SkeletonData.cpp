/*
 * Turns a comma-separated description into a map from animation name to length and answers lookups
 * in it. Parse cuts off one entry at a time, trims it and passes valid ones to Add.
 */
#include "platform/skeleton/SkeletonData.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/engine/core/Log.h"

namespace skeleton {
namespace {

// The result is a view into the same text; blank text gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

SkeletonData SkeletonData::Parse(std::string_view description, std::string_view source) {
    SkeletonData data;
    std::string_view rest = description;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view entry = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (entry.empty()) continue;
        const auto colon = entry.find(':');
        const std::string_view name = Trim(entry.substr(0, colon));
        const std::string_view length =
            colon == std::string_view::npos ? std::string_view{} : Trim(entry.substr(colon + 1));
        float seconds = -1.0f;
        const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), seconds);
        // from_chars stops at the first character it cannot use, so "1.5s" reads as 1.5 and is
        // caught by the end check. It also accepts "inf" and "nan", hence the finite check. An
        // entry without a colon has an empty length.
        if (name.empty() || length.empty() || error != std::errc{} || end != length.data() + length.size() ||
            !std::isfinite(seconds) || seconds < 0.0f) {
            engine::Debug::LogError(std::string(source) + ": bad animation entry '" + std::string(entry) +
                                    "' (expected name:seconds)");
            continue;
        }
        data.Add(std::string(name), seconds);
    }
    return data;
}

// A repeated name takes the latest length.
void SkeletonData::Add(std::string name, float seconds) { animations_[std::move(name)] = seconds; }

float SkeletonData::Duration(std::string_view name) const {
    const auto it = animations_.find(name);
    return it == animations_.end() ? -1.0f : it->second;
}

}  // namespace skeleton
