/*
 * Lengthens reel strips by doubling one symbol, and rebuilds them from the slot data. GrowAll
 * hands each reel's normal and free-spin strip to Grow, which edits the list in place, so repeated
 * calls add up.
 */
#include "machines/kit/reels/StripStacks.h"

#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

bool StripStacks::Grow(SlotMachineController::SymbolList& strip, std::int32_t symbolId) {
    // Searching from the end doubles the last match: growing 7 in 7, 3, 7, 5 gives 7, 3, 7, 7, 5.
    // An empty strip skips the loop.
    for (auto at = strip.size(); at-- > 0;) {
        const auto& symbol = strip[at];
        if (symbol && symbol->Id == symbolId) {
            strip.insert(strip.begin() + static_cast<std::ptrdiff_t>(at) + 1, symbol);
            return true;
        }
    }
    return false;
}

void StripStacks::GrowAll(SlotMachineController& machine, std::int32_t symbolId) {
    for (auto* strips : {&machine.Grid().CurReelSymbolDataListDic, &machine.Grid().CurReelSymbolDataListDic_FreeSpin}) {
        for (std::int32_t r = 0; r < machine.Grid().CurReelDataCount; ++r) {
            if (auto found = strips->find(r); found != strips->end()) Grow(found->second, symbolId);
        }
    }
}

// Without slot data both strip tables end up empty.
void StripStacks::Rebuild(SlotMachineController& machine) {
    if (!machine.Grid().CurSlotData) {
        machine.Grid().CurReelSymbolDataListDic.clear();
        machine.Grid().CurReelSymbolDataListDic_FreeSpin.clear();
        return;
    }
    SpinResultDecoding::StoreStrips(*machine.Grid().CurSlotData, machine.Grid().CurReelDataCount,
                                    machine.Grid().CurReelSymbolDataListDic,
                                    machine.Grid().CurReelSymbolDataListDic_FreeSpin);
}
