/*
 * Tests a parsed definition against the engine's limits and returns the first reason to refuse it,
 * or an empty optional when it passes. Check first makes sure that the needed records exist, then
 * hands them to one helper per area, and those helpers dereference the records without testing
 * again. ListSize, Within and Strip do the single tests under one convention: an engaged result is
 * a refusal, which the caller returns at once. The definition itself is not changed.
 */
#include "slots/engine/SlotDataLimits.h"

#include <vector>

#include "slots/engine/DotList.h"
#include "slots/engine/SlotData.h"

namespace {

using Reason = std::optional<std::string>;

std::string Text(std::size_t value) { return std::to_string(value); }

// An absent list passes, since it has no entries to count, and so does a list of exactly `limit`
// entries.
template <class V>
Reason ListSize(const std::optional<std::vector<V>>& list, std::size_t limit, const char* what) {
    if (list && list->size() > limit) {
        return std::string(what) + " has " + Text(list->size()) + " entries, more than " + Text(limit);
    }
    return std::nullopt;
}

// Both ends count as inside. The 64-bit parameters take the 32-bit fields of the records without
// loss.
Reason Within(std::int64_t value, std::int64_t low, std::int64_t high, const std::string& what) {
    if (value < low || value > high) {
        return what + " is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " +
               std::to_string(high);
    }
    return std::nullopt;
}

Reason Strip(const std::string& text, const std::string& what) {
    // The ids are parsed only to test the text and are dropped afterwards; nothing of them is
    // stored in the definition.
    std::vector<std::int32_t> ids;
    switch (DotList::ReadInts(text, SlotDataLimits::kMaxStripLength, ids)) {
    case DotList::Result::Ok: return std::nullopt;
    case DotList::Result::NotANumber: return what + " holds a part that is not a symbol id";
    case DotList::Result::TooLong:
        return what + " holds more than " + Text(SlotDataLimits::kMaxStripLength) + " symbol ids";
    }
    return std::nullopt;
}

Reason Symbols(const SymbolsData& symbols) {
    // The number of symbols is bounded before the loop, so an oversized list is refused without
    // walking it.
    if (auto r = ListSize(symbols.SymbolData, SlotDataLimits::kMaxSymbols, "SymbolsData")) return r;
    for (const auto& symbol : *symbols.SymbolData) {
        // Symbols are named by their Id in the message, whereas reels and lines are named by their
        // zero-based position.
        const std::string name = "SymbolData " + std::to_string(symbol->Id);
        if (auto r = Within(symbol->Id, 0, SlotDataLimits::kMaxSymbolId, "the Id of " + name)) return r;
        if (auto r = ListSize(symbol->SymbolRewardData, SlotDataLimits::kMaxPayRowsPerSymbol, name.c_str())) return r;
    }
    return std::nullopt;
}

Reason Reels(const ReelsData& reels) {
    const auto& list = *reels.ReelData;
    // ListSize sets only an upper bound, so an empty list needs a test of its own.
    if (list.empty()) return "ReelsData has no ReelData";
    if (auto r = ListSize(reels.ReelData, SlotDataLimits::kMaxReels, "ReelsData")) return r;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ReelData& reel = *list[i];
        const std::string name = "ReelData " + Text(i);
        // The lower end is 1 because a reel without rows would show nothing; 16 rows pass and 17
        // are refused.
        if (auto r = Within(reel.Count, 1, SlotDataLimits::kMaxRowsPerReel, "the Count of " + name)) return r;
        if (auto r = Strip(reel.Value, "the Value of " + name)) return r;
        if (auto r = Strip(reel.ValueFreeSpin, "the ValueFreeSpin of " + name)) return r;
        if (auto r = Strip(reel.ValueFreeSpinExtra, "the ValueFreeSpinExtra of " + name)) return r;
    }
    return std::nullopt;
}

Reason Lines(const RewardsData& rewards) {
    if (auto r = ListSize(rewards.RewardData, SlotDataLimits::kMaxLines, "RewardsData")) return r;
    std::vector<std::int32_t> rows;
    for (std::size_t i = 0; i < rewards.RewardData->size(); ++i) {
        const std::string name = "the Line of RewardData " + Text(i);
        // A line names one row per reel, so its length is bounded by the number of reels and not
        // by the strip length.
        switch (DotList::ReadInts((*rewards.RewardData)[i]->Line, SlotDataLimits::kMaxReels, rows)) {
        case DotList::Result::Ok: break;
        case DotList::Result::NotANumber: return name + " holds a part that is not a row number";
        case DotList::Result::TooLong: return name + " names more than " + Text(SlotDataLimits::kMaxReels) + " reels";
        }
        // Row numbers count from 1: a 0 is refused, 16 passes and 17 is refused.
        for (const std::int32_t row : rows) {
            if (auto r = Within(row, 1, SlotDataLimits::kMaxRowsPerReel, "a row of " + name)) return r;
        }
    }
    return std::nullopt;
}

// Dereferences BetData and ScatersData directly, so it may only run after Check has found both.
Reason Lists(const SlotData& data) {
    constexpr std::size_t kMax = SlotDataLimits::kMaxListEntries;
    if (auto r = ListSize(data.BetData->BetItem, kMax, "BetItem")) return r;
    if (auto r = ListSize(data.BetData->FreeSpinItem, kMax, "FreeSpinItem")) return r;
    const ScatersData& scatters = *data.ScatersData;
    if (auto r = ListSize(scatters.ScaterData, kMax, "ScaterData")) return r;
    if (auto r = ListSize(scatters.ScaterWildData, kMax, "ScaterWildData")) return r;
    if (auto r = ListSize(scatters.ScaterSpecialData, kMax, "ScaterSpecialData")) return r;
    // The one record in this helper that a definition may leave out.
    if (data.ReelsIntrude) {
        if (auto r = ListSize(data.ReelsIntrude->ReelIntrude, kMax, "ReelIntrude")) return r;
    }
    return std::nullopt;
}

}  // namespace

// The presence tests have to stay ahead of the rest, as the lines below them dereference these
// records. GiftSymbolsData and ReelsIntrude are not asked for, so code that uses them must test
// for them.
std::optional<std::string> SlotDataLimits::Check(const SlotData& data) {
    if (!data.Config) return "it has no Config";
    if (!data.BetData) return "it has no BetData";
    if (!data.SymbolsData) return "it has no SymbolsData";
    if (!data.ScatersData) return "it has no ScatersData";
    if (!data.ReelsData) return "it has no ReelsData";
    if (!data.RewardsData) return "it has no RewardsData";
    if (auto r = Within(data.Config->ReelSymbolCount, 1, kMaxCellsPerReel, "Config ReelSymbolCount")) return r;
    if (auto r = Within(data.Config->GroupSymbolCount, 1, kMaxCellsPerReel, "Config GroupSymbolCount")) return r;
    if (auto r = Symbols(*data.SymbolsData)) return r;
    if (auto r = Reels(*data.ReelsData)) return r;
    if (auto r = Lines(*data.RewardsData)) return r;
    return Lists(data);
}
