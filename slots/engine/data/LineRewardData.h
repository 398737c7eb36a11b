#pragma once
// One win of a spin, one paying line or way, as the result decoding builds it and the presentation shows it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A wild multiplier placed on one cell of a win.
class LineRewardWildData {
public:
    std::int32_t ReelIndex = 0;
    // The row.
    std::int32_t ElementIndex = 0;
    std::int32_t Multiplier = 0;
};

class LineRewardData {
public:
    // The paying symbol, and how many reels from the first show it or a wild.
    std::int32_t RewardSymbolId = 0;
    std::int32_t RewardSymbolCount = 0;
    // The server's pay in units of the bet multiplier: the coins won are this times the spin's BetMultiplier.
    std::int32_t RewardBonusAmount = 0;
    // The line number; the base decoding leaves it 0.
    std::int32_t LineIndex = 0;
    // The line or way number the server paid the win on. Two wins of one spin may share it.
    std::int32_t PayIndex = 0;
    // One row per reel, counted from the bottom row (0) of that reel.
    std::optional<std::vector<std::int32_t>> IndexList;
    // The server's multipliers for the win.
    std::optional<std::vector<std::int32_t>> WildMultipliers;
    // 1 as the base decoding sets it; machines paying without lines keep their own multiplier here.
    std::int32_t Multiplier_NoLine = 0;
    std::optional<std::vector<std::shared_ptr<LineRewardWildData>>> WildMultiplier_NoLine;

    // The wild multiplier placed on that cell: the first entry matching both, or null.
    std::shared_ptr<LineRewardWildData> LineRewardWildDataGet(std::int32_t reelIndex, std::int32_t elementIndex) const {
        if (!WildMultiplier_NoLine) return nullptr;
        for (const auto& wild : *WildMultiplier_NoLine) {
            if (wild && wild->ReelIndex == reelIndex && wild->ElementIndex == elementIndex) return wild;
        }
        return nullptr;
    }
};
