/*
 * Moves a free-spin award out of the spin record into the caller's counter and later back again to
 * start it. Keep may run several times before one Start, which then hands over the sum.
 */
#include "machines/kit/series/FreeSpinsWonWithReSpins.h"

#include <utility>

#include "app/payloads/SpinEventData.h"
#include "slots/engine/data/SaturatingSum.h"
#include "slots/engine/SlotMachineController.h"

namespace FreeSpinsWonWithReSpins {

std::int32_t Keep(SlotMachineController& machine, std::int32_t& kept) {
    if (!machine.SpinRecord()) return 0;
    SpinEventData& spin = *machine.SpinRecord();
    const std::int32_t taken = spin.FreeSpinCountAdd;
    // With 5 kept and 8 on the record, 13 are kept and 8 returned.
    kept = SaturatingSum::Add(kept, taken, "free spins won");
    spin.IsFreeSpinData = false;
    spin.FreeSpinCountAdd = 0;
    machine.IsLineEffectFreeSpinNeed = machine.IsLineEffectFreeSpin = false;
    return taken;
}

bool Start(SlotMachineController& machine, std::int32_t& kept) {
    // Emptied before the checks, so the counter is 0 afterwards even when nothing starts.
    const std::int32_t won = std::exchange(kept, 0);
    SpinEventData* spin = machine.SpinRecord().get();
    if (won <= 0 || spin == nullptr || spin->IsFreeSpinData) return false;
    spin->FreeSpinCountAdd = won;
    spin->IsFreeSpinData = true;
    machine.HandFreeSpinsOver();
    return true;
}

}  // namespace FreeSpinsWonWithReSpins
