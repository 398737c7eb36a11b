#pragma once
// Machine 32, Zoveziz: five reels of three rows paying 243 ways, nine pay symbols, a scatter (11) and a wild (12,
// drawn with sprite "12") on reels 2 to 4. Scatters and wilds count together toward free spins, reel by reel from
// the first reel up to the first reel that shows neither: 3, 4 or 5 start 8, 10 or 15 free spins and pay their row.
// The free-spin strips hold the wild on reels 2 and 4 alone, where it multiplies: by 3 on the second reel and by 5 on
// the fourth, both the ways through them and the scatter win of a trigger during free spins. A way through both
// wilds carries the single multiplier 15, which the client shows as 3 and 5. Pays are multiples of the bet divided
// by BaseBet, scatter pays multiples of the whole bet. lumora-rtp prints its return to player.

#include <cstdint>
#include <vector>

namespace slotdef {

class Rules_Zoveziz {
public:
    static constexpr int Code = 32;
    static constexpr std::int32_t WildSymbol = 12;
    static constexpr std::int32_t ScatterSymbol = 11;
    // The multiplying wilds' reels (from 0) and multipliers.
    static constexpr int SecondReel = 1;
    static constexpr int FourthReel = 3;
    static constexpr std::int32_t SecondReelMultiplier = 3;
    static constexpr std::int32_t FourthReelMultiplier = 5;
    static constexpr std::int32_t BothMultiplier = SecondReelMultiplier * FourthReelMultiplier;

    // What a wild on `reel` multiplies by in free spins (1: nothing).
    static constexpr std::int32_t WildMultiplier(int reel) {
        return reel == SecondReel ? SecondReelMultiplier : reel == FourthReel ? FourthReelMultiplier : 1;
    }

    // The trigger's count from the scatters and wilds each reel shows, in reel order: reels are summed from the
    // first up to the first reel that shows none.
    static int TriggerCount(const std::vector<int>& countedPerReel) {
        int count = 0;
        for (const int onReel : countedPerReel) {
            if (onReel <= 0) break;
            count += onReel;
        }
        return count;
    }

    // The multipliers a way's reply lists, from one entry per wild of the way in reel order: none when no wild
    // multiplies, the single 15 for the two multiplying wilds alone, else the entries as they are.
    static std::vector<std::int32_t> ReplyMultipliers(const std::vector<std::int32_t>& perWild) {
        bool multiplies = false;
        for (const auto m : perWild) multiplies = multiplies || m > 1;
        if (!multiplies) return {};
        if (perWild == std::vector<std::int32_t>{SecondReelMultiplier, FourthReelMultiplier}) return {BothMultiplier};
        return perWild;
    }

    // The entries the client applies to a way's wilds in reel order: the single 15 stands for 3 and 5.
    static std::vector<std::int32_t> ShownMultipliers(const std::vector<std::int32_t>& listed) {
        if (listed.size() == 1 && listed.front() == BothMultiplier)
            return {SecondReelMultiplier, FourthReelMultiplier};
        return listed;
    }

    // The win animation group of a wild that multiplies by `multiplier`: 3 for 5, 2 for 3, else the value.
    static constexpr std::int32_t AnimationGroup(std::int32_t multiplier) {
        return multiplier == FourthReelMultiplier ? 3 : multiplier == SecondReelMultiplier ? 2 : multiplier;
    }
};

}  // namespace slotdef
