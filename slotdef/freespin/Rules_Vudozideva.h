#pragma once
// Machine 23, Vudozideva (Cash-fusion): five reels of four rows paying 1,024 ways, the wild 14 on reels 1 to 4, the
// wild-bonus scatter 12 and the cash-bonus scatter 13 anywhere. Each scatter kind pays its own rows for its own
// count, times the whole bet. Three or more of a scatter kind win free spins whose feature type follows the kinds
// that reached three: 1 extra wilds (wild-bonus; the free-spin strips), 2 cash wilds (cash-bonus; the normal strips),
// 3 both (the free-spin strips), in runs of a fixed length (8, 8 and 16 spins); a trigger during free spins queues
// its type, played once the running run is used up. In types 2 and 3 every wild that lands carries a cash value: a
// multiplier of the bet drawn from the cash table the wild's definition name holds ("Wild_" then
// "multiplier.weight" pieces joined by "_"). Pays are multiples of the bet divided by BaseBet. lumora-rtp prints
// its return to player.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "slotdef/Restated.h"

namespace slotdef {

class Rules_Vudozideva {
public:
    static constexpr int Code = 23;
    static constexpr std::int32_t WildId = 14;
    static constexpr std::int32_t WildBonusId = 12;
    static constexpr std::int32_t CashBonusId = 13;
    // Scatters of one kind that win free spins.
    static constexpr int TriggerCount = 3;
    static constexpr std::int32_t ExtraWilds = 1;
    static constexpr std::int32_t CashWilds = 2;
    static constexpr std::int32_t Both = 3;
    // Spins of a run by feature type; entry 0 belongs to no type.
    static constexpr std::array<std::int32_t, 4> RunLengths = {0, 8, 8, 16};

    static constexpr bool IsType(std::int32_t type) { return type >= ExtraWilds && type <= Both; }
    static constexpr std::int32_t RunLength(std::int32_t type) {
        return IsType(type) ? RunLengths[static_cast<std::size_t>(type)] : 0;
    }
    // The free-spin strips spin in types 1 and 3; wilds carry cash in types 2 and 3.
    static constexpr bool UsesFreeStrips(std::int32_t type) { return type == ExtraWilds || type == Both; }
    static constexpr bool CarriesCash(std::int32_t type) { return type == CashWilds || type == Both; }
    // The type a window with these scatter counts wins; 0 for none.
    static constexpr std::int32_t TypeWon(int wildBonus, int cashBonus) {
        return (wildBonus >= TriggerCount ? ExtraWilds : 0) | (cashBonus >= TriggerCount ? CashWilds : 0);
    }

    // The cash table of the wild's name, in name order: each entry's multiplier and the running sum of the
    // weights up to and including it. A piece that is not two whole numbers is skipped.
    struct CashTable {
        std::vector<std::int32_t> Multipliers;
        std::vector<std::int32_t> RunningSums;
        std::int32_t Sum = 0;

        static CashTable Parse(std::string_view wildName);
        // The multiplier for a draw r from 0 up to Sum (exclusive): the first entry whose running sum exceeds r;
        // the first entry when none does (every weight 0); 0 for an empty table.
        std::int32_t Pick(std::int32_t r) const;
    };
    // The cash table of the wild named in a definition's text; empty when the text names none.
    static CashTable CashTableOf(std::string_view definitionXml);

    // The constants above that the definition holds, as the slotdef tests check them against it.
    static constexpr Restated Restates[] = {
        Restated::Symbol("WildBonusId", WildBonusId, SymbolType::Scatter),
        Restated::Symbol("CashBonusId", CashBonusId, SymbolType::Scatter),
    };
};

}  // namespace slotdef
