#pragma once
// Machine 28, Aztec: five reels paying ways on every row shown, the wild 11 on reels 1 to 3, which stands for every
// pay symbol, and the scatter 12 on every reel, counted anywhere: 3, 4 or 5 start 8, 10 or 12 free spins and pay 1,
// 2 or 5 times the bet. The free spins start on the second strip set (ValueFreeSpin) with the definition's three
// rows and two scatter counters, 5 for the fourth row and 10 for the fifth. Every free spin takes its scatters off
// each counter that has not run out (0 or below); once the first has run out every reel shows four rows, once the
// second has, five rows on the third strip set (ValueFreeSpinExtra). The scatters of the spin that won the free
// spins never count. The counters are exchanged in the order fourth row, fifth row (JoinRoomResp aztec_scatter).
// Pays are multiples of the bet divided by BaseBet. lumora-rtp prints its return to player.
#include <cstdint>

namespace slotdef {

class Rules_Aztec {
public:
    static constexpr int Code = 28;
    static constexpr std::int32_t FourthRowStart = 5;
    static constexpr std::int32_t FifthRowStart = 10;
    static constexpr std::int32_t FourRows = 4;
    static constexpr std::int32_t FiveRows = 5;

    static constexpr bool RunOut(std::int32_t counter) { return counter < 1; }
    // A counter after a free spin that showed `scatters`: one that has run out stays as it is.
    static constexpr std::int32_t Fall(std::int32_t counter, std::int32_t scatters) {
        return RunOut(counter) ? counter : counter - scatters;
    }
    // The row stage the counters give: 0 the definition's rows on free-spin strips 1, 1 four rows on strips 1,
    // 2 five rows on strips 2.
    static constexpr std::int32_t Stage(std::int32_t fourthRow, std::int32_t fifthRow) {
        if (RunOut(fifthRow)) return 2;
        return RunOut(fourthRow) ? 1 : 0;
    }
};

}  // namespace slotdef
