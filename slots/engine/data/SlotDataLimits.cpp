/*
 * Checks the presentation records and returns the first reason to refuse them, or none. Check
 * takes the Config counts, then the third strips, then the list lengths, and each helper hands
 * back a Reason that ends the check as soon as it is set.
 */
#include "slots/engine/data/SlotDataLimits.h"

#include <vector>

#include "slots/engine/data/SlotData.h"

namespace {

using Reason = std::optional<std::string>;

std::string Text(std::size_t value) { return std::to_string(value); }

// The limit itself is allowed, and an unset list passes.
template <class V>
Reason ListSize(const std::optional<std::vector<V>>& list, std::size_t limit, const char* what) {
    if (list && list->size() > limit) {
        return std::string(what) + " has " + Text(list->size()) + " entries, more than " + Text(limit);
    }
    return std::nullopt;
}

// Both ends are allowed. The 64-bit parameters take the 32-bit counts and limits without
// narrowing.
Reason Within(std::int64_t value, std::int64_t low, std::int64_t high, const std::string& what) {
    if (value < low || value > high) {
        return what + " is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
               std::to_string(high);
    }
    return std::nullopt;
}

// The third strips, which only the client reads, keep to the definition's strip rules.
Reason ExtraStrips(const SlotData& data) {
    const auto& reels = *data.ReelsData->ReelData;
    for (std::size_t i = 0; i < reels.size(); ++i) {
        try {
            // Called for its refusal alone: the parsed strip is discarded, and a DefinitionError
            // becomes the returned reason.
            slotdef::ParseStrip(*data.Definition, reels[i]->ValueFreeSpinExtra,
                                "the ValueFreeSpinExtra of ReelData " + Text(i));
        } catch (const slotdef::DefinitionError& refused) {
            return std::string(refused.what());
        }
    }
    return std::nullopt;
}

Reason Lists(const SlotData& data) {
    constexpr std::size_t kMax = SlotDataLimits::kMaxListEntries;
    // The reason is declared inside the `if`, so a set one returns at once and an empty one falls
    // through to the next list.
    if (auto r = ListSize(data.BetData->BetItem, kMax, "BetItem")) return r;
    if (auto r = ListSize(data.BetData->FreeSpinItem, kMax, "FreeSpinItem")) return r;
    const ScatersData& scatters = *data.ScatersData;
    if (auto r = ListSize(scatters.ScaterWildData, kMax, "ScaterWildData")) return r;
    if (auto r = ListSize(scatters.ScaterSpecialData, kMax, "ScaterSpecialData")) return r;
    if (data.ReelsIntrude) {
        if (auto r = ListSize(data.ReelsIntrude->ReelIntrude, kMax, "ReelIntrude")) return r;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SlotDataLimits::Check(const SlotData& data) {
    // Tested first because the next two lines read through the pointer. Their lower bound of 1
    // refuses a count of 0 as well as a negative one.
    if (!data.Config) return "it has no Config";
    if (auto r = Within(data.Config->ReelSymbolCount, 1, kMaxCellsPerReel, "Config ReelSymbolCount")) return r;
    if (auto r = Within(data.Config->GroupSymbolCount, 1, kMaxCellsPerReel, "Config GroupSymbolCount")) return r;
    if (auto r = ExtraStrips(data)) return r;
    return Lists(data);
}
