/*
 * Lengthens stacks of a symbol on a machine's reel strips and can put the strips back. GrowAll
 * changes the parsed strips in the machine's two dictionaries through Grow, and Rebuild parses
 * them afresh from the reel definitions, which drops the growth.
 */
#include "machines/kit/StripStacks.h"

#include "slots/engine/ReelsData.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SymbolsData.h"

// Doubles the last entry with this id, so the stack nearest the strip's end grows: growing B in A
// B B C gives A B B B C. Returns false, with the strip unchanged, when the id is not on it.
bool StripStacks::Grow(SlotMachineController::SymbolList& strip, std::int32_t symbolId) {
    for (auto at = strip.size(); at-- > 0;) {
        const auto& symbol = strip[at];
        if (symbol && symbol->Id == symbolId) {
            strip.insert(strip.begin() + static_cast<std::ptrdiff_t>(at) + 1, symbol);
            return true;
        }
    }
    return false;
}

// Adds one symbol per strip that carries it; repeated calls add up until Rebuild.
void StripStacks::GrowAll(SlotMachineController& machine, std::int32_t symbolId) {
    for (std::int32_t r = 0; r < machine.CurReelDataCount; ++r) {
        const auto& reel = machine.CurReelDataList[static_cast<std::size_t>(r)];
        if (!reel) continue;
        if (!reel->Value.empty()) {
            if (auto found = machine.CurReelSymbolDataListDic.find(r); found != machine.CurReelSymbolDataListDic.end())
                Grow(found->second, symbolId);
        }
        if (!reel->ValueFreeSpin.empty()) {
            auto& free = machine.CurReelSymbolDataListDic_FreeSpin;
            if (auto found = free.find(r); found != free.end()) Grow(found->second, symbolId);
        }
    }
}

void StripStacks::Rebuild(SlotMachineController& machine) {
    // Cleared before the check below, so a machine without slot data ends with no strips rather
    // than old ones.
    machine.CurReelSymbolDataListDic.clear();
    machine.CurReelSymbolDataListDic_FreeSpin.clear();
    if (!machine.CurSlotData) return;
    const SlotData& definition = *machine.CurSlotData;
    for (std::int32_t r = 0; r < machine.CurReelDataCount; ++r) {
        const auto& reel = machine.CurReelDataList[static_cast<std::size_t>(r)];
        if (!reel) continue;
        if (!reel->Value.empty())
            machine.CurReelSymbolDataListDic[r] = SpinResultDecoding::ParseStrip(definition, reel->Value);
        if (!reel->ValueFreeSpin.empty())
            machine.CurReelSymbolDataListDic_FreeSpin[r] =
                SpinResultDecoding::ParseStrip(definition, reel->ValueFreeSpin);
    }
}
