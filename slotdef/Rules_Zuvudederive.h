#pragma once
// Machine 31, Zuvudederive (the whales), as both sides count it: won free spins wait for the player's choice of a
// free-spin type ("whalesFeature", also carried by the first free spin's request): type 1 doubles the won spins
// and plays them on the definition's rows and free-spin strips; type 2 plays them as super free spins on five
// reels of four rows, on the definition's third strip set (each ReelData's ValueFreeSpinExtra). A trigger during
// the free spins adds its spins as they are, in the running type. The gold scatter 12 is a look of the scatter 11
// on the first reel's passing cells, at the percentages the room reply sends.

#include <cstdint>

namespace slotdef {

class Rules_Zuvudederive {
public:
    static constexpr int Code = 31;
    static constexpr std::int32_t NoType = 0;
    static constexpr std::int32_t DoubledType = 1;
    static constexpr std::int32_t SuperType = 2;
    static constexpr std::int32_t SuperRows = 4;
    // The share (in percent) of the first reel's passing scatters shown gold, outside and in the free spins.
    static constexpr std::int32_t GoldPercent = 20;
    static constexpr std::int32_t FreeSpinGoldPercent = 40;

    static constexpr bool IsType(std::int32_t type) { return type == DoubledType || type == SuperType; }
    // The free spins a choice of `type` leaves of `won`.
    static constexpr std::int32_t SpinsOf(std::int32_t type, std::int32_t won) {
        return type == DoubledType ? 2 * won : won;
    }
};

}  // namespace slotdef
